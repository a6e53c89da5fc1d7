#!/usr/bin/env bash
# Builds the program of two commits and runs the same scenarios with both: the dumps,
# screenshots, Calendar.dat bytes, terminal output (with the exit code) and .ics files must be
# byte for byte the same. For a change meant to leave behaviour alone.
#   scripts/same_behaviour.sh OLD_COMMIT [NEW_COMMIT]   (NEW_COMMIT: the working tree)
# OLD_COMMIT may also be a program already built (a kept copy of build/release/kestrilune).
# With SAME_BEHAVIOUR_KEEP=DIR the outputs of both sides are kept in DIR/old and DIR/new.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
old="${1:?usage: scripts/same_behaviour.sh OLD_COMMIT [NEW_COMMIT]}"
new="${2:-}"
work=$(mktemp -d)
cleanup() {
  for tree in "$work"/tree-*; do
    [[ -d $tree ]] && git -C "$root" worktree remove --force "$tree" >/dev/null 2>&1
  done
  rm -rf "$work"
}
trap cleanup EXIT
jobs=$(nproc 2>/dev/null || echo 2)

# The program of a commit (or of the working tree) in $work/bin-<side>.
build() {
  local side=$1 commit=$2 src
  if [[ -f $commit && -x $commit ]]; then
    cp "$commit" "$work/bin-$side"
    return
  fi
  if [[ -z $commit ]]; then
    src=$root
  else
    src=$work/tree-$side
    git -C "$root" worktree add --detach --quiet "$src" "$commit"
  fi
  cmake -S "$src" -B "$work/build-$side" -DCMAKE_BUILD_TYPE=Release -DKL_BUILD_TESTS=OFF >/dev/null
  cmake --build "$work/build-$side" -j "$jobs" --target kestrilune >/dev/null
  cp "$work/build-$side/kestrilune" "$work/bin-$side"
}

