// Finds the bursts of sound in a stream of 16-bit mono PCM (what parec records
// from a null sink's monitor), for the end-to-end sound test and the key-echo
// timing script.
//
//   sound_bursts [--rate HZ] < pcm              lists each burst, then "bursts N"
//   sound_bursts [--rate HZ] --onsets N < pcm   reads a live stream and prints,
//       for each of the first N bursts, the wall-clock time (ns since the epoch)
//       at which its first loud sample arrived; stops after the N-th
//   --ready FILE   creates FILE once a quarter second of samples has arrived
//
// A burst is a run of 5 ms windows whose peak reaches the threshold, with gaps
// shorter than 10 ms bridged; runs shorter than 15 ms are taken for clicks.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kWindowMs = 5;
constexpr int kBridgeMs = 10;
constexpr int kShortestMs = 15;
constexpr int kThreshold = 1000;  // about -30 dBFS

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct Burst {
    std::int64_t startWindow = 0;
    std::int64_t endWindow = 0;  // one past the last loud window
    std::int64_t arrivedNs = 0;  // when its first loud window was read
    int peak = 0;
};

class Detector {
public:
    explicit Detector(int rate) : windowFrames_(rate * kWindowMs / 1000) {}

    // Feeds samples; returns true when a burst has just been confirmed (long enough).
    void Feed(const std::int16_t* samples, std::size_t count, std::int64_t arrivedNs) {
        for (std::size_t i = 0; i < count; ++i) {
            const int magnitude = std::abs(static_cast<int>(samples[i]));
            if (magnitude > windowPeak_) windowPeak_ = magnitude;
            if (++inWindow_ == windowFrames_) EndWindow(arrivedNs);
        }
    }
    void Finish() {
        if (open_) Close();
    }
    const std::vector<Burst>& bursts() const { return bursts_; }

private:
    void EndWindow(std::int64_t arrivedNs) {
        const bool loud = windowPeak_ >= kThreshold;
        if (loud) {
            if (!open_ || window_ - current_.endWindow >= kBridgeMs / kWindowMs) {
                if (open_) Close();
                open_ = true;
                current_ = Burst{window_, window_ + 1, arrivedNs, windowPeak_};
            } else {
                current_.endWindow = window_ + 1;
                if (windowPeak_ > current_.peak) current_.peak = windowPeak_;
            }
        } else if (open_ && window_ - current_.endWindow >= kBridgeMs / kWindowMs) {
            Close();
        }
        ++window_;
        inWindow_ = 0;
        windowPeak_ = 0;
    }
    void Close() {
        open_ = false;
        if ((current_.endWindow - current_.startWindow) * kWindowMs >= kShortestMs)
            bursts_.push_back(current_);
    }

    int windowFrames_;
    int inWindow_ = 0;
    int windowPeak_ = 0;
    std::int64_t window_ = 0;
    bool open_ = false;
    Burst current_;
    std::vector<Burst> bursts_;
};

int Usage() {
    std::fprintf(stderr, "usage: sound_bursts [--rate HZ] [--onsets N] [--ready FILE] < s16le-mono-pcm\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int rate = 22050;
    long onsets = 0;
    std::string ready;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return Usage();
        if (option == "--ready") {
            ready = argv[++i];
            continue;
        }
        const long value = std::strtol(argv[++i], nullptr, 10);
        if (value <= 0) return Usage();
        if (option == "--rate") {
            rate = static_cast<int>(value);
        } else if (option == "--onsets") {
            onsets = value;
        } else {
            return Usage();
        }
    }
    if (rate < 1000) return Usage();

    Detector detector(rate);
    // Small reads in onset mode, so each is stamped close to its arrival.
    std::vector<std::int16_t> buffer(onsets > 0 ? 64 : 4096);
    std::size_t reported = 0;
    std::size_t received = 0;
    char carry = 0;
    bool carrying = false;
    for (;;) {
        auto* bytes = reinterpret_cast<char*>(buffer.data());
        std::size_t have = 0;
        if (carrying) {
            bytes[0] = carry;
            have = 1;
            carrying = false;
        }
        const ssize_t got = read(STDIN_FILENO, bytes + have, buffer.size() * 2 - have);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        const std::int64_t arrived = NowNs();
        have += static_cast<std::size_t>(got);
        if (have % 2 != 0) {
            carry = bytes[have - 1];
            carrying = true;
            --have;
        }
        detector.Feed(buffer.data(), have / 2, arrived);
        received += have / 2;
        if (!ready.empty() && received >= static_cast<std::size_t>(rate / 4)) {
            if (std::FILE* marker = std::fopen(ready.c_str(), "w")) std::fclose(marker);
            ready.clear();
        }
        if (onsets > 0) {
            // A burst is reported once it has lasted long enough to be no click.
            std::vector<Burst> seen = detector.bursts();
            for (; reported < seen.size(); ++reported) {
                std::printf("%lld\n", static_cast<long long>(seen[reported].arrivedNs));
                std::fflush(stdout);
            }
            if (reported >= static_cast<std::size_t>(onsets)) return 0;
        }
    }
    detector.Finish();
    if (onsets > 0) {
        for (; reported < detector.bursts().size() && reported < static_cast<std::size_t>(onsets);
             ++reported) {
            std::printf("%lld\n", static_cast<long long>(detector.bursts()[reported].arrivedNs));
        }
        return reported >= static_cast<std::size_t>(onsets) ? 0 : 1;
    }
    for (const Burst& burst : detector.bursts()) {
        std::printf("burst %lld ms to %lld ms, peak %d\n",
                    static_cast<long long>(burst.startWindow * kWindowMs),
                    static_cast<long long>(burst.endWindow * kWindowMs), burst.peak);
    }
    std::printf("bursts %zu\n", detector.bursts().size());
    return 0;
}
