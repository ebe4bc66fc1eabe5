/*
 * Evaluates an arithmetic expression in one pass. Evaluate sets up the scan, then ParseNumExp,
 * ParseTerm, ParseValue and ParseAtom descend by precedence, each computing its value as it reads,
 * and ParseNested handles parentheses for groups and function arguments alike. MatchOperator looks
 * at the current character and records the operator's length, which ConsumeOperator then steps
 * over. Every failure goes through Raise, which throws an EngineError carrying a position in
 * characters; Evaluate catches it and returns it. Results pass through Checked and its kin so no
 * infinity or NaN escapes, and constants live in a case-blind map seeded with PI.
 */
#include "engine/expressionparser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/numbertext.h"

// Positions: the scanner steps over ASCII characters (blanks, operators,
// digits, letters, "_") and the locale's separators inside a figure, whose
// UTF-8 continuation bytes it counts (extraBytes_), so that a position is in
// characters.

namespace vantrell {

namespace {

// Matched in this order; the index + 1 is the token code.
// The constant as the calculator has always written it, not the nearest double to pi.
constexpr double kPi = 3.14159265358979;
constexpr double kRadiansPerDegree = 0.017453292519943278;  // kPi / 180

constexpr const char* kSyntaxMessage = "算式错误。";
constexpr const char* kDivisionByZeroMessage = "除数为零。";
constexpr const char* kInvalidArgumentMessage = "参数无效。";
constexpr const char* kTooDeepMessage = "算式嵌套太深。";

// ASCII only: bytes of a multibyte UTF-8 character are returned unchanged.
char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Names are trimmed of spaces only, as they were typed into a box.
std::string TrimmedUpper(std::string_view name) {
    const auto first = name.find_first_not_of(' ');
    // A name of spaces only becomes the empty name, which AddConstant refuses.
    if (first == std::string_view::npos) return {};
    const auto last = name.find_last_not_of(' ');
    std::string s(name.substr(first, last - first + 1));
    for (char& c : s) c = ToUpper(c);
    return s;
}

// An out-of-range literal with no non-zero digit before its point lies below
// the smallest double, not above the largest.
bool HasIntegerDigits(std::string_view literal) {
    // The first character that is not '0' decides: "000.5…" has no integer digits, "0012…" has.
    for (char c : literal) {
        if (c == '.') return false;
        if (c != '0') return true;
    }
    return false;
}

}  // namespace

// Bytes compare upper-cased and unsigned, and a name sorts before any longer name it prefixes, so
// "pi" and "PI" are one key.
bool clsExpressionParser::NameLess::operator()(std::string_view a, std::string_view b) const {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = ToUpper(a[i]);
        const char y = ToUpper(b[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    return a.size() < b.size();
}

// PI exists from the start, so AddConstant refuses it as existing and RemoveConstant can delete
// it.
clsExpressionParser::clsExpressionParser() { constants_.emplace("PI", kPi); }

std::variant<double, EngineError> clsExpressionParser::Evaluate(std::string_view text) {
    // A throw inside ParseNested skips its --depth_, so the count from the last run cannot be
    // trusted.
    depth_ = 0;
    // position_ is 32-bit and 1-based; this keeps every position and the AtEnd comparison in
    // range.
    if (text.size() >= static_cast<std::size_t>(INT32_MAX)) {
        position_ = 1;  // a position could not even be counted
        return EngineError{kErrorSyntax, kSyntaxMessage, position_};
    }
    // expression_ only views the caller's text; it is cleared on both exits so the view does not
    // outlive this call.
    expression_ = text;
    position_ = 1;
    extraBytes_ = 0;
    try {
        SkipBlanks();
        const double value = ParseNumExp();
        SkipBlanks();
        // Text left after a complete sum, as in "2)" or "2(3)", is a syntax error.
        if (!AtEnd()) Raise(kErrorSyntax, kSyntaxMessage);
        expression_ = {};
        return value;
    } catch (EngineError& error) {
        expression_ = {};
        return std::move(error);
    }
}

// ---- Scanner ----

void clsExpressionParser::SkipBlanks() {
    while (!AtEnd() && (Current() == ' ' || Current() == '\t')) ++position_;
}

clsExpressionParser::Token clsExpressionParser::MatchOperator() {
    // Asked several times at every position of every expression: one look at the character.
    if (AtEnd()) return Token::None;
    // position_ is 1-based, the index 0-based.
    const std::size_t at = static_cast<std::size_t>(position_) - 1;
    Token token = Token::None;
    std::int32_t length = 1;
    switch (expression_[at]) {
        case '+':
            token = Token::Plus;
            break;
        case '-':
            token = Token::Minus;
            break;
        case '*':
            token = Token::Times;
            break;
        case '/':
            token = Token::Divide;
            break;
        case '^':
            token = Token::Power;
            break;
        case '(':
            token = Token::Open;
            break;
        case ')':
            token = Token::Close;
            break;
        case 'M':
        case 'm':
            // MOD matches in any case and needs all three letters; "max" gives no token, so
            // ParseValue hands it to ParseAtom as a name.
            if (expression_.size() - at >= 3 && ToUpper(expression_[at + 1]) == 'O' &&
                ToUpper(expression_[at + 2]) == 'D') {
                token = Token::Mod;
                length = 3;
            }
            break;
        default:
            break;
    }
    // The length is kept only for a match and ConsumeOperator steps by it, so a consume must
    // follow a successful match at the same position.
    if (token != Token::None) operatorLength_ = length;
    return token;
}

void clsExpressionParser::ConsumeOperator() {
    position_ += operatorLength_;
    SkipBlanks();
}

bool clsExpressionParser::IsLetter(char c) {
    const char u = ToUpper(c);
    return u >= 'A' && u <= 'Z';
}

bool clsExpressionParser::IsIdentChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

// ---- Grammar ----

double clsExpressionParser::ParseNumExp() {
    double value = ParseTerm();
    while (!AtEnd()) {
        const Token token = MatchOperator();
        if (token == Token::Plus) {
            ConsumeOperator();
            const double right = ParseTerm();
            value = Checked(value + right);
        } else if (token == Token::Minus) {
            ConsumeOperator();
            const double right = ParseTerm();
            value = Checked(value - right);
        } else if (token == Token::None) {
            Raise(kErrorSyntax, kSyntaxMessage);
        } else {
            // Any other token, such as a ")" closing a group, ends the sum and is left for the
            // caller to check.
            break;
        }
    }
    return value;
}

double clsExpressionParser::ParseTerm() {
    double value = ParseValue();
    while (!AtEnd()) {
        const Token token = MatchOperator();
        // ^ and MOD share the level of * and /, applied left to right: 2*3^2 is (2*3)^2 = 36, and
        // 2^3^2 is (2^3)^2 = 64.
        switch (token) {
            case Token::Times: {
                ConsumeOperator();
                const double right = ParseValue();
                value = Checked(value * right);
                break;
            }
            case Token::Divide: {
                ConsumeOperator();
                const double divisor = ParseValue();
                // Division by zero raises 514 with its own message, unlike the 11 raised by MOD
                // and by powers of zero.
                if (divisor == 0) Raise(kErrorZeroDenominator, "分母为零!");
                value = Checked(value / divisor);
                break;
            }
            case Token::Power: {
                ConsumeOperator();
                const double exponent = ParseValue();
                value = Power(value, exponent);
                break;
            }
            case Token::Mod: {
                ConsumeOperator();
                const double right = ParseValue();
                value = Remainder(value, right);
                break;
            }
            case Token::None:
                // Raise never returns, so this case does not fall into the default.
                Raise(kErrorSyntax, kSyntaxMessage);
            // +, -, ( and ) end the term; ParseNumExp or ParseNested deals with them.
            default:
                return value;
        }
    }
    return value;
}

double clsExpressionParser::ParseValue() {
    // One optional sign, applied after the operand is read: in -2^2 ParseTerm squares -2 to 4, and
    // "--2" fails because the second "-" reaches ParseAtom.
    double sign = 1;
    const Token token = MatchOperator();
    if (token == Token::Minus) {
        sign = -1;
        ConsumeOperator();
    } else if (token == Token::Plus) {
        ConsumeOperator();
    }
    const double value = MatchOperator() == Token::Open ? ParseNested() : ParseAtom();
    return sign * value;
}

// "(" sum ")", for a group and for a function's argument alike; MatchOperator
// has just found the "(".
double clsExpressionParser::ParseNested() {
    // Checked before the "(" is consumed, so the error points at the parenthesis that would go one
    // level deeper.
    if (depth_ >= kMaxNesting) Raise(kErrorTooDeep, kTooDeepMessage);
    ConsumeOperator();
    ++depth_;
    const double value = ParseNumExp();
    // A missing ")" is reported where the sum stopped, e.g. at the end of "(1+2".
    if (MatchOperator() != Token::Close) Raise(kErrorParenExpected, "')' Expected");
    ConsumeOperator();
    --depth_;
    return value;
}

double clsExpressionParser::ParseAtom() {
    // An operator with nothing after it, as in "2+", ends here.
    if (AtEnd()) Raise(kErrorSyntax, kSyntaxMessage);
    const char c = Current();
    if (IsDigit(c)) return ParseNumber();
    // Only ASCII letters start a name; any other byte, including a UTF-8 character outside a
    // figure, is a syntax error.
    if (!IsLetter(c)) Raise(kErrorSyntax, kSyntaxMessage);

    const std::int32_t start = position_;
    ++position_;
    while (!AtEnd() && IsIdentChar(Current())) ++position_;
    // Both positions are 1-based, so the name starts at index start - 1 and spans position_ -
    // start characters.
    const std::string_view name = expression_.substr(start - 1, position_ - start);
    SkipBlanks();
    // Blanks may stand between a name and its "(": "sin (30)" is a call.
    if (MatchOperator() == Token::Open) {
        const double argument = ParseNested();
        return CallBuiltinFunction(name, argument);
    }
    const auto constant = constants_.find(name);
    if (constant == constants_.end()) {
        Raise(kErrorNoConstant, "常量名 " + std::string(name) + " 不存在！");
    }
    return constant->second;
}

void clsExpressionParser::setGroupSeparator(std::string separator) {
    // With "." as both, 1.234 could be either; the point wins.
    locale_.group = separator == locale_.decimal ? std::string() : std::move(separator);
}

void clsExpressionParser::setNumberLocale(const NumberLocale& locale) {
    // The decimal separator is set first so that setGroupSeparator compares the group against the
    // new one.
    locale_.decimal = locale.decimal.empty() ? std::string(".") : locale.decimal;
    explainFigures_ = true;
    setGroupSeparator(locale.group);
}

namespace {

std::int32_t ContinuationBytes(std::string_view text) {
    // Counts bytes of the form 10xxxxxx, each the tail of a multibyte UTF-8 character, turning
    // byte offsets into character counts.
    return static_cast<std::int32_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }));
}

}  // namespace

