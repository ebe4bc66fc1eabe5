// Reads arbitrary bytes as a kept tape and kept choices, both as they are and
// sealed as if the program had written them (so the fuzzer gets past the
// checksum). A tape accepted must write back to the very same bytes, and a
// session restored from it must rebuild without fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "calculator/numberformat.h"
#include "calculator/userchoices.h"
#include "engine/expressionparser.h"
#include "fuzzcheck.h"
#include "tape/keptfile.h"
#include "tape/tapesession.h"
#include "tape/tapestore.h"

namespace {

using vantrell::fuzz::Check;

void TryTape(std::string_view text) {
    auto decoded = vantrell::DecodeTape(text);
    const auto* snapshot = std::get_if<vantrell::TapeSnapshot>(&decoded);
    if (snapshot == nullptr) return;
    Check(vantrell::EncodeTape(*snapshot) == text);
    if (snapshot->rows.size() + snapshot->owed.size() > 64) return;
    static vantrell::clsExpressionParser parser;
    static const vantrell::NumberLocale locale;
    static const vantrell::NumberFormat format;
    vantrell::TapeSession session(parser, locale, format);
    session.Restore(*snapshot);
    const vantrell::Tape finished = session.FinishedTape();
    while (!session.Step().finished) {
    }
    Check(finished.size() == session.tape().size());
    Check(session.Undo() == false);
}

void TryChoices(std::string_view text) {
    auto decoded = vantrell::DecodeChoices(text);
    if (const auto* choices = std::get_if<vantrell::UserChoices>(&decoded)) {
        const auto again = vantrell::DecodeChoices(vantrell::EncodeChoices(*choices));
        Check(std::get<vantrell::UserChoices>(again) == *choices);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TryTape(bytes);
    TryChoices(bytes);
    TryTape(vantrell::SealKeptText(vantrell::kTapeFileKind, vantrell::kTapeFileVersion, bytes));
    TryChoices(vantrell::SealKeptText(vantrell::kChoicesFileKind, vantrell::kChoicesFileVersion, bytes));
    // Each character has one escaped form, so a field read back writes the same bytes.
    if (const auto unescaped = vantrell::UnescapeKeptField(bytes))
        Check(vantrell::EscapeKeptField(*unescaped) == bytes);
    Check(vantrell::UnescapeKeptField(vantrell::EscapeKeptField(bytes)) == std::string(bytes));
    return 0;
}
