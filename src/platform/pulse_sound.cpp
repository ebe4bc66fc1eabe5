#include "platform/pulse_sound.h"

#include <pulse/context.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <QEventLoop>
#include <algorithm>
#include <vector>

#include "platform/pulse_devices.h"
#include "platform/wave.h"

namespace vantrell::platform {

namespace {

// Long enough for a busy local server, short enough not to stall a key for long
// when the server hangs.
constexpr std::chrono::milliseconds kConnectTimeout{3000};
constexpr std::chrono::milliseconds kDeviceQueryTimeout{3000};
// A sound counts as over this long after it should have ended, in case the
// server never reports that it has.
constexpr int kEndGraceMs = 2000;
// How far ahead of the speaker the sink may run: short, so a key is heard at
// once; the sink raises it where its device cannot go that low.
constexpr pa_usec_t kTargetLatencyUs = 20000;
// The server's own end-of-stream news (underflow, drain) comes only when the
// sink's whole rewind history has passed, up to two seconds late; the stream's
// timing news, asked for at each check, tells sooner (see CheckEnd).
constexpr auto kStreamFlags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY);
constexpr int kEndCheckMs = 5;
// A stream that joins a sink already running has its first few milliseconds
// dropped by the server (up to 10 ms, whether or not a sound was cut off just
// before): each sound is led in by this much silence, which is dropped instead.
constexpr pa_usec_t kLeadInUs = 20000;

class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* loop_;
};

void WakeWaiters(pa_context* /*context*/, void* loop) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

void WakeOnTime(pa_mainloop_api* /*api*/, pa_time_event* /*event*/, const struct timeval* /*when*/,
                void* loop) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
}

// A stream dropped while the server was still creating it cannot be
// disconnected yet; this ends it once it is there, so it never lingers on the
// server as a silent client.
void DisconnectWhenReady(pa_stream* stream, void* /*nothing*/) {
    if (pa_stream_get_state(stream) == PA_STREAM_READY) pa_stream_disconnect(stream);
}

}  // namespace

// One sound's stream and its samples. Its callbacks run on the library's
// thread; they tell the window thread only through queued calls.
struct PulseSound::Playback {
    PulseSound* owner = nullptr;
    std::uint64_t generation = 0;
    std::vector<std::uint8_t> samples;
    bool sent = false;      // the samples have gone to the server
    bool updating = false;  // timing news has been asked for and not yet come
    pa_stream* stream = nullptr;

    void PostEnd() const {
        QMetaObject::invokeMethod(
            owner, [owner = owner, generation = generation] { owner->OnEnded(generation); },
            Qt::QueuedConnection);
    }

    // At the server's first request the whole sound goes (the library copies
    // it): held by the server, it cannot run dry mid-word on a busy machine, as
    // a stream fed 20 ms at a time did. Playing starts then, even if the sound
    // is shorter than the buffer.
    static void OnWrite(pa_stream* stream, std::size_t /*wanted*/, void* data) {
        auto& playback = *static_cast<Playback*>(data);
        if (playback.sent) return;
        playback.sent = true;
        if (pa_stream_write(stream, playback.samples.data(), playback.samples.size(), nullptr, 0,
                            PA_SEEK_RELATIVE) < 0) {
            playback.PostEnd();
            return;
        }
        if (pa_operation* start = pa_stream_trigger(stream, nullptr, nullptr)) pa_operation_unref(start);
    }

    static void OnTimingUpdated(pa_stream* /*stream*/, int /*success*/, void* data) {
        static_cast<Playback*>(data)->updating = false;
    }

    static void OnState(pa_stream* stream, void* data) {
        auto& playback = *static_cast<Playback*>(data);
        switch (pa_stream_get_state(stream)) {
            case PA_STREAM_FAILED:
            case PA_STREAM_TERMINATED:
                playback.PostEnd();
                break;
            case PA_STREAM_UNCONNECTED:
            case PA_STREAM_CREATING:
            case PA_STREAM_READY:
                break;
        }
    }
};