double clsExpressionParser::ParseNumber() {
    const std::string_view rest = expression_.substr(static_cast<std::size_t>(position_) - 1);
    auto scanned = ScanFigure(rest, locale_);
    if (auto* refusal = std::get_if<FigureRefusal>(&scanned)) {
        // The position moves to the offending separator before Raise, so the error points at it.
        extraBytes_ += ContinuationBytes(rest.substr(0, refusal->offset));
        position_ += static_cast<std::int32_t>(refusal->offset);
        // Told the locale, the engine can say how figures are written there.
        Raise(kErrorSyntax, explainFigures_ ? std::move(refusal->message) : std::string(kSyntaxMessage));
    }
    const ScannedFigure& figure = std::get<ScannedFigure>(scanned);
    extraBytes_ += ContinuationBytes(rest.substr(0, figure.length));
    position_ += static_cast<std::int32_t>(figure.length);
    const std::string_view literal = figure.plain;
    double value = 0;
    // figure.plain holds only digits and at most one '.', the separators dropped or replaced, as
    // std::from_chars expects.
    const auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    // A "0.000…1" with hundreds of zeros underflows to 0; a 400-digit integer is an overflow.
    if (ec == std::errc::result_out_of_range) {
        if (HasIntegerDigits(literal)) Raise(kErrorOverflow, kOverflowMessage);
        value = 0;  // below the smallest double: as good as zero
    } else if (ec != std::errc() || end != literal.data() + literal.size()) {
        Raise(kErrorSyntax, kSyntaxMessage);
    }
    // MatchOperator does not skip blanks, so without this "2 +3" would find no operator after the
    // 2.
    SkipBlanks();
    return Checked(value);
}

