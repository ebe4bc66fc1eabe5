/*
 * Turns a daytime server's reply into a checked reading of UTC second, MJD and advance, or into a
 * fault that has both a Chinese status text and an English message. Received bytes go to
 * DaytimeAccumulator::Append until it returns true; Result then parses the buffer through
 * ParseDaytimeReply and ParseLine, and Clear empties it for another attempt. The offset helpers
 * correct a reading for the advance and half the round trip, round the difference to whole seconds
 * and word it. ParseServerAddress reads the host and optional port.
 */
#include "clock/daytime.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace vantrell {

namespace {

using namespace std::chrono;

// The Modified Julian Day of 1970-01-01.
constexpr int kMjdOfUnixEpoch = 40587;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Empty text is not all digits, so an empty field fails every check built on this.
bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// Callers check for digits and bound the length first (at most five digits here), so the int
// cannot overflow.
int Number(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// "DD-DD-DD" or "DD:DD:DD": the three numbers, or nothing when the shape is wrong.
std::optional<std::array<int, 3>> ThreeFields(std::string_view text, char separator) {
    // "12:34:56" gives 12, 34 and 56; a wrong length, a missing separator or a sign inside a field
    // gives nothing.
    if (text.size() != 8 || text[2] != separator || text[5] != separator) return std::nullopt;
    std::array<int, 3> fields{};
    for (int i = 0; i < 3; ++i) {
        const std::string_view field = text.substr(static_cast<std::size_t>(i) * 3, 2);
        if (!AllDigits(field)) return std::nullopt;
        fields[static_cast<std::size_t>(i)] = Number(field);
    }
    return fields;
}

// "50.0", "888.8" or "0".
bool IsAdvance(std::string_view text) {
    // Both sides of the point must be non-empty digits, so ".5", "5." and "1.2.3" are refused.
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return AllDigits(text);
    return AllDigits(text.substr(0, point)) && AllDigits(text.substr(point + 1));
}

double AdvanceValue(std::string_view text) {
    const std::size_t point = text.find('.');
    // In a double: a hostile reply's whole part may have any number of digits.
    double value = 0;
    // Called only after IsAdvance, so every character is a digit; "888.8" gives 888 + 0.8.
    for (char c : text.substr(0, point)) value = value * 10 + (c - '0');
    if (point == std::string_view::npos) return value;
    double scale = 0.1;
    for (char c : text.substr(point + 1)) {
        value += (c - '0') * scale;
        scale /= 10;
    }
    return value;
}

// Only printable ASCII and blanks belong in the line; anything else is not a daytime reply.
bool PlainAscii(std::string_view line) {
    // Bytes from 0x7f upward fail one of the two comparisons whether char is signed or not, as do
    // control bytes other than tab.
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return c == ' ' || c == '\t' || (c > ' ' && c < 0x7f); });
}

// Splits on runs of blanks and tabs, so leading or repeated blanks yield no empty words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        const std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
        if (pos > start) words.push_back(line.substr(start, pos - start));
    }
    return words;
}

// JJJJJ YY-MM-DD HH:MM:SS TT L H msADV UTC(NIST) OTM
DaytimeResult ParseLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The checks run in this order, so a line with no colon reports NoColon even if it also holds
    // non-ASCII bytes.
    if (line.find(':') == std::string_view::npos) return DaytimeFault::NoColon;
    if (!PlainAscii(line)) return DaytimeFault::Malformed;
    const std::vector<std::string_view> words = Words(line);
    // Eight words without the trailing mark, nine with it, and that ninth word must then be "*" or
    // "#".
    if (words.size() < 8 || words.size() > 9) return DaytimeFault::Malformed;
    const std::optional<std::array<int, 3>> date = ThreeFields(words[1], '-');
    const std::optional<std::array<int, 3>> time = ThreeFields(words[2], ':');
    const bool shapeOk = words[0].size() == 5 && AllDigits(words[0]) && date && time &&
                         words[3].size() == 2 && AllDigits(words[3]) && words[4].size() == 1 &&
                         AllDigits(words[4]) && words[5].size() == 1 && AllDigits(words[5]) &&
                         IsAdvance(words[6]) && (words.size() == 8 || words[8] == "*" || words[8] == "#");
    if (!shapeOk) return DaytimeFault::Malformed;
    // The shape is checked first, so a well-formed line with another time label reports NotNist
    // rather than Malformed.
    if (words[7] != "UTC(NIST)") return DaytimeFault::NotNist;
    // The health field must be exactly 0; any other digit is reported as Unhealthy.
    if (words[5] != "0") return DaytimeFault::Unhealthy;

    // Two-digit years are this century's.
    const year_month_day day{year{2000 + (*date)[0]}, month{static_cast<unsigned>((*date)[1])},
                             std::chrono::day{static_cast<unsigned>((*date)[2])}};
    const auto [hh, mm, ss] = *time;
    // A leap second (:60) cannot be set as such; the next reply serves.
    if (!day.ok() || hh > 23 || mm > 59 || ss > 59 || Number(words[4]) > 2) return DaytimeFault::OutOfRange;
    const sys_days days{day};
    const int mjd = Number(words[0]);
    // The MJD must equal days since the Unix epoch plus 40587, so the day after the epoch must
    // carry 40588.
    if (mjd != days.time_since_epoch().count() + kMjdOfUnixEpoch) return DaytimeFault::MjdMismatch;
    return DaytimeReading{days + hours{hh} + minutes{mm} + seconds{ss}, mjd, AdvanceValue(words[6])};
}

}  // namespace

