// Test double for Sound: records every play instead of making a noise.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace vantrell::platform {

class RecordingSound : public Sound {
public:
    struct Played {
        std::vector<std::uint8_t> wave;
        std::string name;  // as taught by Recognise; empty for an unknown image
        bool synchronous = false;
        bool playable = false;   // whether the image is a WAVE the real player takes
        bool playedOut = false;  // ended by playing to its end, not cut off
    };

    // Teaches the double a sample's name, so that plays of these bytes read back by name.
    void Recognise(std::string name, std::span<const std::uint8_t> wave);
    void SetOutputDeviceCount(int count) { device_count_ = count; }
    // Runs inside each synchronous play, standing for the window events that run while it waits.
    void WhilePlayingSync(std::function<void()> events) { while_sync_ = std::move(events); }

    bool PlayAsync(std::span<const std::uint8_t> wave) override;
    bool PlaySync(std::span<const std::uint8_t> wave) override;
    // Cuts the sound playing off, as the real player does, and tells so.
    void Stop() override;
    int OutputDeviceCount() const override { return device_count_; }
    // A playable sound plays until the test says it has played out, a new
    // sound cuts it off or it is stopped; a synchronous play ends before it returns.
    bool IsPlaying() const override { return playing_; }
    // The sound playing reaches its end; the finished notification follows.
    void FinishPlaying();

    const std::vector<Played>& played() const { return played_; }
    // The names of the plays so far, in order.
    std::vector<std::string> names() const;
    int stops() const { return stops_; }
    void Clear() {
        played_.clear();
        stops_ = 0;
        playing_ = false;
    }

private:
    void EndPlaying(bool playedOut);
    bool Record(std::span<const std::uint8_t> wave, bool synchronous);

    std::map<std::vector<std::uint8_t>, std::string> known_;
    std::vector<Played> played_;
    std::function<void()> while_sync_;
    int device_count_ = 1;
    int stops_ = 0;
    bool playing_ = false;
    bool in_sync_ = false;  // a play from inside the events must not run them again
};

}  // namespace vantrell::platform
