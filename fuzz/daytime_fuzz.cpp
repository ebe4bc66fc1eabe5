// Reads arbitrary bytes as a daytime server's reply, whole and in pieces of
// sizes the first byte chooses, and checks that both ways agree and that a
// reading accepted names the date and time its line carries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "clock/daytime.h"
#include "fuzzcheck.h"

namespace {

using vantrell::fuzz::Check;

bool SameResult(const vantrell::DaytimeResult& a, const vantrell::DaytimeResult& b) {
    if (a.index() != b.index()) return false;
    if (const auto* fault = std::get_if<vantrell::DaytimeFault>(&a)) {
        return *fault == std::get<vantrell::DaytimeFault>(b);
    }
    const auto& x = std::get<vantrell::DaytimeReading>(a);
    const auto& y = std::get<vantrell::DaytimeReading>(b);
    return x.utc == y.utc && x.mjd == y.mjd && x.advanceMs == y.advanceMs;
}

// The second and third words of the line: "YY-MM-DD" and "HH:MM:SS".
std::string LineDateTime(std::string_view reply) {
    const std::string_view line = reply.substr(1, reply.find('\n', 1) - 1);
    std::string words[3];
    std::size_t pos = 0;
    for (std::string& word : words) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') word += line[pos++];
    }
    return "20" + words[1] + "T" + words[2] + "Z";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = 1 + data[0] % 64;
    const std::string_view reply(reinterpret_cast<const char*>(data + 1), size - 1);

    const vantrell::DaytimeResult whole = vantrell::ParseDaytimeReply(reply);
    if (const auto* reading = std::get_if<vantrell::DaytimeReading>(&whole)) {
        Check(vantrell::FormatUtc(reading->utc) == LineDateTime(reply));
        Check(reading->advanceMs >= 0);
        (void)vantrell::OffsetStatus(vantrell::ServerOffsetSeconds(reading->utc, {}));
    } else {
        const auto fault = std::get<vantrell::DaytimeFault>(whole);
        Check(!vantrell::DaytimeFaultStatus(fault).empty());
        Check(!vantrell::DaytimeFaultMessage(fault).empty());
    }

    vantrell::DaytimeAccumulator atOnce;
    atOnce.Append(reply);
    vantrell::DaytimeAccumulator inPieces;
    for (std::size_t at = 0; at < reply.size() && !inPieces.complete(); at += piece) {
        inPieces.Append(reply.substr(at, piece));
    }
    Check(atOnce.complete() == inPieces.complete());
    Check(SameResult(atOnce.Result(), inPieces.Result()));
    // Within the limit the accumulator judges exactly as the whole reply is judged.
    if (reply.size() <= vantrell::DaytimeAccumulator::kLimit) Check(SameResult(atOnce.Result(), whole));

    // The same bytes as a server address from the command line or the environment.
    if (const auto address = vantrell::ParseServerAddress(reply)) {
        Check(!address->host.empty() && address->port != 0);
    }
    return 0;
}
