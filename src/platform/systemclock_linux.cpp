/*
 * Sets the real-time clock directly when the process's effective capabilities include
 * CAP_SYS_TIME, and otherwise passes the request to the optional helper SystemClock, which also
 * answers whether the system syncs by itself. Set checks the capability first, then refuses while
 * automatic sync is on, then turns the time point into a timespec for clock_settime and maps errno
 * to an outcome.
 */
#include "platform/systemclock_linux.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vantrell::platform {

bool HasSystemTimeCapability() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    // A failed capget counts as not holding the capability, so the request goes to the helper.
    if (syscall(SYS_capget, &header, data) != 0) return false;
    // CAP_TO_INDEX picks the 32-bit word that holds the bit, and CAP_TO_MASK the bit within that
    // word.
    return (data[CAP_TO_INDEX(CAP_SYS_TIME)].effective & CAP_TO_MASK(CAP_SYS_TIME)) != 0;
}

LinuxSystemClock::LinuxSystemClock(std::unique_ptr<SystemClock> helper) : helper_(std::move(helper)) {}

std::chrono::system_clock::time_point LinuxSystemClock::Now() const {
    return std::chrono::system_clock::now();
}

// Without a helper this is false, so a capable process sets the clock with no sync check.
bool LinuxSystemClock::AutomaticSyncOn() { return helper_ != nullptr && helper_->AutomaticSyncOn(); }

ClockSetResult LinuxSystemClock::Set(std::chrono::system_clock::time_point utc, std::stop_token stop) {
    if (!HasSystemTimeCapability()) {
        if (helper_ != nullptr) return helper_->SetUtc(utc, std::move(stop));
        return {ClockSetOutcome::PermissionRefused, "CAP_SYS_TIME is needed to set the clock"};
    }
    // Set behind the back of a running time service, the clock would be pulled back.
    if (AutomaticSyncOn()) return {ClockSetOutcome::AutomaticSync, {}};
    const auto since = utc.time_since_epoch();
    // Floor, not truncation, keeps the nanosecond part non-negative before the epoch: -1.5 s
    // becomes -2 s plus 500000000 ns.
    const auto whole = std::chrono::floor<std::chrono::seconds>(since);
    const timespec time{
        static_cast<time_t>(whole.count()),
        static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - whole).count())};
    if (clock_settime(CLOCK_REALTIME, &time) == 0) return {ClockSetOutcome::Set, {}};
    // Saved before strerror or anything else can change errno.
    const int error = errno;
    return {error == EPERM ? ClockSetOutcome::PermissionRefused : ClockSetOutcome::Failed,
            std::strerror(error)};
}

}  // namespace vantrell::platform
