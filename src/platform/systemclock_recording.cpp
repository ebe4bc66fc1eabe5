/*
 * Records every requested time under one mutex and answers with the scripted result. When a hold
 * is set, Set blocks on a condition variable until Release clears the hold, the limit passes or
 * the stop token fires. A test can poll waiting() to see that a call is blocked.
 */
#include "platform/systemclock_recording.h"

namespace vantrell::platform {

void RecordingSystemClock::AnswerWith(ClockSetResult result) {
    const std::lock_guard lock(mutex_);
    answer_ = std::move(result);
}

void RecordingSystemClock::Hold(std::chrono::milliseconds limit) {
    const std::lock_guard lock(mutex_);
    hold_ = limit;
}

void RecordingSystemClock::Release() {
    {
        const std::lock_guard lock(mutex_);
        // Cleared under the lock so that a waiting predicate sees it; the notify follows outside
        // the lock.
        hold_.reset();
    }
    released_.notify_all();
}

bool RecordingSystemClock::waiting() const {
    const std::lock_guard lock(mutex_);
    return waiting_;
}

std::chrono::system_clock::time_point RecordingSystemClock::Now() const {
    return now_.value_or(std::chrono::system_clock::now());
}

ClockSetResult RecordingSystemClock::Set(std::chrono::system_clock::time_point utc, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    requests_.push_back(utc);
    if (hold_) {
        // A limit, so a caller that waits on this thread cannot hang for good.
        waiting_ = true;
        // False on timeout or stop, true once Release cleared the hold.
        const bool released = released_.wait_for(lock, stop, *hold_, [this] { return !hold_.has_value(); });
        waiting_ = false;
        // A hold that merely timed out falls through to the scripted answer, not Cancelled.
        if (!released && stop.stop_requested()) {
            ++stopped_;
            return {ClockSetOutcome::Cancelled, {}};
        }
    }
    // A copy of the answer as it stands after the wait, so an AnswerWith made during a hold is
    // what that call returns.
    return answer_;
}

std::vector<std::chrono::system_clock::time_point> RecordingSystemClock::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

int RecordingSystemClock::stopped() const {
    const std::lock_guard lock(mutex_);
    return stopped_;
}

}  // namespace vantrell::platform
