#!/usr/bin/env bash
# Sets up, builds what it starts (the program, its windows and sound modules,
# the command line, the voice library and the help) and starts the calculator.
# The test command builds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh --program
exec ./build/vantrell "$@"
