// Sets the clock through systemd-timedated on the D-Bus system bus (sd-bus,
// so the command line needs no Qt); polkit decides, asking the user when it must.
#pragma once

#include <string>

#include "platform/systemclock.h"

namespace vantrell::platform {

class TimedatedClock : public SystemClock {
public:
    // No address: the system bus. Tests hand in a bus of their own.
    explicit TimedatedClock(std::string busAddress = {});

    std::chrono::system_clock::time_point Now() const override;
    // Asks timedated whether NTP keeps the clock; false when it cannot be asked.
    bool AutomaticSyncOn() override;

protected:
    // Waits for the answer (polkit may be asking the user) until it comes,
    // two minutes pass, or `stop` is requested.
    ClockSetResult Set(std::chrono::system_clock::time_point utc, std::stop_token stop) override;

private:
    std::string busAddress_;
};

}  // namespace vantrell::platform
