#!/usr/bin/env bash
# The real executable against what a hostile or unlucky storage folder, a full disk and bad
# input hold: nothing hangs, nothing outside the folder is written, nothing that could not be
# kept is replaced, every failure is one bounded line and an honest exit code.
# Usage: storage_and_exits.sh path/to/kestrilune [race rounds, default 300]
set -u
bin="$1"
rounds="${2:-300}"
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL [$case]: $*"; failed=1; }
today=(--today 2016-04-13)
back=$'frame\nkey Backspace\nframe\n'

# Runs the calendar bounded in time; sets rc, out (stderr) and lines.
run() {
  out=$(timeout 20 "$bin" "$@" 2>&1 >/dev/null); rc=$?
  lines=$(printf '%s' "$out" | grep -c '')
  [[ $rc -ne 124 ]] || fail "hung: $*"
}
script() { printf '%s' "$2" >"$1"; }
# Root reads and writes anything: permission cases run as nobody, where the system allows it.
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
can_drop() { command -v setpriv >/dev/null && id nobody >/dev/null 2>&1 && "${as_nobody[@]}" test -x "$bin"; }
loads() {  # the folder's Calendar.dat restores without a word
  local o
  o=$(timeout 20 "$bin" --headless "${today[@]}" --storage "$1" 2>&1)
  [[ -z "$o" ]] || fail "Calendar.dat does not load: $o"
}
fresh_state() {  # a first start's Calendar.dat in folder $1
  mkdir -p "$1" && timeout 20 "$bin" --headless "${today[@]}" --storage "$1"
}
edit_state() {  # python expression over d, the document of $1
  python3 - "$1" "$2" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
el = {e["id"]: e for e in d["elements"]}
exec(sys.argv[2])
open(sys.argv[1], "w").write(json.dumps(d))
PY
}

case_pipe_as_temporary_file() {
  local st="$work/$case"; mkdir -p "$st"; mkfifo "$st/.Calendar.dat.tmp"
  script "$work/$case.txt" "$back"
  run --script "$work/$case.txt" "${today[@]}" --storage "$st"
  [[ $rc -eq 0 && -f "$st/Calendar.dat" && ! -e "$st/.Calendar.dat.tmp" ]] || fail "rc $rc: $out"
  loads "$st"
}

case_link_as_temporary_file() {
  local st="$work/$case"; mkdir -p "$st"; echo precious >"$work/outside"
  ln -s "$work/outside" "$st/.Calendar.dat.tmp"
  script "$work/$case.txt" "$back"
  run --script "$work/$case.txt" "${today[@]}" --storage "$st"
  [[ $rc -eq 0 && $(cat "$work/outside") == precious ]] || fail "the link's target was written: rc $rc"
  [[ -f "$st/Calendar.dat" && ! -L "$st/Calendar.dat" ]] || fail "Calendar.dat is not a file of the folder"
}

case_pipe_as_state() {
  local st="$work/$case"; mkdir -p "$st"; mkfifo "$st/Calendar.dat"
  run --headless "${today[@]}" --storage "$st"
  [[ $rc -eq 0 && $lines -eq 1 && -p "$st/Calendar.dat.bad" ]] || fail "rc $rc lines $lines: $out"
  loads "$st"
}

case_scale_of_100() {
  local st="$work/$case"; fresh_state "$st"
  edit_state "$st/Calendar.dat" 'el["obj_Day"]["scale"] = [100, 100]'
  run --headless "${today[@]}" --storage "$st" --screenshot "$work/$case.png"
  [[ $rc -eq 0 && $lines -eq 1 && "$out" == *unusable* && -f "$st/Calendar.dat.bad" ]] || fail "rc $rc: $out"
}

case_all_damaged_names_taken() {
  local st="$work/$case"; mkdir -p "$st"
  touch "$st/Calendar.dat.bad"; for n in $(seq 2 1000); do touch "$st/Calendar.dat.bad.$n"; done
  printf 'damaged' >"$st/Calendar.dat"
  # The chooser's OK, then the back key: two saves that must not replace it.
  script "$work/$case.txt" $'frame\npress 1220 697\nrelease 1220 697\nframe 12\npress 1100 270\nrelease 1100 270\nframe 2\npress 1100 540\nrelease 1100 540\nframe\nback\nframe\n'
  run --script "$work/$case.txt" "${today[@]}" --storage "$st"
  [[ $rc -eq 0 && $lines -eq 1 && "$out" == *"without saving"* ]] || fail "rc $rc lines $lines: $out"
  [[ $(cat "$st/Calendar.dat") == damaged ]] || fail "the damaged file was replaced"
}