// ---- Arithmetic ----

double clsExpressionParser::Checked(double result) const {
    // NaN becomes invalid argument (5) and ±infinity overflow (6): 1e308+1e308 raises 6.
    if (std::isnan(result)) Raise(kErrorInvalidArgument, kInvalidArgumentMessage);
    if (std::isinf(result)) Raise(kErrorOverflow, kOverflowMessage);
    return result;
}

double clsExpressionParser::Power(double base, double exponent) const {
    const double result = std::pow(base, exponent);
    if (std::isnan(result)) Raise(kErrorInvalidArgument, kInvalidArgumentMessage);  // (-8)^(1/3)
    if (std::isinf(result)) {
        if (base == 0) Raise(kErrorDivisionByZero, kDivisionByZeroMessage);  // 0^-1 is 1/0
        Raise(kErrorOverflow, kOverflowMessage);
    }
    return result;
}

std::int32_t clsExpressionParser::ModOperand(double value) const {
    // Operands round half to even: 7.5 MOD 2 is 8 MOD 2 = 0, and 6.5 MOD 4 is 6 MOD 4 = 2.
    const double rounded = RoundHalfEven(value);
    // Written as a negation so a NaN also fails; 3e9 MOD 7 overflows here.
    if (!(rounded >= INT32_MIN && rounded <= INT32_MAX)) Raise(kErrorOverflow, kOverflowMessage);
    return static_cast<std::int32_t>(rounded);
}

