/*
 * Turns a TapeSnapshot into a sealed, tab-separated text and back, and loads the kept tape at
 * start-up. EncodeTape writes a count line, then one line per row, one per owed step, and a
 * closing due mark. DecodeTape accepts only that order, and only figures and counts spelled
 * exactly as the writer spells them. LoadKeptTape reads and decodes the file; on any problem it
 * records the reason, sets the file aside and leaves the snapshot empty.
 */
#include "tape/tapestore.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <vector>

namespace vantrell {

namespace {

// Hexadecimal to_chars gives the shortest text that reads back to the same double, so 1.0 becomes
// "1p+0"; 64 characters hold any double in this form.
std::string FigureText(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::hex);
    return std::string(text, result.ptr);
}

// Figures and counts are taken only as the program writes them, so a file
// read back writes the very same bytes: nothing in it is half understood.
std::optional<double> ReadFigure(std::string_view text) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::hex);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    // Re-encoding refuses any spelling the writer would not produce: "1.0p+0" parses to 1.0 but
    // re-encodes as "1p+0", so the line counts as damaged.
    if (FigureText(value) != text) return std::nullopt;
    return value;
}

std::optional<int> ReadCount(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < 0)
        return std::nullopt;
    // The same rule applies to counts: "007" parses to 7, but to_string gives "7", so it is
    // refused; a sign or a negative value is refused too.
    if (std::to_string(value) != text) return std::nullopt;
    return value;
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    // Always yields at least one field (an empty line gives one empty field), so callers may read
    // fields[0] without checking the size.
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

KeptFileProblem Damaged(std::size_t line) {
    return KeptFileProblem{"第 " + std::to_string(line + 2) + " 行无法读取"};
}

}  // namespace

std::string EncodeTape(const TapeSnapshot& snapshot) {
    std::string body = "subtotals\t" + std::to_string(snapshot.subtotalCount) + "\n";
    for (const TapeRow& row : snapshot.rows) {
        // The row kind is "s" for a subtotal and "c" otherwise, and the exact value is kept beside
        // the shown text.
        body.append("row\t").append(row.subtotal ? "s" : "c").append("\t").append(FigureText(row.value));
        // DecodeTape splits on raw tabs and newlines, so the escaped fields must hold neither.
        body.append("\t").append(EscapeKeptField(row.shown));
        body.append("\t").append(EscapeKeptField(row.expression)).append("\n");
    }
    for (const ReplayStep& step : snapshot.owed) {
        body.append("owed\t").append(FigureText(step.value));
        body.append("\t").append(EscapeKeptField(step.expression)).append("\n");
    }
    body.append("due\t").append(snapshot.rebuildDue ? "1" : "0").append("\n");
    return SealKeptText(kTapeFileKind, kTapeFileVersion, body);
}

std::variant<TapeSnapshot, KeptFileProblem> DecodeTape(std::string_view text) {
    auto body = UnsealKeptText(text, kTapeFileKind, kTapeFileVersion);
    if (auto* problem = std::get_if<KeptFileProblem>(&body)) return *problem;
    const std::string& lines = std::get<std::string>(body);
    TapeSnapshot snapshot;
    // The newline count bounds the number of rows, so the vector does not reallocate while
    // reading.
    snapshot.rows.reserve(static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')));
    bool sawCount = false;
    bool sawDue = false;
    std::size_t number = 0;
    for (std::size_t start = 0; start < lines.size(); ++number) {
        const std::size_t end = lines.find('\n', start);
        if (end == std::string::npos) return Damaged(number);
        const std::vector<std::string_view> fields =
            Fields(std::string_view(lines).substr(start, end - start));
        start = end + 1;
        // Lines come in order: the count, the rows, the owed rows, the due mark.
        if (sawDue) return Damaged(number);
        // Each branch enforces the order through its own conditions: a count is refused after a
        // row or a second time, and a row is refused after an owed step.
        if (fields[0] == "subtotals" && fields.size() == 2 && !sawCount && snapshot.rows.empty()) {
            const auto count = ReadCount(fields[1]);
            if (!count) return Damaged(number);
            snapshot.subtotalCount = *count;
            sawCount = true;
        } else if (fields[0] == "row" && fields.size() == 5 && sawCount && snapshot.owed.empty()) {
            const bool subtotal = fields[1] == "s";
            const auto value = ReadFigure(fields[2]);
            auto shown = UnescapeKeptField(fields[3]);
            auto expression = UnescapeKeptField(fields[4]);
            if ((!subtotal && fields[1] != "c") || !value || !shown || !expression) return Damaged(number);
            // A subtotal row must carry an empty expression and a calculated row a non-empty one;
            // a mismatch either way is damage.
            if (subtotal != expression->empty()) return Damaged(number);
            snapshot.rows.push_back(TapeRow{std::move(*expression), *value, std::move(*shown), subtotal});
        } else if (fields[0] == "owed" && fields.size() == 3 && sawCount) {
            const auto value = ReadFigure(fields[1]);
            auto expression = UnescapeKeptField(fields[2]);
            if (!value || !expression) return Damaged(number);
            snapshot.owed.push_back(ReplayStep{std::move(*expression), *value});
        } else if (fields[0] == "due" && fields.size() == 2 && sawCount &&
                   (fields[1] == "0" || fields[1] == "1")) {
            snapshot.rebuildDue = fields[1] == "1";
            sawDue = true;
        } else {
            return Damaged(number);
        }
    }
    // An empty body also lands here, because the loop never runs.
    if (!sawDue) return KeptFileProblem{"文件不完整"};
    return snapshot;
}

std::string TapeFilePath(const std::string& stateFolder) { return stateFolder + "/tape"; }
std::string TapeLockPath(const std::string& stateFolder) { return stateFolder + "/lock"; }

LoadedTape LoadKeptTape(const std::string& path) {
    LoadedTape loaded;
    auto read = ReadKeptFile(path, kTapeFileLimit);
    // monostate means no file was there, so the default is returned: an empty tape with no
    // problem.
    if (std::holds_alternative<std::monostate>(read)) return loaded;
    std::optional<KeptFileProblem> problem;
    if (auto* contents = std::get_if<std::string>(&read)) {
        auto decoded = DecodeTape(*contents);
        if (auto* snapshot = std::get_if<TapeSnapshot>(&decoded)) {
            loaded.snapshot = std::move(*snapshot);
            return loaded;
        }
        // A decode failure and a read failure end alike: the reason is kept, the file is set
        // aside, and the snapshot stays empty.
        problem = std::get<KeptFileProblem>(decoded);
    } else {
        problem = std::get<KeptFileProblem>(read);
    }
    loaded.problem = problem->reason;
    loaded.setAsideTo = SetKeptFileAside(path);
    return loaded;
}

}  // namespace vantrell
