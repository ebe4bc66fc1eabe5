// How a window tells the user about the engine's errors and refusals: through
// its own dialogs, so each box is centred on the window that asked.
#pragma once

#include <optional>
#include <string_view>

#include "engine/expressionparser.h"
#include "platform/dialogs.h"

namespace vantrell {

// The value, or nothing after the error has been shown in a box titled "提示！".
std::optional<double> EvaluateOrTell(clsExpressionParser& parser, std::string_view text,
                                     platform::Dialogs& dialogs);

// Whether the constant was stored; a refusal is shown under the program's title.
bool AddConstantOrTell(clsExpressionParser& parser, std::string_view name, double value,
                       platform::Dialogs& dialogs);

}  // namespace vantrell
