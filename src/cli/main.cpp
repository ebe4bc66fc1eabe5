// vantrell-cli: the calculator's core for scripts.
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: vantrell-cli eval [--radians] [--const NAME=VALUE]... [--tape [--csv] [--decimals N]] "
           "[EXPR...]\n"
           "       vantrell-cli words (--cn | --en | --speak) [AMOUNT...]\n"
           "       vantrell-cli convert [--category CAT] [--] VALUE FROM [TO]\n"
           "       vantrell-cli lunar [YYYY-MM-DD...]\n"
           "       vantrell-cli daytime [--timeout SECONDS] [--set] [HOST[:PORT]]\n"
           "       vantrell-cli finance FUNC [--] ARGS...\n"
           "       vantrell-cli solve [--] NUMBERS...\n"
           "       vantrell-cli (--help | --version)\n";
}

}  // namespace

// Dispatches on the first argument and passes the rest to the chosen subcommand, whose return
// value becomes the exit status.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // No subcommand at all is a usage error: usage goes to stderr with status 2, as for an unknown
    // command at the end.
    if (args.empty()) {
        PrintUsage(std::cerr);
        return 2;
    }
    // Copied, not referenced, because the erase below shifts the vector and a reference to the
    // first element would then see the next argument.
    const std::string command = args.front();
    args.erase(args.begin());
    if (command == "eval") return vantrell::cli::RunEval(args);
    if (command == "words") return vantrell::cli::RunWords(args);
    if (command == "convert") return vantrell::cli::RunConvert(args);
    if (command == "lunar") return vantrell::cli::RunLunar(args);
    if (command == "daytime") return vantrell::cli::RunDaytime(args);
    if (command == "finance") return vantrell::cli::RunFinance(args);
    if (command == "solve") return vantrell::cli::RunSolve(args);
    // Only this top level accepts -h; finance, lunar, solve and words check for --help alone.
    if (command == "--help" || command == "-h") {
        PrintUsage(std::cout);
        return 0;
    }
    if (command == "--version") {
        std::cout << "vantrell-cli " << VANTRELL_VERSION << '\n';
        return 0;
    }
    PrintUsage(std::cerr);
    return 2;
}
