// The daytime server's reply, read with suspicion: the clock is set only from
// a complete NIST daytime line whose fields agree with each other.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vantrell {

inline constexpr std::uint16_t kDaytimePort = 13;
inline constexpr const char* kDefaultTimeServer = "time.nist.gov";
// The environment variable that points the clock at another daytime server.
inline constexpr const char* kTimeServerVariable = "VANTRELL_TIME_SERVER";

struct DaytimeReading {
    std::chrono::sys_seconds utc;  // the server's time, to the second
    int mjd = 0;
    double advanceMs = 0;  // how far the server advanced its time for the way here
};

enum class DaytimeFault {
    NoReply,            // the server closed without a byte
    NoLeadingLineFeed,  // the reply does not begin with a line feed
    Unterminated,       // the line never ended
    TooLong,            // more than the accumulator takes
    NoColon,            // no time in the line
    Malformed,          // fields missing, extra or of the wrong shape
    NotNist,            // not marked UTC(NIST)
    OutOfRange,         // impossible date or time
    MjdMismatch,        // the day number and the date disagree
    Unhealthy,          // the server says its own time may be wrong
};

using DaytimeResult = std::variant<DaytimeReading, DaytimeFault>;

// Reads a whole reply: a line feed, one daytime line, a line feed. Anything
// after the second line feed is ignored.
DaytimeResult ParseDaytimeReply(std::string_view reply);

// The status line's reason, in Chinese, for the clock window.
std::string DaytimeFaultStatus(DaytimeFault fault);
// The same reason in English, for the command line.
std::string DaytimeFaultMessage(DaytimeFault fault);

// Gathers the reply as it arrives in pieces of any size, up to a limit, so an
// endless reply cannot grow without bound.
class DaytimeAccumulator {
public:
    // A real reply is about fifty bytes.
    static constexpr std::size_t kLimit = 256;

    // Returns true once nothing more is needed: a line has ended or the limit was passed.
    bool Append(std::string_view data);
    bool complete() const { return complete_; }
    bool empty() const { return buffer_.empty(); }
    // The verdict on what arrived; also called when the server closed early.
    DaytimeResult Result() const;
    void Clear();

private:
    std::string buffer_;
    bool complete_ = false;
    bool overflow_ = false;
};

// Whole seconds by which the server's clock is ahead of this computer's
// (negative when behind), judged at the moment the reply arrived.
std::int64_t ServerOffsetSeconds(std::chrono::sys_seconds serverUtc,
                                 std::chrono::system_clock::time_point localAtArrival);

// The daytime line names whole seconds: the middle of the second named is as
// near as it tells, so a clock within this much of that is as right as the line can say.
inline constexpr std::chrono::milliseconds kDaytimeResolution{500};

// The server's time at the moment its reply arrived: the middle of the second
// the line names, less the advance the server added for the way here, plus the
// way here as measured, half the round trip.
std::chrono::system_clock::time_point ServerTimeAtArrival(const DaytimeReading& reading,
                                                          std::chrono::nanoseconds roundTrip);

// Whether a clock `offset` away from the server's time is already as right as the line can tell.
bool WithinDaytimeResolution(std::chrono::nanoseconds offset);

// "26663 天 1 小时 5 秒": days, hours, minutes and seconds of the magnitude,
// leaving out the units that are 0.
std::string DurationText(std::int64_t seconds);

// "本机时间比服务器慢 3 秒" and the like, for the status line.
std::string OffsetStatus(std::int64_t offsetSeconds);

// A reply this far from the computer's own time may be wrong or forged: the
// user is asked before the clock moves by more than an hour.
inline constexpr std::int64_t kConfirmBeyondSeconds = 3600;
bool NeedsConfirmation(std::int64_t offsetSeconds);

// The status after the wait gave up: nothing at all came, or a reply that never ended.
std::string NoReplyStatus(bool anythingArrived, std::int64_t waitedSeconds);

// 2001-04-05T12:34:56Z
std::string FormatUtc(std::chrono::sys_seconds utc);

struct ServerAddress {
    std::string host;
    std::uint16_t port = kDaytimePort;
};

// "host", "host:port", "[v6]" or "[v6]:port"; an empty text means the default
// server. Nothing when the text cannot be a server address.
std::optional<ServerAddress> ParseServerAddress(std::string_view text);

}  // namespace vantrell
