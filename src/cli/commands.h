// The subcommands of vantrell-cli; each returns the process exit status.
#pragma once

#include <string>
#include <vector>

namespace vantrell::cli {

int RunEval(const std::vector<std::string>& args);
int RunWords(const std::vector<std::string>& args);
int RunSolve(const std::vector<std::string>& args);

}  // namespace vantrell::cli
