#!/usr/bin/env bash
# Writes the seed corpus: the "Calendar.dat" that real runs leave behind, one headless run
# per situation. Usage: fuzz/make_corpus.sh [path/to/kestrilune]
set -euo pipefail
cd "$(dirname "$0")"
app="$(realpath "${1:-../build/release/kestrilune}")"
mkdir -p corpus

seed() {  # name, scenario lines
  local dir
  dir="$(mktemp -d)"
  printf '%s\n' "$2" >"$dir/script"
  "$app" --storage "$dir" --today 2016-04-13 --script "$dir/script" --frames 0
  cp "$dir/Calendar.dat" "corpus/$1.dat"
  rm -rf "$dir"
}

# Saved at the end of a first start.
seed first_start 'frame'
# Marker page, then the colour chooser's OK saves it.
seed marker_page 'frame
press 400 620
release 400 620
frame 2
press 1220 697
release 1220 697
frame 12
press 1100 270
release 1100 270
frame 2
press 1100 540
release 1100 540
frame'
# Chooser open with a knob moved and a preset applied: switching its target saves.
seed chooser_open 'frame
press 1220 697
release 1220 697
frame 12
press 1100 270
release 1100 270
frame 3
press 1050 400
move 700 400
frame 2
release 700 400
frame
release 1000 150
frame
press 100 50
release 100 50
frame'
# The back key while a drag is under way and the menu bars slide out.
seed mid_drag 'frame
key Right
frame
press 1220 697
release 1220 697
frame 6
press 1220 697
release 1220 697
frame 2
press 600 400
move 660 460
frame
back
frame'
