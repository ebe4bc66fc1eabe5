#!/usr/bin/env bash
# Sets up, builds and runs every test: unit and window tests, then a short fuzz run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh -DVANTRELL_WERROR=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
if [ -x scripts/fuzz.sh ]; then
    bash scripts/fuzz.sh --brief
fi
