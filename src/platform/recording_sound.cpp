#include "platform/recording_sound.h"

#include "platform/wave.h"

namespace vantrell::platform {

void RecordingSound::Recognise(std::string name, std::span<const std::uint8_t> wave) {
    known_[std::vector<std::uint8_t>(wave.begin(), wave.end())] = std::move(name);
}

bool RecordingSound::Record(std::span<const std::uint8_t> wave, bool synchronous) {
    Played play;
    play.wave.assign(wave.begin(), wave.end());
    if (auto known = known_.find(play.wave); known != known_.end()) play.name = known->second;
    play.synchronous = synchronous;
    play.playable = ParseWave(wave).has_value();
    played_.push_back(std::move(play));
    return played_.back().playable && device_count_ > 0;
}

bool RecordingSound::PlayAsync(std::span<const std::uint8_t> wave) { return Record(wave, false); }

bool RecordingSound::PlaySync(std::span<const std::uint8_t> wave) {
    const bool played = Record(wave, true);
    if (while_sync_ && !in_sync_) {
        in_sync_ = true;
        while_sync_();
        in_sync_ = false;
    }
    return played;
}

std::vector<std::string> RecordingSound::names() const {
    std::vector<std::string> out;
    out.reserve(played_.size());
    for (const Played& play : played_) out.push_back(play.name);
    return out;
}

}  // namespace vantrell::platform
