// Test double for SystemClock: notes every time it is asked to set and answers
// as scripted; the real clock is never touched. It may be asked from another
// thread, and can hold its answer back the way a password question would.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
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
    void AnswerWith(ClockSetResult result);
    // Later SetUtc calls wait until Release(), or at most `limit`, before they answer.
    void Hold(std::chrono::milliseconds limit);
    void Release();
    // Whether a SetUtc call is waiting now.
    bool waiting() const;

    std::chrono::system_clock::time_point Now() const override;
    bool AutomaticSyncOn() override { return automaticSync_; }

    // Every time asked for, whatever the answer was.
    std::vector<std::chrono::system_clock::time_point> requests() const;
    // How many held calls gave up because their caller asked them to stop.
    int stopped() const;

protected:
    // A held call also ends when `stop` is requested, and then answers Cancelled.
    ClockSetResult Set(std::chrono::system_clock::time_point utc, std::stop_token stop) override;

private:
    std::optional<std::chrono::system_clock::time_point> now_;
    bool automaticSync_ = false;
    mutable std::mutex mutex_;
    std::condition_variable_any released_;
    ClockSetResult answer_{ClockSetOutcome::Set, {}};
    std::vector<std::chrono::system_clock::time_point> requests_;
    int stopped_ = 0;
    std::optional<std::chrono::milliseconds> hold_;
    bool waiting_ = false;
};

}  // namespace vantrell::platform
