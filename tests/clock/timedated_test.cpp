// The timedated client with no bus to talk to, alone and behind the Linux
// clock of a process without CAP_SYS_TIME: a clean failure, the clock untouched.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <memory>

#include "platform/systemclock_linux.h"
#include "platform/systemclock_timedated.h"

namespace vantrell::platform {
namespace {

using namespace std::chrono;

const sys_seconds kWhen = sys_days{year{2001} / 4 / 5} + hours{12} + minutes{34} + seconds{56};
constexpr const char* kNoBus = "unix:path=/nonexistent/vantrell-test-bus";

bool DropSystemTimeCapability() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    for (auto* set :
         {&data[CAP_TO_INDEX(CAP_SYS_TIME)].effective, &data[CAP_TO_INDEX(CAP_SYS_TIME)].permitted,
          &data[CAP_TO_INDEX(CAP_SYS_TIME)].inheritable}) {
        *set &= ~CAP_TO_MASK(CAP_SYS_TIME);
    }
    return syscall(SYS_capset, &header, data) == 0;
}

TEST(TimedatedClock, WithoutABusFailsAndSaysWhy) {
    TimedatedClock clock(kNoBus);
    EXPECT_FALSE(clock.AutomaticSyncOn());
    const ClockSetResult result = clock.SetUtc(kWhen);
    EXPECT_EQ(result.outcome, ClockSetOutcome::Failed);
    EXPECT_NE(result.detail.find("cannot be reached"), std::string::npos) << result.detail;
}

TEST(TimedatedClock, IsWhereAProcessWithoutTheCapabilityGoes) {
    ASSERT_TRUE(DropSystemTimeCapability());
    ASSERT_FALSE(HasSystemTimeCapability());
    LinuxSystemClock clock(std::make_unique<TimedatedClock>(kNoBus));
    const ClockSetResult result = clock.SetUtc(kWhen);
    EXPECT_EQ(result.outcome, ClockSetOutcome::Failed);
    EXPECT_NE(result.detail.find("cannot be reached"), std::string::npos) << result.detail;
    EXPECT_GT(system_clock::now(), sys_days{year{2020} / 1 / 1});
}

}  // namespace
}  // namespace vantrell::platform
