#!/usr/bin/env bash
# Sets up, builds and runs every test: the layer and format checks, the Debian
# package's install-and-start test, a short fuzz run of each fuzz target, then the unit, window and sound tests (ctest's summary
# closes the output).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh -DVANTRELL_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
# The house's lines: no include across a layer, every source formatted.
/usr/bin/python3 scripts/check_layers.py build
git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'fuzz/*.cpp' |
    xargs clang-format --dry-run --Werror
# The Debian package: built, installed with apt, started under Xvfb, removed.
bash scripts/package_test.sh build
bash scripts/fuzz.sh --brief
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