double clsExpressionParser::Remainder(double left, double right) const {
    // The result takes the dividend's sign, as % truncates toward zero: -7 MOD 3 is -1, 7 MOD -3
    // is 1.
    const std::int64_t dividend = ModOperand(left);
    const std::int64_t divisor = ModOperand(right);
    if (divisor == 0) Raise(kErrorDivisionByZero, kDivisionByZeroMessage);
    // 64 bits: INT32_MIN MOD -1 is 0, not a trap.
    return static_cast<double>(dividend % divisor);
}

double clsExpressionParser::NaturalLog(double x) const {
    // Zero and negatives are refused before std::log could give -infinity or NaN.
    if (!(x > 0)) Raise(kErrorInvalidArgument, kInvalidArgumentMessage);
    return std::log(x);
}

double clsExpressionParser::Angle(double x) const {
    // Only SIN, COS and TAN use this: in degree mode SIN(30) receives about 0.5236.
    return angleMode_ == AngleUnit::Degrees ? Checked(x * kRadiansPerDegree) : x;
}

// ---- Functions and constants ----

bool clsExpressionParser::TestBuiltin(std::string_view name, bool& baseOverflow) {
    // Any name containing LOG sets logBase_ to the rounded number read from its fourth character
    // on: LOG2 sets 2, a bare LOG sets 0.
    baseOverflow = false;
    std::string s = TrimmedUpper(name);
    if (s.find("LOG") != std::string::npos) {
        // The read starts after three characters wherever LOG stands: BLOG and CATALOG read 0,
        // become LOG0 and test true.
        const double read = s.size() > 3 ? ReadLeadingNumber(std::string_view(s).substr(3)) : 0.0;
        const double base = RoundHalfEven(read);
        // A base outside int16_t, as in LOG40000, is flagged and logBase_ keeps its old value.
        if (!(base >= INT16_MIN && base <= INT16_MAX)) {
            baseOverflow = true;
            return false;
        }
        logBase_ = static_cast<std::int16_t>(base);
        // The rebuilt name makes LOG2X compare as LOG2 and pass; CallBuiltinFunction tells them
        // apart by the untouched text.
        s = "LOG" + std::to_string(logBase_);
    }
    return s == "LOG" + std::to_string(logBase_) || s == "SQR" || s == "ABS" || s == "TAN" || s == "COS" ||
           s == "SIN" || s == "LOG";
}

