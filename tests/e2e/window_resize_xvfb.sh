#!/usr/bin/env bash
# The real window under Xvfb follows its size: made upright, a drag over the upright grid steps
# the month; back to landscape, a drag over the landscape grid steps it again; the dump at the
# end says the view is landscape at the window's size.
set -u
bin="$1"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "Xvfb or xdotool missing"; exit 1; }
work=$(mktemp -d)
display=":$((100 + RANDOM % 800))"
Xvfb "$display" -screen 0 1400x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; kill $app 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
fail() { echo "FAIL: $*"; exit 1; }

KESTRILUNE_TRACE=1 "$bin" --size 1260x720 --today 2016-04-13 --storage "$work/st" --dump "$work/d.json" 2>"$work/app.log" &
app=$!
win=$(xdotool search --sync --onlyvisible --name Kestrilune 2>/dev/null | head -1)
[[ -n "$win" ]] || fail "no window"
for _ in $(seq 300); do grep -q "first frame presented" "$work/app.log" && break; sleep 0.1; done
grep -q "first frame presented" "$work/app.log" || fail "no first frame"
xdotool windowmove "$win" 0 0
drag() {  # x0 y0 x1 y1, each step held for several frames
  xdotool mousemove "$1" "$2" mousedown 1
  sleep 0.3
  for i in 1 2 3 4; do xdotool mousemove $(( $1 + ($3 - $1) * i / 4 )) $(( $2 + ($4 - $2) * i / 4 )); sleep 0.2; done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.4
}
# Upright: the grid spans the width from y 138 down; at this height a landscape letterbox
# would put the canvas's header at y 300, where no drag starts.
xdotool windowsize "$win" 420 800
sleep 1
drag 300 300 120 300
# Landscape again: the grid lies where the canvas puts it.
xdotool windowsize "$win" 1260 720
sleep 1
drag 700 400 500 400
xdotool key BackSpace
for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && fail "Backspace did not quit"
wait $app || fail "the window run exited non-zero"
python3 - "$work/d.json" <<'PY' || fail "state after the resizes"
import json, sys
d = json.load(open(sys.argv[1]))
shown = {e["id"]: e for e in d["elements"]}
assert shown["M_EM"]["frame"] == 6, "both drags should have stepped the month (April to June), not %s" % shown["M_EM"]["frame"]
v = d["view"]
assert v["layout"] == "landscape" and (v["width"], v["height"]) == (1260, 720), (v["layout"], v["width"], v["height"])
PY

# On an upright display the window opens upright, the display's shape, without --size.
kill $xvfb 2>/dev/null
wait $xvfb 2>/dev/null
Xvfb "$display" -screen 0 390x844x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
KESTRILUNE_TRACE=1 "$bin" --today 2016-04-13 --storage "$work/st2" --dump "$work/d2.json" 2>"$work/app2.log" &
app=$!
for _ in $(seq 300); do grep -q "first frame presented" "$work/app2.log" && break; sleep 0.1; done
grep -q "first frame presented" "$work/app2.log" || fail "no first frame on the upright display"
xdotool key BackSpace
for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
wait $app || fail "the upright window run exited non-zero"
python3 - "$work/d2.json" <<'PY' || fail "the window on an upright display"
import json, sys
v = json.load(open(sys.argv[1]))["view"]
assert v["layout"] == "portrait" and v["height"] > v["width"] >= 300, (v["layout"], v["width"], v["height"])
PY
echo "window resize under Xvfb: all passed"
