// Sets the clock itself when the process holds CAP_SYS_TIME, and otherwise
// hands the request on (to timedated, which asks the user through polkit).
#pragma once

#include <memory>

#include "platform/systemclock.h"

namespace vantrell::platform {

// Whether this process may set the clock itself.
bool HasSystemTimeCapability();

class LinuxSystemClock : public SystemClock {
public:
    // `helper` sets the clock when this process may not and answers whether the
    // system syncs by itself; without one, only a capable process can set it.
    explicit LinuxSystemClock(std::unique_ptr<SystemClock> helper);

    std::chrono::system_clock::time_point Now() const override;
    bool AutomaticSyncOn() override;

protected:
    ClockSetResult Set(std::chrono::system_clock::time_point utc, std::stop_token stop) override;

private:
    std::unique_ptr<SystemClock> helper_;
};

}  // namespace vantrell::platform
