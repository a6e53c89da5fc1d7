#!/usr/bin/env bash
# Started as people start it, without --storage: the window, a headless run and the terminal
# commands keep their files in the user's data folder ($XDG_DATA_HOME/Kestrilune, else
# ~/.local/share/Kestrilune), read settings.json from there only, and leave the current folder
# alone.
set -u
bin="$1"
close_window="$2"
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; kill $app 2>/dev/null; rm -rf "$work"' EXIT
xvfb=""; app=""
failed=0
fail() { echo "FAIL [$case]: $*"; failed=1; }

# A current folder that holds a settings.json and a Calendar.dat that must both be ignored.
cwd="$work/cwd"; mkdir -p "$cwd"
echo '{"language": "my", "calendar": "tables"}' >"$cwd/settings.json"
echo 'not a saved state' >"$cwd/Calendar.dat"
listing() { (cd "$cwd" && find . -printf '%p %s %T@\n' | sort | sha1sum); }
cwd_before=$(listing)
untouched() { [[ $(listing) == "$cwd_before" ]] || fail "the current folder changed"; }
# Runs the calendar from the current folder with a fresh home; extra env as NAME=VALUE words.
in_home() { local home="$1"; shift; (cd "$cwd" && env -u XDG_DATA_HOME HOME="$home" "$@"); }

case=headless
home="$work/h1"; mkdir -p "$home"
printf 'frame 3\nkey Escape\nframe 2\n' >"$work/back.txt"
in_home "$home" timeout 20 "$bin" --headless --today 2026-12-25 --script "$work/back.txt" >"$work/out" 2>&1 \
  || fail "exit $?: $(head -c 300 "$work/out")"
[[ -s "$work/out" ]] && fail "said: $(head -c 300 "$work/out")"
[[ -f "$home/.local/share/Kestrilune/Calendar.dat" ]] || fail "no Calendar.dat in ~/.local/share/Kestrilune"
untouched

case=xdg_data_home
home="$work/h2"; mkdir -p "$home"
in_home "$home" XDG_DATA_HOME="$work/data" timeout 20 "$bin" --headless --today 2026-12-25 --script "$work/back.txt" \
  >"$work/out" 2>&1 || fail "exit $?: $(head -c 300 "$work/out")"
[[ -f "$work/data/Kestrilune/Calendar.dat" ]] || fail "no Calendar.dat in \$XDG_DATA_HOME/Kestrilune"
[[ -e "$home/.local" ]] && fail "wrote into ~/.local although XDG_DATA_HOME is set"
untouched

case=terminal_commands
# settings.json of the data folder is honoured by every command: Burmese and the computed calendar.
home="$work/h3"; mkdir -p "$home/.local/share/Kestrilune"
echo '{"language": "my", "calendar": "computed"}' >"$home/.local/share/Kestrilune/settings.json"
for cmd in "month 2016-05" "day 2016-05-21" "ics 2016"; do
  # shellcheck disable=SC2086
  out=$(in_home "$home" NO_COLOR=1 timeout 20 "$bin" $cmd 2>&1) || fail "$cmd: exit $?: ${out:0:300}"
  grep -q $'\xe1\x80' <<<"$out" || fail "$cmd: not in Burmese, settings.json of the data folder unread"
done
# The current folder's settings.json ("tables") is not read: the computed calendar reaches 1900.
out=$(in_home "$work/h4" timeout 20 "$bin" month 1900-01 2>&1) || fail "month 1900-01 with the current folder's settings: ${out:0:300}"
grep -q $'\xe1\x80' <<<"$out" && fail "the current folder's settings.json was read"
untouched

case=window
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  home="$work/h5"; mkdir -p "$home"
  display=":$((100 + RANDOM % 800))"
  Xvfb "$display" -screen 0 1260x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  export DISPLAY="$display"
  for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
  (cd "$cwd" && exec env -u XDG_DATA_HOME HOME="$home" KESTRILUNE_TRACE=1 "$bin" --today 2026-12-25) 2>"$work/app.log" &
  app=$!
  for _ in $(seq 300); do grep -q "first frame presented" "$work/app.log" && break; sleep 0.1; done
  grep -q "first frame presented" "$work/app.log" || fail "no first frame: $(head -c 300 "$work/app.log")"
  sleep 0.3
  xdotool key Escape
  for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
  kill -0 $app 2>/dev/null && fail "Escape did not quit"
  wait $app || fail "the window exited non-zero: $(head -c 300 "$work/app.log")"
  app=""
  grep -qE "could not|ignoring|damaged|aside" "$work/app.log" && fail "said: $(head -c 300 "$work/app.log")"
  [[ -f "$home/.local/share/Kestrilune/Calendar.dat" ]] || fail "no Calendar.dat in ~/.local/share/Kestrilune"
  untouched

  # Closed by closing it: the window's close is the back key's exit. A state saved while
  # February 2027 was shown (the chooser's OK) goes back to today's month, as after the back key.
  case="window closed"
  printf '%s\n' "frame 2" "key Right" "frame 30" "key Right" "frame 30" "press 1220 697" "frame" "release 1220 697" \
    "frame 25" "press 1100 270" "frame" "release 1100 270" "frame 25" "press 1150 545" "frame" "release 1150 545" \
    "frame 2" >"$work/ok.txt"
  (cd "$cwd" && env -u XDG_DATA_HOME HOME="$home" "$bin" --today 2026-12-25 --script "$work/ok.txt") || fail "the chooser's run"
  shown() { python3 -c 'import json,sys; s=json.load(open(sys.argv[1]))["shared"]; print(s["year"], s["month"])' "$1"; }
  [[ $(shown "$home/.local/share/Kestrilune/Calendar.dat") == "2027 2" ]] || fail "OK saved no February"
  (cd "$cwd" && exec env -u XDG_DATA_HOME HOME="$home" KESTRILUNE_TRACE=1 "$bin" --today 2026-12-25) 2>"$work/app.log" &
  app=$!
  for _ in $(seq 300); do grep -q "first frame presented" "$work/app.log" && break; sleep 0.1; done
  win=$(xdotool search --name Kestrilune 2>/dev/null | head -1)
  [[ -n "$win" ]] || fail "no window to close"
  "$close_window" "$win" || fail "could not ask the window to close"
  for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
  kill -0 $app 2>/dev/null && fail "closing the window did not end it"
  wait $app || fail "the closed window exited non-zero: $(head -c 300 "$work/app.log")"
  app=""
  [[ $(shown "$home/.local/share/Kestrilune/Calendar.dat") == "2026 12" ]] || fail "the close did not save today's month"
  untouched
else
  echo "SKIP [window]: Xvfb or xdotool missing"
fi

[[ $failed -eq 0 ]] && echo "default folder: all passed"
exit $failed