case_unreadable_state() {
  can_drop || { echo "skip [$case]: needs setpriv and a nobody user who may run $bin"; return; }
  local st="$work/$case"; fresh_state "$st"
  edit_state "$st/Calendar.dat" 'd["shared"]["c_Menucolor"] = [128, 0, 128]'
  cp "$st/Calendar.dat" "$work/$case.before"
  chown -R nobody: "$st"; chmod 000 "$st/Calendar.dat"
  script "$work/$case.txt" "$back"; chmod 644 "$work/$case.txt"
  out=$(timeout 20 "${as_nobody[@]}" "$bin" --script "$work/$case.txt" "${today[@]}" --storage "$st" 2>&1 >/dev/null)
  rc=$?
  lines=$(printf '%s' "$out" | grep -c '')
  [[ $rc -eq 0 && $lines -eq 1 && "$out" == *"cannot be read"* ]] || fail "rc $rc lines $lines: $out"
  cmp -s "$st/Calendar.dat" "$work/$case.before" || fail "the unreadable file was changed"
  [[ ! -e "$st/Calendar.dat.bad" ]] || fail "an intact file was set aside"
}

case_full_disk() {
  [[ -w /dev/full ]] || { echo "skip [$case]: no /dev/full"; return; }
  local st="$work/$case"; fresh_state "$st"
  local -a runs=("month 2016-04" "ics 2016" "--headless --storage $st --dump /dev/full"
                 "--headless --storage $st --screenshot /dev/full")
  for args in "${runs[@]}"; do
    # shellcheck disable=SC2086
    out=$(timeout 20 "$bin" $args "${today[@]}" 2>&1 >/dev/full); rc=$?
    lines=$(printf '%s' "$out" | grep -c '')
    [[ $rc -eq 1 && $lines -eq 1 && "$out" == *"No space left"* ]] || fail "$args: rc $rc lines $lines: $out"
  done
}

case_failed_save() {
  local st="$work/$case"; mkdir -p "$st"; : >"$st/plain"
  script "$work/$case.txt" "$back"; chmod 644 "$work/$case.txt"
  local -a as=()
  for f in "$st/plain/sub" "$st/ro"; do
    if [[ $f == */ro ]]; then
      # A read-only folder stops only a user who is not root.
      can_drop || { echo "skip [$case]: a read-only folder needs setpriv and a nobody user"; continue; }
      mkdir "$f"; chmod 555 "$f"; as=("${as_nobody[@]}")
    fi
    out=$(timeout 20 "${as[@]}" "$bin" --script "$work/$case.txt" "${today[@]}" --storage "$f" 2>&1 >/dev/null); rc=$?
    lines=$(printf '%s' "$out" | grep -c '')
    [[ $rc -eq 1 && $lines -eq 1 && "$out" == *"could not save"* ]] || fail "$f: rc $rc lines $lines: $out"
  done
}

case_bad_scripts() {
  head -c 1100000 /dev/zero | tr '\0' '#' >"$work/big.txt"
  { printf 'frame\npress \033[31m'; head -c 100000 /dev/zero | tr '\0' x; printf '\n'; } >"$work/escape.txt"
  mkdir -p "$work/folder.txt"
  for s in /dev/zero "$work/folder.txt" "$work/big.txt" "$work/escape.txt" "$work/missing.txt"; do
    run --script "$s" --storage "$work/$case"
    [[ $rc -eq 2 && $lines -eq 1 && ${#out} -lt 400 ]] || fail "$s: rc $rc lines $lines, ${#out} bytes"
    [[ "$out" != *$'\033'* ]] || fail "$s: a terminal escape passed through"
  done
}

case_empty_option_values() {
  for opt in --storage --today --script --dump --screenshot --link-url --lang; do
    run "$opt" "" --headless
    [[ $rc -eq 2 && $lines -eq 1 && "$out" == *"$opt"* ]] || fail "$opt '': rc $rc: $out"
  done
}

# Two instances on one folder, each leaving with the back key after changes of its own: every
# round starts from the file the last one left, so a file that does not load shows at once.
case_two_instances() {
  local st="$work/$case"; fresh_state "$st"
  script "$work/a.txt" $'frame\npress 1220 697\nrelease 1220 697\nframe 12\npress 1100 270\nrelease 1100 270\nframe 2\npress 1100 540\nrelease 1100 540\nframe\nkey Backspace\nframe\n'
  script "$work/b.txt" $'frame\nkey PageUp\nframe\npress 465 629\nrelease 465 629\nframe\nkey Backspace\nframe\n'
  local r errs="$work/race.err"
  for ((r = 0; r < rounds; r++)); do
    timeout 20 "$bin" --script "$work/a.txt" "${today[@]}" --storage "$st" 2>>"$errs" &
    timeout 20 "$bin" --script "$work/b.txt" "${today[@]}" --storage "$st" 2>>"$errs" &
    wait
  done
  [[ ! -s "$errs" ]] || fail "after $rounds rounds: $(head -c 300 "$errs")"
  loads "$st"
  [[ ! -e "$st/Calendar.dat.bad" ]] || fail "a file was set aside as damaged"
}

for case in pipe_as_temporary_file link_as_temporary_file pipe_as_state scale_of_100 all_damaged_names_taken \
            unreadable_state full_disk failed_save bad_scripts empty_option_values two_instances; do
  "case_$case"
done
[[ $failed -eq 0 ]] && echo "storage and exits: all passed"
exit $failed
