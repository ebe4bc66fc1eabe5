#!/usr/bin/env bash
# Configures and builds into build/: everything (the program, the command line
# and the tests), or with --program first only what starting the program needs.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=()
if [[ ${1:-} == --program ]]; then
    shift
    targets=(--target vantrell vantrell_windows_module vantrell_sound_module vantrell-cli vantrell_voice vantrell_help)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build --parallel "$(nproc)" "${targets[@]}"
