#!/usr/bin/env bash
# Builds the game and plays it: in a window when a display is present, headless otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
# clang: the routines need a compiler whose coroutines keep temporaries right.
export CC=clang CXX=clang++
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQMH_TESTS=OFF -DQMH_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec ./build/qmh --assets assets "$@"
