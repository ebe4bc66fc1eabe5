// Test double for SystemClock: notes every time it is asked to set and answers
// as scripted; the real clock is never touched.
#pragma once

#include <optional>
#include <vector>

#include "platform/systemclock.h"

namespace vantrell::platform {

class RecordingSystemClock : public SystemClock {
public:
    // Without a fixed time, Now() is the real time.
    void SetNow(std::chrono::system_clock::time_point now) { now_ = now; }
    void SetAutomaticSync(bool on) { automaticSync_ = on; }
    // The answer to every later SetUtc.
    void AnswerWith(ClockSetResult result) { answer_ = std::move(result); }

    std::chrono::system_clock::time_point Now() const override;
    bool AutomaticSyncOn() override { return automaticSync_; }
    ClockSetResult SetUtc(std::chrono::sys_seconds utc) override;

    // Every time asked for, whatever the answer was.
    const std::vector<std::chrono::sys_seconds>& requests() const { return requests_; }

private:
    std::optional<std::chrono::system_clock::time_point> now_;
    bool automaticSync_ = false;
    ClockSetResult answer_{ClockSetOutcome::Set, {}};
    std::vector<std::chrono::sys_seconds> requests_;
};

}  // namespace vantrell::platform