bool clsExpressionParser::IsBuiltinFunction(std::string_view name) {
    bool baseOverflow = false;
    const bool builtin = TestBuiltin(name, baseOverflow);
    return builtin || baseOverflow;  // a LOG name with a huge base is still reserved
}

double clsExpressionParser::CallBuiltinFunction(std::string_view name, double x) {
    bool baseOverflow = false;
    const bool builtin = TestBuiltin(name, baseOverflow);
    if (baseOverflow) Raise(kErrorOverflow, kOverflowMessage);
    // Matching again on the untouched upper-case name keeps LOG2X and BLOG from passing as
    // logarithms.
    const std::string s = TrimmedUpper(name);
    if (builtin) {
        if (s == "SIN") return Checked(std::sin(Angle(x)));
        if (s == "COS") return Checked(std::cos(Angle(x)));
        if (s == "TAN") return Checked(std::tan(Angle(x)));
        if (s == "ABS") return std::fabs(x);
        if (s == "LOG") return NaturalLog(x);
        if (s == "LOG" + std::to_string(logBase_)) {
            // LOG2(8) is 2.0794 / 0.6931 = 3; for LOG0 NaturalLog(0) raises invalid argument.
            const double numerator = NaturalLog(x);
            const double denominator = NaturalLog(logBase_);
            if (denominator == 0) Raise(kErrorDivisionByZero, kDivisionByZeroMessage);  // base 1
            return Checked(numerator / denominator);
        }
        if (s == "SQR") {
            if (x < 0) Raise(kErrorInvalidArgument, kInvalidArgumentMessage);
            return std::sqrt(x);
        }
    }
    // Not built in, or a LOG name that is no logarithm (BLOG, LOG2X): no such function.
    Raise(kErrorNoFunction, "Function " + std::string(name) + " Does not exist");
}

bool clsExpressionParser::ConstantExists(std::string_view name) const {
    // Keys are stored trimmed and upper-case; the case-blind map makes only the trim matter.
    return constants_.count(TrimmedUpper(name)) != 0;
}

std::optional<std::string> clsExpressionParser::AddConstant(std::string_view name, double value) {
    const std::string s = TrimmedUpper(name);
    // Each check returns the first refusal; nothing is stored unless name shape, novelty, reserved
    // words and the value all pass.
    if (s.empty()) return "常量名不能为空。";
    if (!IsLetter(s.front())) return "常量名必须以字母打头。";
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (!IsIdentChar(s[i])) return "无效常量名。";
    }
    if (ConstantExists(s)) return "常量已存在！";
    // A LOG name whose base is beyond a 16-bit number overflows while it is read, before any name check.
    bool baseOverflow = false;
    const bool builtin = TestBuiltin(s, baseOverflow);
    if (baseOverflow) return kOverflowMessage;
    // Any name containing LOG is reserved, e.g. LOG10 or CATALOG, as are SIN, COS, TAN, ABS and
    // SQR.
    if (builtin) return "该名称是保留字。";
    // No infinity or NaN may come out of the engine, so none may go in.
    if (!std::isfinite(value)) return "常量值无效。";
    constants_.emplace(s, value);
    return std::nullopt;
}

std::optional<EngineError> clsExpressionParser::RemoveConstant(std::string_view name) {
    const std::string s = TrimmedUpper(name);
    const auto constant = constants_.find(s);
    // Position 0: no text is being scanned.
    if (constant == constants_.end()) return EngineError{kErrorNoConstant, "常量名 " + s + " 不存在。", 0};
    constants_.erase(constant);
    return std::nullopt;
}

// ---- Errors ----

void clsExpressionParser::Raise(int code, std::string message) const {
    // position_ minus the continuation bytes stepped over gives the 1-based position in
    // characters.
    throw EngineError{code, std::move(message), position_ - extraBytes_};
}

}  // namespace vantrell
