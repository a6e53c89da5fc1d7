#!/usr/bin/env bash
# Builds the bench preset and prints every figure with its goal: the logic benchmarks, the
# headless draw against a bare SDL loop and the drawn frames of a month change, a drag and a
# menu slide (scale 1 and 3), the start-up steps, then the whole-process start-up and peak
# memory in both languages, idle CPU and wake-ups and input-to-present latency of the window
# under an Xvfb of its own; last the page's first frame and drag frame when it is built.
#   bench/run.sh [--runs N] [--idle-seconds S]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=15
idle=10
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --idle-seconds) idle="$2"; shift 2 ;;
    *) echo "usage: bench/run.sh [--runs N] [--idle-seconds S]" >&2; exit 2 ;;
  esac
done

cmake --preset bench >/dev/null
cmake --build build/bench -j"$(nproc)" >/dev/null
b=build/bench
out=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$out"
}
trap cleanup EXIT

echo "== logic (bench_logic)"
"$b/bench/bench_logic" | tee "$out/logic.txt"
echo
echo "== headless draw of an idle frame (bench_draw)"
"$b/bench/bench_draw" | tee "$out/draw.txt"
echo
echo "== start-up steps in-process (bench_startup)"
"$b/bench/bench_startup" --benchmark_report_aggregates_only=true | tee "$out/startup.txt"
echo

# A display of our own, on a free number, sized so that both windows open at 1260 x 720 (the
# canvas at scale 1: each takes at most 92 % of the display).
Xvfb -displayfd 3 -screen 0 1370x783x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$out/display" ] && break; sleep 0.05; done
if [ ! -s "$out/display" ]; then echo "Xvfb did not start:" >&2; cat "$out/xvfb.log" >&2; exit 1; fi
display=":$(head -n1 "$out/display")"

echo "== whole process under Xvfb $display (bench_process)"
DISPLAY="$display" "$b/bench/bench_process" --app "$b/kestrilune" --baseline "$b/bench/baseline_window" \
  --shim "$b/bench/libfirst_present_exit.so" --runs "$runs" --idle-seconds "$idle" --xserver-pid "$xvfb_pid" \
  | tee "$out/process.txt"

# The page, when its build is there (cmake --preset web; cmake --build --preset web).
if [ -f build/web/site/kestrilune.wasm ] && [ -d tests/web/node_modules/puppeteer-core ]; then
  for scale in 3 1; do
    echo
    echo "== the page's first frame at ${scale}x (bench/web/first_frame.js)"
    node bench/web/first_frame.js --runs "$runs" --scale "$scale" | tee "$out/web-first-$scale.txt"
  done
  echo
  echo "== the page's drag frame at 3x (bench/web/drag_frame.js)"
  node bench/web/drag_frame.js --runs 5 --scale 3 | tee "$out/web-drag.txt"
else
  echo "(no web build or no tests/web/node_modules: the page's figures skipped)"
fi

echo
echo "== goals"
grep -h '^GOAL' "$out/logic.txt" "$out/draw.txt" | sed 's/^GOAL /  /'
awk '/start-up|peak RSS/ && /MET|MISSED/ { sub(/^/, "  ") ; print }' "$out/process.txt"
grep -h '^idle CPU of the app\|^idle wake-ups\|^input to present' "$out/process.txt" | sed 's/^/  /'
for f in "$out"/web-first-3.txt "$out"/web-first-1.txt "$out"/web-drag.txt; do
  if [ -f "$f" ]; then grep -h '^goal' "$f" | sed "s/^/  page: /"; fi
done
