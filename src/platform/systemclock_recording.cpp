#include "platform/systemclock_recording.h"

namespace vantrell::platform {

std::chrono::system_clock::time_point RecordingSystemClock::Now() const {
    return now_.value_or(std::chrono::system_clock::now());
}

ClockSetResult RecordingSystemClock::SetUtc(std::chrono::sys_seconds utc) {
    requests_.push_back(utc);
    return answer_;
}

}  // namespace vantrell::platform