PulseSound::PulseSound(QObject* parent) : QObject(parent) {
    end_guard_.setSingleShot(true);
    connect(&end_guard_, &QTimer::timeout, this, &PulseSound::Stop);
    end_check_.setInterval(kEndCheckMs);
    connect(&end_check_, &QTimer::timeout, this, &PulseSound::CheckEnd);
}

PulseSound::~PulseSound() {
    if (!loop_) return;
    {
        LoopLock lock(loop_);
        DropPlayback();
        DropContext();
    }
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
}

bool PulseSound::StartLoop() {
    if (loop_) return true;
    loop_ = pa_threaded_mainloop_new();
    if (!loop_) return false;
    pa_threaded_mainloop_set_name(loop_, "vantrell-sound");
    if (pa_threaded_mainloop_start(loop_) < 0) {
        pa_threaded_mainloop_free(loop_);
        loop_ = nullptr;
        return false;
    }
    return true;
}

// Under the loop's lock. A context that failed (the server went away) is
// replaced, so a restarted server is found again.
void PulseSound::StartConnecting() {
    if (context_ && PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) return;
    DropContext();
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Vantrell");
    if (!context_) return;
    pa_context_set_state_callback(context_, &WakeWaiters, loop_);
    // The same flags as the device check's connection, so both find the same server.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) DropContext();
}

void PulseSound::DropContext() {
    if (!context_) return;
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
}

void PulseSound::Prepare() {
    if (!StartLoop()) return;
    LoopLock lock(loop_);
    StartConnecting();
}

// Under the loop's lock: waits, bounded, until the connection is made or has
// failed. One still being made after the timeout is left to go on.
bool PulseSound::WaitForConnection() {
    StartConnecting();
    if (!context_) return false;
    if (pa_context_get_state(context_) == PA_CONTEXT_READY) return true;
    const pa_usec_t deadline =
        pa_rtclock_now() + std::chrono::duration_cast<std::chrono::microseconds>(kConnectTimeout).count();
    pa_time_event* alarm = pa_context_rttime_new(context_, deadline, &WakeOnTime, loop_);
    bool ready = false;
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context_);
        if (state == PA_CONTEXT_READY) {
            ready = true;
            break;
        }
        if (!PA_CONTEXT_IS_GOOD(state) || !alarm || pa_rtclock_now() >= deadline) break;
        pa_threaded_mainloop_wait(loop_);
    }
    if (alarm) pa_threaded_mainloop_get_api(loop_)->time_free(alarm);
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) DropContext();
    return ready;
}

bool PulseSound::Start(std::span<const std::uint8_t> wave) {
    const auto image = ParseWave(wave);
    if (!image) return false;
    Stop();
    ++generation_;
    duration_us_ = image->DurationUs();
    if (!StartLoop()) return false;
    LoopLock lock(loop_);
    if (!WaitForConnection()) return false;
    if (image->samples.empty()) return true;

    pa_sample_spec format{};
    format.format = image->format.bits_per_sample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    format.rate = image->format.sample_rate;
    format.channels = static_cast<std::uint8_t>(image->format.channels);
    if (!pa_sample_spec_valid(&format)) return false;

    auto playback = std::make_unique<Playback>();
    playback->owner = this;
    playback->generation = generation_;
    const std::size_t lead_in = pa_usec_to_bytes(kLeadInUs, &format);
    playback->samples.assign(lead_in, format.format == PA_SAMPLE_U8 ? 0x80 : 0);
    playback->samples.insert(playback->samples.end(), image->samples.begin(), image->samples.end());
    playback->stream = pa_stream_new(context_, "Vantrell", &format, nullptr);
    if (!playback->stream) return false;
    pa_stream_set_state_callback(playback->stream, &Playback::OnState, playback.get());
    pa_stream_set_write_callback(playback->stream, &Playback::OnWrite, playback.get());
    constexpr auto kDefault = static_cast<std::uint32_t>(-1);
    pa_buffer_attr attributes{kDefault,
                              static_cast<std::uint32_t>(pa_usec_to_bytes(kTargetLatencyUs, &format)),
                              kDefault, kDefault, kDefault};
    const int connected =
        pa_stream_connect_playback(playback->stream, nullptr, &attributes, kStreamFlags, nullptr, nullptr);
    playback_ = std::move(playback);
    if (connected < 0) {
        DropPlayback();
        return false;
    }
    playing_ = true;
    end_guard_.start(static_cast<int>((duration_us_ + kLeadInUs) / 1000) + kEndGraceMs);
    end_check_.start();
    return true;
}

