#!/usr/bin/env bash
# The command line as a user meets it: a headless run with dump and screenshot, and the
# errors of bad options and bad script lines.
set -u
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --headless --today 2016-04-13 --storage "$work/st" --screenshot "$work/shot.png" --dump "$work/d.json" \
  || fail "headless run exited $?"
[[ -s "$work/shot.png" ]] || fail "no screenshot"
[[ -f "$work/st/Calendar.dat" ]] || fail "no Calendar.dat after the first start"
python3 - "$work/d.json" <<'PY' || fail "dump content"
import json, sys
d = json.load(open(sys.argv[1]))
assert d["quit"] is False
assert d["shared"]["year"] == 2016 and d["shared"]["month"] == 4
ids = {e["id"] for e in d["elements"]}
for i in range(1, 38):
    for k in ("CF", "CC", "ED", "MD", "MH", "MG"):
        assert f"{k}{i}" in ids, f"{k}{i}"
assert [t["text"] for t in d["texts"]] == ["13-April-2016", "Kestrilune"], d["texts"]
png = open(sys.argv[1].replace("d.json", "shot.png"), "rb").read(32)
assert png[:8] == b"\x89PNG\r\n\x1a\n"
assert int.from_bytes(png[16:20], "big") == 1260 and int.from_bytes(png[20:24], "big") == 720
PY

# Bad options and script lines: exit 2 and one line naming the fault.
out=$("$bin" --frames abc 2>&1); rc=$?
[[ $rc -eq 2 ]] || fail "bad option exited $rc"
[[ $(printf '%s\n' "$out" | wc -l) -eq 1 ]] || fail "bad option printed more than one line: $out"
out=$("$bin" --today 2015-02-29 2>&1); rc=$?
[[ $rc -eq 2 && "$out" == *"--today"* ]] || fail "bad date: $rc $out"
for args in "--calendar lunar" "month 2016-04 --calendar lunar" "--lang fr" "ics 2016 --lang fr"; do
  out=$("$bin" $args 2>&1); rc=$?
  [[ $rc -eq 2 && $(printf '%s\n' "$out" | wc -l) -eq 1 && "$out" == *"${args##* }"* ]] || fail "bad choice $args: $rc $out"
done
printf 'frame\npress 10\n' > "$work/bad.txt"
out=$("$bin" --script "$work/bad.txt" --storage "$work/st" 2>&1); rc=$?
[[ $rc -eq 2 && "$out" == *"line 2"* ]] || fail "bad script line: $rc $out"
[[ $(printf '%s\n' "$out" | wc -l) -eq 1 ]] || fail "bad script printed more than one line"
"$bin" --help | grep -q -- "--script" || fail "--help"
"$bin" --version | grep -q "Kestrilune" || fail "--version"

# A scenario that swipes and leaves with the back key saves the month of the exit.
printf 'frame\npress 600 400\nmove 400 400\nframe\nkey Backspace\nframe\n' > "$work/swipe.txt"
"$bin" --script "$work/swipe.txt" --today 2016-04-13 --storage "$work/st2" --dump "$work/d2.json" || fail "swipe script"
python3 - "$work/d2.json" "$work/st2/Calendar.dat" <<'PY' || fail "swipe and back key"
import json, sys
d = json.load(open(sys.argv[1]))
saved = json.load(open(sys.argv[2]))
assert d["quit"] is True
shown = {e["id"]: e for e in d["elements"]}
assert shown["M_EM"]["frame"] == 5, "the swipe showed May"
assert saved["shared"]["month"] == 4 and saved["shared"]["change"] == 1
PY
# "day" as typed: the lines of the day card, and one line with exit 2 for a date it cannot show.
out=$("$bin" day 2026-12-24 --today 2026-12-24 2>&1) || fail "day exited $?"
[[ $(printf '%s\n' "$out" | head -2) == $'Thursday, 24 December 2026\nME 1388 Nadaw full moon' ]] || fail "day: $out"
out=$("$bin" day 2026-12-32 2>&1); rc=$?
[[ $rc -eq 2 && $(printf '%s\n' "$out" | wc -l) -eq 1 ]] || fail "bad day: $rc $out"
# Without an argument month, day and ics take the clock's month, day and year.
out=$("$bin" --today 2026-03-02 month 2>&1) || fail "month exited $?"
[[ $(printf '%s\n' "$out" | head -1) == *"March 2026" ]] || fail "month: $out"
out=$("$bin" --today 2026-03-02 day 2>&1) || fail "day exited $?"
[[ $(printf '%s\n' "$out" | head -1) == "Monday, 2 March 2026" ]] || fail "day: $out"
out=$("$bin" --today 2026-03-02 ics 2>&1) || fail "ics exited $?"
[[ "$out" == *"X-WR-CALNAME:Kestrilune 2026"* ]] || fail "ics: $out"
# find as typed: the date first; a date that does not exist exits 1 with one line.
out=$("$bin" find "ME 1388 Thadingyut full moon" 2>&1) || fail "find exited $?"
[[ $(printf '%s\n' "$out" | head -1) == "2026-10-26" ]] || fail "find: $out"
out=$("$bin" find "ME 1387 Tagu 30" 2>&1); rc=$?
[[ $rc -eq 1 && $(printf '%s\n' "$out" | wc -l) -eq 1 ]] || fail "find of a missing date: $rc $out"
echo "command line: all passed"
