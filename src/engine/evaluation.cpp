/*
 * Wraps two engine calls so that a failure reaches the user as a message box from the calling
 * window's dialogs: an evaluation error's message with a critical icon, or a constant's refusal
 * with no icon and an empty title. The caller learns only the value or whether it was stored.
 */
#include "engine/evaluation.h"

#include <string>
#include <variant>

namespace vantrell {

std::optional<double> EvaluateOrTell(clsExpressionParser& parser, std::string_view text,
                                     platform::Dialogs& dialogs) {
    auto result = parser.Evaluate(text);
    if (const double* value = std::get_if<double>(&result)) return *value;
    dialogs.Message(std::get<EngineError>(result).message, "提示！", platform::MessageIcon::Critical,
                    platform::MessageButtons::Ok);
    return std::nullopt;
}

bool AddConstantOrTell(clsExpressionParser& parser, std::string_view name, double value,
                       platform::Dialogs& dialogs) {
    const std::optional<std::string> refusal = parser.AddConstant(name, value);
    if (!refusal) return true;
    dialogs.Message(*refusal, "", platform::MessageIcon::None, platform::MessageButtons::Ok);
    return false;
}

}  // namespace vantrell
