// The subcommands of vantrell-cli; each returns the process exit status.
#pragma once

#include <string>
#include <vector>

namespace vantrell::cli {

int RunConvert(const std::vector<std::string>& args);
int RunEval(const std::vector<std::string>& args);
int RunWords(const std::vector<std::string>& args);
int RunLunar(const std::vector<std::string>& args);
int RunDaytime(const std::vector<std::string>& args);
int RunFinance(const std::vector<std::string>& args);
int RunSolve(const std::vector<std::string>& args);

}  // namespace vantrell::cli
