/*
 * Keeps a record of every play instead of sounding it. Each play is stored with a byte copy of its
 * image, the name found for those exact bytes and whether it was playable. playing_ marks whether
 * the last record is still sounding. EndPlaying is the only place that clears it and sends the
 * finished notification. A synchronous play runs the test's event callback once, guarded against
 * re-entry, and then ends itself as played out unless the events cut it off.
 */
#include "platform/recording_sound.h"

#include "platform/wave.h"

namespace vantrell::platform {

void RecordingSound::Recognise(std::string name, std::span<const std::uint8_t> wave) {
    // The key is a full copy of the bytes, so only an identical image finds the name; teaching the
    // same bytes again replaces the name.
    known_[std::vector<std::uint8_t>(wave.begin(), wave.end())] = std::move(name);
}

void RecordingSound::EndPlaying(bool playedOut) {
    // With nothing playing there is no notification, so each play sends at most one;
    // played_.back() is the play concerned because playing_ is set only right after a push.
    if (!playing_) return;
    playing_ = false;
    played_.back().playedOut = playedOut;
    NotifyFinished();
}

void RecordingSound::FinishPlaying() { EndPlaying(true); }

void RecordingSound::Stop() {
    // Counted even when nothing is playing.
    ++stops_;
    EndPlaying(false);
}

bool RecordingSound::Record(std::span<const std::uint8_t> wave, bool synchronous) {
    // The real player ends the sound playing before it starts the next.
    EndPlaying(false);
    Played play;
    play.wave.assign(wave.begin(), wave.end());
    if (auto known = known_.find(play.wave); known != known_.end()) play.name = known->second;
    play.synchronous = synchronous;
    play.playable = ParseWave(wave).has_value();
    played_.push_back(std::move(play));
    // An unplayable image, or zero devices, is still recorded but returns false and never sends a
    // finished notification.
    playing_ = played_.back().playable && device_count_ > 0;
    return playing_;
}

bool RecordingSound::PlayAsync(std::span<const std::uint8_t> wave) { return Record(wave, false); }

bool RecordingSound::PlaySync(std::span<const std::uint8_t> wave) {
    const bool played = Record(wave, true);
    // Remembered to find out whether the events started a newer play: with index 0, a PlayAsync
    // from the events makes the size 2, and this play is then left as cut off.
    const std::size_t index = played_.size() - 1;
    // A PlaySync made from inside the events skips them and ends at once.
    if (while_sync_ && !in_sync_) {
        in_sync_ = true;
        while_sync_();
        in_sync_ = false;
    }
    // A play of the events may have cut this one off already.
    if (played && playing_ && played_.size() - 1 == index) EndPlaying(true);
    return played;
}

std::vector<std::string> RecordingSound::names() const {
    std::vector<std::string> out;
    out.reserve(played_.size());
    for (const Played& play : played_) out.push_back(play.name);
    return out;
}

}  // namespace vantrell::platform
