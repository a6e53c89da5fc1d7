#!/usr/bin/env bash
# ./run.sh          installs what is missing, builds and starts the calendar
# ./run.sh test     installs what is missing, builds and runs every test
# Further arguments after "start" are passed to the calendar, e.g. ./run.sh start --headless
set -euo pipefail
cd "$(dirname "$0")"

mode="${1:-start}"
[[ $# -gt 0 ]] && shift

./scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

case "$mode" in
  start)
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs" --target kestrilune
    exec ./build/release/kestrilune "$@"
    ;;
  test)
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs"
    ctest --preset release -j "$jobs"
    ;;
  *)
    echo "usage: ./run.sh [start [calendar options...] | test]" >&2
    exit 2
    ;;
esac
