/*
 * Writes the user's choices as lines of a name, a tab and a value, each ended by a newline, sealed
 * with the choices file's kind and version, and reads them back. Decoding first unseals the text
 * and passes on any problem that gives. After that, every line must have a known name and one of
 * its allowed values, or the whole file is reported damaged. A name missing from the file keeps
 * the UserChoices default, and a name given twice takes its last value.
 */
#include "calculator/userchoices.h"

#include <optional>

namespace vantrell {

namespace {

std::optional<bool> ReadSwitch(std::string_view text) {
    if (text == "on") return true;
    if (text == "off") return false;
    return std::nullopt;
}

const char* SwitchText(bool on) { return on ? "on" : "off"; }

}  // namespace

std::string EncodeChoices(const UserChoices& choices) {
    std::string body;
    body += "decimals\t" + std::to_string(choices.decimals) + "\n";
    body += "format\t" + std::to_string(static_cast<int>(choices.mode)) + "\n";
    body += std::string("keyspeech\t") + SwitchText(choices.keySpeech) + "\n";
    body += std::string("resultspeech\t") + SwitchText(choices.resultSpeech) + "\n";
    body += std::string("reading\t") + (choices.valueReading ? "value" : "digits") + "\n";
    return SealKeptText(kChoicesFileKind, kChoicesFileVersion, body);
}

std::variant<UserChoices, KeptFileProblem> DecodeChoices(std::string_view text) {
    auto body = UnsealKeptText(text, kChoicesFileKind, kChoicesFileVersion);
    if (auto* problem = std::get_if<KeptFileProblem>(&body)) return *problem;
    const std::string_view lines = std::get<std::string>(body);
    UserChoices choices;
    const KeptFileProblem damaged{"有一行无法读取"};
    for (std::size_t start = 0; start < lines.size();) {
        const std::size_t end = lines.find('\n', start);
        // A last line without a newline is damaged, so the body must end in '\n'. An empty body
        // gives the default choices.
        if (end == std::string_view::npos) return damaged;
        const std::string_view line = lines.substr(start, end - start);
        start = end + 1;
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) return damaged;
        const std::string_view name = line.substr(0, tab);
        const std::string_view value = line.substr(tab + 1);
        if (name == "decimals") {
            // Only 0, 2, 4 and 8 are accepted. Each is a single digit, so value[0] - '0' gives the
            // number, for example "4" gives 4.
            if (value != "0" && value != "2" && value != "4" && value != "8") return damaged;
            choices.decimals = value[0] - '0';
        } else if (name == "format") {
            if (value != "0" && value != "1" && value != "2") return damaged;
            // The digits 0 to 2 are exactly FormatMode's values.
            choices.mode = static_cast<FormatMode>(value[0] - '0');
        } else if (name == "keyspeech" || name == "resultspeech") {
            const auto on = ReadSwitch(value);
            if (!on) return damaged;
            (name == "keyspeech" ? choices.keySpeech : choices.resultSpeech) = *on;
        } else if (name == "reading") {
            if (value != "value" && value != "digits") return damaged;
            choices.valueReading = value == "value";
        } else {
            return damaged;
        }
    }
    return choices;
}

// The file is named "choices" inside the given folder, for example "cfg" gives "cfg/choices".
std::string ChoicesFilePath(const std::string& configFolder) { return configFolder + "/choices"; }

}  // namespace vantrell