// Under the loop's lock: no callback of the old stream runs after this.
void PulseSound::DropPlayback() {
    if (!playback_) return;
    pa_stream* stream = playback_->stream;
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    if (pa_stream_get_state(stream) == PA_STREAM_CREATING) {
        pa_stream_set_state_callback(stream, &DisconnectWhenReady, nullptr);
    } else {
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        if (pa_stream_get_state(stream) == PA_STREAM_READY) pa_stream_disconnect(stream);
    }
    pa_stream_unref(stream);
    playback_.reset();
}

bool PulseSound::PlayAsync(std::span<const std::uint8_t> wave) { return Start(wave); }

bool PulseSound::PlaySync(std::span<const std::uint8_t> wave) {
    if (!Start(wave)) return false;
    if (!playing_) return true;
    // Ends with this sound, or with the next one started by an event run meanwhile.
    QEventLoop loop;
    connect(this, &PulseSound::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return true;
}

void PulseSound::Stop() {
    if (!playing_) return;
    Finish();
}

void PulseSound::OnEnded(std::uint64_t generation) {
    if (generation != generation_ || !playing_) return;
    Finish();
}

void PulseSound::Finish() {
    playing_ = false;
    end_guard_.stop();
    end_check_.stop();
    {
        LoopLock lock(loop_);
        DropPlayback();
    }
    Q_EMIT finished();
    NotifyFinished();
}

// Never before the last sample has reached the speaker: a sound ended sooner
// is dropped from the sink unheard, as short sounds (the reveal tick) were when
// the stream's own clock, which runs on before the sink has begun playing, was
// taken for what had been heard.
void PulseSound::CheckEnd() {
    if (!playing_) return;
    bool over = false;
    {
        LoopLock lock(loop_);
        if (!playback_ || !playback_->sent || pa_stream_get_state(playback_->stream) != PA_STREAM_READY)
            return;
        pa_stream* stream = playback_->stream;
        const pa_timing_info* timing = pa_stream_get_timing_info(stream);
        // Once the server has handed the last sample to the sink the stream
        // runs dry; the sink has taken that much silence from it since, and
        // the last sample is heard when that and the time since the news
        // make up the sink's latency.
        if (timing != nullptr && !timing->read_index_corrupt && !timing->write_index_corrupt &&
            timing->write_index > 0 && timing->read_index >= timing->write_index && !timing->playing) {
            const pa_usec_t dry_us = pa_bytes_to_usec(
                static_cast<std::uint64_t>(std::max<std::int64_t>(timing->since_underrun, 0)),
                pa_stream_get_sample_spec(stream));
            over = dry_us + pa_timeval_age(&timing->timestamp) >= timing->sink_usec;
        }
        if (!over && !playback_->updating) {
            if (pa_operation* update =
                    pa_stream_update_timing_info(stream, &Playback::OnTimingUpdated, playback_.get())) {
                playback_->updating = true;
                pa_operation_unref(update);
            }
        }
    }
    if (over) Finish();
}

int PulseSound::OutputDeviceCount() const { return CountOutputDevices(kDeviceQueryTimeout); }

}  // namespace vantrell::platform
