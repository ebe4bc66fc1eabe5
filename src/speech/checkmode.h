// What a voice check reads of each tape row.
#pragma once

namespace vantrell {

enum class CheckMode { WholeRows = 1, Expressions = 2, Results = 3 };

}  // namespace vantrell
