#!/usr/bin/env bash
# The real window under Xvfb: a mouse drag changes the month, Backspace saves and quits, and
# the next start shows the month of the exit.
set -u
bin="$1"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 1; }
work=$(mktemp -d)
display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1260x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; kill $app 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
fail() { echo "FAIL: $*"; exit 1; }

KESTRILUNE_TRACE=1 "$bin" --fullscreen --today 2016-04-13 --storage "$work/st" --dump "$work/d.json" \
  2>"$work/app.log" &
app=$!
xdotool search --sync --onlyvisible --name Kestrilune >/dev/null 2>&1 || fail "no window"
# Events sent before the first frame would all be handled before one update; wait for it.
for _ in $(seq 300); do grep -q "first frame presented" "$work/app.log" && break; sleep 0.1; done
grep -q "first frame presented" "$work/app.log" || fail "no first frame"
sleep 0.3
# Drag 200 logical pixels to the left over the grid: the next month. Each step is held for
# several frames, so that even a slow build sees the press, the moves and the release apart.
xdotool mousemove 700 400 mousedown 1
sleep 0.3
for x in 650 600 550 500; do xdotool mousemove "$x" 400; sleep 0.2; done
sleep 0.3
xdotool mouseup 1
sleep 0.3
xdotool key BackSpace
for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && fail "Backspace did not quit"
wait $app || fail "the window run exited non-zero"

python3 - "$work/d.json" "$work/st/Calendar.dat" <<'PY' || fail "state after the window run"
import json, sys
d = json.load(open(sys.argv[1]))
saved = json.load(open(sys.argv[2]))
shown = {e["id"]: e for e in d["elements"]}
assert d["quit"] is True
assert shown["M_EM"]["frame"] == 5, "the drag should have shown May, not %s" % shown["M_EM"]["frame"]
assert saved["shared"]["year"] == 2016 and saved["shared"]["month"] == 4 and saved["shared"]["change"] == 1
PY

# The next start, on a later day, shows the month of the exit.
"$bin" --headless --today 2016-07-01 --storage "$work/st" --dump "$work/d2.json" || fail "restart"
python3 - "$work/d2.json" <<'PY' || fail "restart shows the month of the exit"
import json, sys
d = json.load(open(sys.argv[1]))
shown = {e["id"]: e for e in d["elements"]}
assert d["shared"]["month"] == 4 and shown["M_EM"]["frame"] == 4 and shown["M_EY"]["frame"] == 102
PY
echo "window under Xvfb: all passed"
