// The computer's clock as the clock window and the command line set it; a
// Linux implementation sets the real one, a recording double only notes it.
#pragma once

#include <chrono>
#include <stop_token>
#include <string>

namespace vantrell::platform {

enum class ClockSetOutcome {
    Set,                // the clock now shows the time asked for
    AutomaticSync,      // the system keeps its clock in step itself and was left alone
    PermissionRefused,  // the user or the system would not allow it
    Failed,             // anything else; the detail says what
    Cancelled,          // the caller gave up the wait; the clock was not set by this call
};

struct ClockSetResult {
    ClockSetOutcome outcome = ClockSetOutcome::Failed;
    std::string detail;  // the system's own words, when it gave any
    bool set() const { return outcome == ClockSetOutcome::Set; }
};

class SystemClock {
public:
    virtual ~SystemClock() = default;

    virtual std::chrono::system_clock::time_point Now() const = 0;
    // Whether the system keeps its clock in step by itself, so setting it is pointless.
    virtual bool AutomaticSyncOn() = 0;
    // Sets the clock to `utc`, to the microsecond the system keeps. A set that
    // waits (for the user's password) gives up soon after `stop` is requested.
    ClockSetResult SetUtc(std::chrono::system_clock::time_point utc, std::stop_token stop = {}) {
        return Set(utc, std::move(stop));
    }

protected:
    virtual ClockSetResult Set(std::chrono::system_clock::time_point utc, std::stop_token stop) = 0;
};

}  // namespace vantrell::platform