# Every scenario's files in $work/out-<side>; each run in the same fresh folder, so that the
# paths a run writes read the same on both sides.
run_all() {
  local bin=$work/bin-$1 out=$work/out-$1 run=$work/run n=0
  mkdir -p "$out"
  # One case: a name, then the arguments; the storage folder is the run's.
  case_() {
    local name=$1
    shift
    rm -rf "$run" && mkdir -p "$run/home" "$run/st"
    [[ -n ${settings_json:-} ]] && printf '%s' "$settings_json" >"$run/st/settings.json"
    (cd "$run" && HOME="$run/home" XDG_DATA_HOME="$run/home/data" LANG=C.UTF-8 LC_ALL= \
      "$bin" "$@" >"$out/$name.stdout" 2>"$out/$name.stderr"
      echo $? >"$out/$name.rc") || true
    for f in "$run"/*.json "$run"/*.png "$run"/*.ics "$run"/st/*; do
      [[ -f $f ]] && cp "$f" "$out/$name.$(basename "$f")"
    done
    n=$((n + 1))
  }
  local s=$run/../scripts
  mkdir -p "$s"
  # Gestures: swipes both ways by month and year, the page toggle, the menu and its colours,
  # today, a press on a cell, the keys, and the back key's save.
  printf 'frame 2\npress 600 400\nmove 400 400\nframe\nrelease 400 400\nframe 3\npress 600 300\nmove 600 600\nframe\nrelease 600 600\nframe 3\ndump d1.json\nscreenshot s1.png\nkey Space\nframe 2\nscreenshot s2.png\nkey Right\nkey PageDown\nframe 2\ndump d2.json\nkey Backspace\nframe\n' >"$s/swipes.txt"
  printf 'frame 2\npress 1220 697\nrelease 1220 697\nframe 60\ndump d1.json\nscreenshot s1.png\npress 1150 110\nrelease 1150 110\nframe 60\ndump d2.json\nscreenshot s2.png\npress 200 250\nmove 420 260\nrelease 420 260\nframe 5\npress 1050 400\nrelease 1050 400\nframe 5\npress 60 30\nrelease 60 30\nframe 5\npress 300 400\nmove 500 400\nrelease 500 400\nframe 5\ndump d3.json\nscreenshot s3.png\npress 1100 520\nrelease 1100 520\nframe 30\ndump d4.json\nkey Escape\nframe\n' >"$s/menu.txt"
  printf 'frame\npress 300 300\nrelease 300 300\nframe 5\ndump d1.json\nscreenshot s1.png\npress 620 700\nrelease 620 700\npress 40 700\nrelease 40 700\nframe\ntoday 2017-01-01\nkey Home\nframe 2\ndump d2.json\nkey Left\nkey Left\nkey PageUp\nframe\nscreenshot s2.png\nback\nframe\n' >"$s/cells.txt"
  for today in 2016-04-13 2011-01-01 2020-12-31 1955-06-01 2100-12-31 2026-12-24; do
    case_ "start-$today" --headless --today "$today" --storage "$run/st" --dump "$run/d.json" --screenshot "$run/s.png"
    for script in swipes menu cells; do
      case_ "$script-$today" --script "$s/$script.txt" --today "$today" --storage "$run/st" --dump "$run/d.json"
    done
  done
  for lang in en my; do
    for cal in tables computed; do
      case_ "start-$lang-$cal" --headless --lang "$lang" --calendar "$cal" --today 2016-04-13 --storage "$run/st" \
        --dump "$run/d.json" --screenshot "$run/s.png"
      case_ "swipes-$lang-$cal" --script "$s/swipes.txt" --lang "$lang" --calendar "$cal" --today 2019-07-10 \
        --storage "$run/st" --dump "$run/d.json"
      for month in 2011-01 2016-04 2017-02 2020-12 1900-01 1962-03 2100-12; do
        case_ "month-$lang-$cal-$month" month "$month" --marks --lang "$lang" --calendar "$cal"
      done
      for year in 2011 2016 2020 1900 1984 2100; do
        case_ "ics-$lang-$cal-$year" ics "$year" --lang "$lang" --calendar "$cal"
      done
      for day in 2016-04-13 2012-02-29 1900-01-01 2026-12-24 2100-12-31; do
        case_ "day-$lang-$cal-$day" day "$day" --lang "$lang" --calendar "$cal" --today 2016-04-13
        case_ "dayjson-$lang-$cal-$day" day "$day" --json --lang "$lang" --calendar "$cal" --today 2016-04-13
      done
      case_ "days-$lang-$cal" days 2016-04-10 2016-04-20 --lang "$lang" --calendar "$cal"
      case_ "daysjson-$lang-$cal" days 2019-12-25 2020-01-05 --json --lang "$lang" --calendar "$cal"
      for written in "ME 1388 Nadaw full moon" "ME 1387 Late Tagu waxing 1" "ME 1380 First Waso day 3"; do
        case_ "find-$lang-$cal-${written// /_}" find "$written" --lang "$lang" --calendar "$cal"
      done
    done
  done
  # Faults: bad options and dates, out-of-range months, a bad script line.
  printf 'frame\npress 10\n' >"$s/bad.txt"
  case_ bad-frames --frames abc
  case_ bad-today --today 2015-02-29
  case_ bad-lang --lang fr
  case_ bad-calendar month 2016-04 --calendar lunar
  case_ bad-month month 2016-13
  case_ far-month month 1850-01
  case_ far-ics ics 2400
  case_ bad-day day 2016-02-30
  case_ bad-script --script "$s/bad.txt" --storage "$run/st"
  settings_json='{"calendar": "lunar", "language": "fr"}' case_ bad-settings month 2016-04 --storage "$run/st"
  settings_json='{"calendar": "computed", "language": "my", "link_url": "https://example.org/x"}' \
    case_ settings-window --script "$s/cells.txt" --today 2016-04-13 --storage "$run/st" --dump "$run/d.json"
  settings_json='{"calendar": 7}' case_ settings-not-text day 2016-04-13 --storage "$run/st"
  settings_json='not json' case_ settings-damaged --headless --today 2016-04-13 --storage "$run/st" --dump "$run/d.json"
  case_ help --help
  case_ version --version
  echo "$n"
}

echo "same_behaviour: building $old" >&2
build old "$old"
echo "same_behaviour: building ${new:-the working tree}" >&2
build new "$new"
count=$(run_all old)
run_all new >/dev/null
if [[ -n ${SAME_BEHAVIOUR_KEEP:-} ]]; then
  mkdir -p "$SAME_BEHAVIOUR_KEEP"
  rm -rf "$SAME_BEHAVIOUR_KEEP/old" "$SAME_BEHAVIOUR_KEEP/new"
  cp -r "$work/out-old" "$SAME_BEHAVIOUR_KEEP/old"
  cp -r "$work/out-new" "$SAME_BEHAVIOUR_KEEP/new"
fi
if diff -r -q "$work/out-old" "$work/out-new" >"$work/diff.txt"; then
  files=$(find "$work/out-old" -type f | wc -l)
  echo "same_behaviour: $count scenarios, $files files, all the same"
  exit 0
fi
echo "same_behaviour: these differ between $old and ${new:-the working tree}:" >&2
cat "$work/diff.txt" >&2
for f in $(sed -nE 's/^Files .*out-old\/([^ ]+) and .*/\1/p' "$work/diff.txt" | grep -vE '\.png$' | head -5); do
  diff "$work/out-old/$f" "$work/out-new/$f" | head -20 >&2 || true
done
exit 1
