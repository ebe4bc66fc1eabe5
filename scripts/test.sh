#!/usr/bin/env bash
# Sets up, builds and runs every test: a short fuzz run of each fuzz target,
# then the unit, window and sound tests (ctest's summary closes the output).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh -DVANTRELL_WERROR=ON
bash scripts/fuzz.sh --brief
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
