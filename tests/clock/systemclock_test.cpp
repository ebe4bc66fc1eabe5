// The Linux clock without CAP_SYS_TIME: it must hand the request on and never
// set the clock itself. The capability is dropped first, for this whole process.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <memory>

#include "platform/systemclock_linux.h"
#include "platform/systemclock_recording.h"

namespace vantrell::platform {
namespace {

using namespace std::chrono;

// Clears CAP_SYS_TIME from the effective, permitted and inheritable sets through raw capget and
// capset, and returns false if either call fails. Because the permitted set loses it too, it
// cannot be raised again, so every later test in this process also runs without it.
bool DropSystemTimeCapability() {
    // Version 3 with pid 0 reads and writes the caller's own sets, which are spread over
    // _LINUX_CAPABILITY_U32S_3 words.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    // CAP_TO_INDEX picks the word that holds the bit and CAP_TO_MASK picks the bit within it, so
    // every other capability keeps its state.
    data[CAP_TO_INDEX(CAP_SYS_TIME)].effective &= ~CAP_TO_MASK(CAP_SYS_TIME);
    data[CAP_TO_INDEX(CAP_SYS_TIME)].permitted &= ~CAP_TO_MASK(CAP_SYS_TIME);
    data[CAP_TO_INDEX(CAP_SYS_TIME)].inheritable &= ~CAP_TO_MASK(CAP_SYS_TIME);
    return syscall(SYS_capset, &header, data) == 0;
}

class LinuxClockWithoutCapability : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(DropSystemTimeCapability());
        // Everything below would set this machine's clock otherwise.
        ASSERT_FALSE(HasSystemTimeCapability());
    }
    // Whole seconds, so the recorder's request can be compared with it exactly.
    const sys_seconds when = sys_days{year{2001} / 4 / 5} + hours{12} + minutes{34} + seconds{56};
};

TEST_F(LinuxClockWithoutCapability, HandsTheRequestToItsHelperAndReportsItsAnswer) {
    // One answer for each outcome a helper gives here, some with detail text and some without, to
    // show that LinuxSystemClock passes each one on unchanged rather than mapping it.
    const ClockSetResult answers[] = {{ClockSetOutcome::Set, {}},
                                      {ClockSetOutcome::AutomaticSync, {}},
                                      {ClockSetOutcome::PermissionRefused, "not authorized"},
                                      {ClockSetOutcome::Failed, "no bus"}};
    for (const ClockSetResult& answer : answers) {
        // A fresh recorder each round, so requests() holds only this round's call.
        auto helper = std::make_unique<RecordingSystemClock>();
        // The reference is taken before the move hands ownership to the clock. It stays usable
        // while clock lives, which is this iteration.
        RecordingSystemClock& recorder = *helper;
        recorder.AnswerWith(answer);
        LinuxSystemClock clock(std::move(helper));
        const ClockSetResult result = clock.SetUtc(when);
        EXPECT_EQ(result.outcome, answer.outcome);
        EXPECT_EQ(result.detail, answer.detail);
        // Exactly one request: the clock must neither retry nor skip its helper.
        ASSERT_EQ(recorder.requests().size(), 1u);
        EXPECT_EQ(recorder.requests().front(), when);
    }
}

TEST_F(LinuxClockWithoutCapability, WithoutAHelperIsRefused) {
    // With no helper and no capability, nothing can set the clock. The test expects a refusal with
    // an explanation, not a crash or an attempt.
    LinuxSystemClock clock(nullptr);
    const auto before = system_clock::now();
    const ClockSetResult result = clock.SetUtc(when);
    EXPECT_EQ(result.outcome, ClockSetOutcome::PermissionRefused);
    EXPECT_FALSE(result.detail.empty());
    // 2001 would show at once.
    EXPECT_GE(system_clock::now(), before);
    EXPECT_FALSE(clock.AutomaticSyncOn());
}

TEST_F(LinuxClockWithoutCapability, AsksItsHelperAboutAutomaticSync) {
    auto helper = std::make_unique<RecordingSystemClock>();
    // The answer must come from the helper, not from this machine's own settings.
    helper->SetAutomaticSync(true);
    LinuxSystemClock clock(std::move(helper));
    EXPECT_TRUE(clock.AutomaticSyncOn());
}

}  // namespace
}  // namespace vantrell::platform