DaytimeResult ParseDaytimeReply(std::string_view reply) {
    if (reply.empty()) return DaytimeFault::NoReply;
    // The reply must open with a line feed; only the text up to the next line feed is parsed, and
    // any bytes after it are ignored.
    if (reply.front() != '\n') return DaytimeFault::NoLeadingLineFeed;
    const std::size_t end = reply.find('\n', 1);
    if (end == std::string_view::npos) return DaytimeFault::Unterminated;
    return ParseLine(reply.substr(1, end - 1));
}

std::string DaytimeFaultStatus(DaytimeFault fault) {
    // Chinese status text for each fault; a value outside the listed faults gives an empty string.
    switch (fault) {
        case DaytimeFault::NoReply:
            return "时间服务器没有回答，未校准";
        case DaytimeFault::NoLeadingLineFeed:
            return "时间服务器的回答不以换行开头，未校准";
        case DaytimeFault::Unterminated:
            return "时间服务器的回答不完整，未校准";
        case DaytimeFault::TooLong:
            return "时间服务器的回答过长，未校准";
        case DaytimeFault::NoColon:
            return "时间服务器的回答中没有时间，未校准";
        case DaytimeFault::Malformed:
            return "时间服务器的回答格式不对，未校准";
        case DaytimeFault::NotNist:
            return "时间服务器的回答不是 UTC(NIST) 时间，未校准";
        case DaytimeFault::OutOfRange:
            return "时间服务器给出的日期或时间无效，未校准";
        case DaytimeFault::MjdMismatch:
            return "时间服务器给出的儒略日与日期不符，未校准";
        case DaytimeFault::Unhealthy:
            return "时间服务器报告其时间不可靠，未校准";
    }
    return {};
}

std::string DaytimeFaultMessage(DaytimeFault fault) {
    switch (fault) {
        case DaytimeFault::NoReply:
            return "the server closed without a reply";
        case DaytimeFault::NoLeadingLineFeed:
            return "the reply does not begin with a line feed";
        case DaytimeFault::Unterminated:
            return "the reply line is incomplete";
        case DaytimeFault::TooLong:
            return "the reply is too long";
        case DaytimeFault::NoColon:
            return "the reply holds no time";
        case DaytimeFault::Malformed:
            return "the reply is not a daytime line";
        case DaytimeFault::NotNist:
            return "the reply is not marked UTC(NIST)";
        case DaytimeFault::OutOfRange:
            return "the reply's date or time is impossible";
        case DaytimeFault::MjdMismatch:
            return "the reply's MJD does not match its date";
        case DaytimeFault::Unhealthy:
            return "the server reports that its time may be wrong";
    }
    return {};
}

bool DaytimeAccumulator::Append(std::string_view data) {
    // Once complete, further data is ignored until Clear.
    if (complete_) return true;
    // buffer_ never grows past kLimit: any part of data that does not fit is dropped and overflow_
    // is set.
    const std::size_t room = kLimit - buffer_.size();
    if (data.size() > room) {
        buffer_.append(data.substr(0, room));
        overflow_ = true;
    } else {
        buffer_.append(data);
    }
    // A reply without the leading line feed is complete at its first line end.
    const bool lineEnded = buffer_.find('\n', 1) != std::string::npos;
    // An overflowing chunk that still brought the line end is not TooLong, because the line needed
    // is already in the buffer.
    if (lineEnded) overflow_ = false;
    complete_ = lineEnded || overflow_;
    return complete_;
}

DaytimeResult DaytimeAccumulator::Result() const {
    // Overflow without a line end reports TooLong without parsing.
    if (overflow_) return DaytimeFault::TooLong;
    return ParseDaytimeReply(buffer_);
}

void DaytimeAccumulator::Clear() {
    buffer_.clear();
    complete_ = false;
    overflow_ = false;
}

