// Plays WAVE images from memory. The Qt implementation drives the sound
// device; a recording double notes each play in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <utility>

namespace vantrell::platform {

class Sound {
public:
    virtual ~Sound() = default;

    // Starts playing and returns at once; a sound still playing is cut off.
    // Returns false, and stays silent, when the image is not a playable WAVE
    // or there is no device: never a default system sound instead.
    virtual bool PlayAsync(std::span<const std::uint8_t> wave) = 0;

    // Plays to the end and only then returns, letting pending window events run
    // meanwhile; a sound started by one of those events ends this one early.
    virtual bool PlaySync(std::span<const std::uint8_t> wave) = 0;

    virtual void Stop() = 0;

    virtual int OutputDeviceCount() const = 0;

    virtual bool IsPlaying() const = 0;

    // Called on the window thread whenever the sound playing ends: played out,
    // cut off by the next sound or by Stop, or failed. A reader waits for this
    // rather than for a synchronous play, so no event loop is nested.
    void OnFinished(std::function<void()> handler) { finished_ = std::move(handler); }

protected:
    void NotifyFinished() const {
        if (finished_) finished_();
    }

private:
    std::function<void()> finished_;
};

}  // namespace vantrell::platform
