#!/usr/bin/env bash
# ./run.sh          installs what is missing, builds and starts the calendar
# ./run.sh test     installs what is missing, builds and runs every test, then again under
#                   AddressSanitizer and UndefinedBehaviorSanitizer, then the page's tests in
#                   headless Chromium
# ./run.sh web      builds the page and serves it on http://127.0.0.1:8080/
# Further arguments after "start" are passed to the calendar, e.g. ./run.sh start --headless;
# ./run.sh month|day|ics|find|days ARGS... builds and runs that terminal command.
set -euo pipefail
cd "$(dirname "$0")"

mode="${1:-start}"
[[ $# -gt 0 ]] && shift

case "$mode" in
  test | web) ./scripts/setup.sh "$mode" ;;
  *) ./scripts/setup.sh window ;;
esac
# The terminal commands are the calendar's own: build it and hand them on.
case "$mode" in
  month | day | ics | find | days)
    set -- "$mode" "$@"
    mode=start
    ;;
esac
jobs=$(nproc 2>/dev/null || echo 2)

case "$mode" in
  start)
    cmake --preset release >/dev/null
    # The build's progress goes to stderr, so that "./run.sh ics 2026 > 2026.ics" holds the file only.
    cmake --build --preset release -j "$jobs" --target kestrilune >&2
    exec ./build/release/kestrilune "$@"
    ;;
  test)
    status=0
    # No include runs up the floors of src/ (nor SDL outside the platform).
    ./scripts/check_layers.sh || status=1
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs"
    ctest --preset release -j "$jobs" || status=1

    # The same suite again with AddressSanitizer and UndefinedBehaviorSanitizer.
    cmake --preset sanitize >/dev/null
    cmake --build --preset sanitize -j "$jobs"
    export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    # The release pass runs the full random-gesture sequence; here a fifth of it reaches the
    # same code in a fifth of the time of an unoptimised sanitizer build.
    KESTRILUNE_EVENTS=20000 ctest --preset sanitize -j "$jobs" || status=1

    # The page in headless Chromium, against the release program's dumps.
    NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
    NODE_PATH=/usr/share/nodejs cmake --build --preset web -j "$jobs"
    node --test tests/web/ || status=1
    exit "$status"
    ;;
  web)
    NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
    NODE_PATH=/usr/share/nodejs cmake --build --preset web -j "$jobs"
    echo "Kestrilune: http://127.0.0.1:8080/"
    exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build/web/site
    ;;
  *)
    echo "usage: ./run.sh [start [calendar options...] | month|day|ics|find|days [arguments...] | test | web]" >&2
    exit 2
    ;;
esac
