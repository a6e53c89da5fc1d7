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

# Damaged shapes that once passed as whole files: bytes after the document (after a NUL too),
# a key twice, a scale far beyond the strip's. Each is the first start with one change.
python3 - <<'PY'
import json
text = open("corpus/first_start.dat").read()
doc = json.loads(text)
open("corpus/damaged_trailing_nul.dat", "w").write(text + "\0{\"shared\":{}}")
open("corpus/damaged_trailing_bytes.dat", "w").write(text + "{}")
open("corpus/damaged_key_twice.dat", "w").write(text.replace('"year":', '"year": 2019, "year":', 1))
for e in doc["elements"]:
    if e["id"] == "obj_Day":
        e["scale"] = [100, 100]
open("corpus/damaged_scale_100.dat", "w").write(json.dumps(doc, indent=1))
PY