std::int64_t ServerOffsetSeconds(sys_seconds serverUtc, system_clock::time_point localAtArrival) {
    // The server names the second it is in; the middle of that second is the best guess of its time.
    const auto serverEstimate = serverUtc + milliseconds{500};
    // Positive means the local clock is behind: server second 10 plus 0.5 s against local 8.2 s
    // gives 2.3 s, which rounds to 2.
    return round<seconds>(serverEstimate - localAtArrival).count();
}

system_clock::time_point ServerTimeAtArrival(const DaytimeReading& reading, nanoseconds roundTrip) {
    // A hostile reply may claim any advance; no path is longer than a second.
    const double advanceMs = std::clamp(reading.advanceMs, 0.0, 1000.0);
    const auto advance = duration_cast<nanoseconds>(duration<double, std::milli>(advanceMs));
    // Adds kDaytimeResolution to the named second, subtracts the advance the server already
    // applied, and adds half the round trip as the one-way delay.
    return reading.utc + kDaytimeResolution - advance + roundTrip / 2;
}

bool WithinDaytimeResolution(nanoseconds offset) {
    return offset >= -kDaytimeResolution && offset <= kDaytimeResolution;
}

std::string DurationText(std::int64_t seconds) {
    // Unsigned: the magnitude of the most negative offset still fits.
    std::uint64_t left =
        seconds < 0 ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
    const struct {
        std::uint64_t size;
        const char* name;
    } units[] = {{86400, "天"}, {3600, "小时"}, {60, "分"}, {1, "秒"}};
    std::string text;
    for (const auto& unit : units) {
        // Units run from days down to seconds, each taking what the larger ones left: 3725 seconds
        // gives 1 hour, 2 minutes and 5 seconds, and zero counts are skipped.
        const std::uint64_t count = left / unit.size;
        left %= unit.size;
        if (count == 0) continue;
        if (!text.empty()) text += ' ';
        text += std::to_string(count) + ' ' + unit.name;
    }
    // Only an offset of 0 leaves no units, which gives the zero-seconds text.
    return text.empty() ? "0 秒" : text;
}

std::string OffsetStatus(std::int64_t offsetSeconds) {
    if (offsetSeconds == 0) return "本机时间与服务器相差不到 1 秒";
    // The sign picks the direction wording, while DurationText gives the size without sign.
    return (offsetSeconds > 0 ? "本机时间比服务器慢 " : "本机时间比服务器快 ") + DurationText(offsetSeconds);
}

bool NeedsConfirmation(std::int64_t offsetSeconds) {
    // The offset must be strictly beyond the limit in either direction; an offset equal to it
    // needs no confirmation.
    return offsetSeconds > kConfirmBeyondSeconds || offsetSeconds < -kConfirmBeyondSeconds;
}

std::string NoReplyStatus(bool anythingArrived, std::int64_t waitedSeconds) {
    const std::string waited = std::to_string(waitedSeconds);
    // anythingArrived chooses between a reply that began but did not finish and no reply at all
    // within the waited seconds.
    return anythingArrived ? "时间服务器的回答在 " + waited + " 秒内没有结束，未校准"
                           : "时间服务器在 " + waited + " 秒内没有回答，未校准";
}

std::string FormatUtc(sys_seconds utc) {
    const sys_days days = floor<std::chrono::days>(utc);
    const year_month_day date{days};
    // floor keeps times before the epoch on the correct day, so the remainder given to hh_mm_ss is
    // never negative.
    const hh_mm_ss<seconds> time{utc - days};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<ServerAddress> ParseServerAddress(std::string_view text) {
    ServerAddress address;
    std::string_view host = text;
    std::string_view port;
    if (text.empty()) {
        // An empty text means the default server, with the port left at ServerAddress's default.
        address.host = kDefaultTimeServer;
        return address;
    }
    // Bracketed form "[host]" or "[host]:port"; anything after the bracket other than ":port" is
    // refused, and "[]" fails the empty-host test below.
    if (text.front() == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = text.substr(1, close - 1);
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            port = rest.substr(1);
            if (port.empty()) return std::nullopt;
        }
    } else if (std::count(text.begin(), text.end(), ':') == 1) {
        const std::size_t colon = text.find(':');
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (port.empty()) return std::nullopt;
    }
    // A bare IPv6 address has several colons and no port.
    const bool hostOk = !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        // Host characters must be printable ASCII other than blank, slash and brackets.
        return c > ' ' && c < 0x7f && c != '/' && c != '[' && c != ']';
    });
    if (!hostOk) return std::nullopt;
    if (!port.empty()) {
        // At most five digits before converting, so Number cannot overflow; 0 and anything above
        // 65535 are refused.
        if (port.size() > 5 || !AllDigits(port)) return std::nullopt;
        const int number = Number(port);
        if (number < 1 || number > 65535) return std::nullopt;
        address.port = static_cast<std::uint16_t>(number);
    }
    address.host = std::string(host);
    return address;
}

}  // namespace vantrell
