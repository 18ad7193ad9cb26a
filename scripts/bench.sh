#!/usr/bin/env bash
# Builds the benchmark in Release and prints its table: every speed figure
# (device jobs on each link with both timing sets, jobs through the main
# window with its thread's CPU, the window's longest pause, start-up,
# memory, a search of 200 devices) beside its floor, the
# ratio and the target. Arguments go to the benchmark (--quick, --only ...).
# Everything runs on this machine: the test devices listen on loopback only.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build build-bench -j"$(nproc)" --target ledproc_bench >/dev/null
QT_QPA_PLATFORM=offscreen build-bench/tests/ledproc_bench "$@" 2>/dev/null
