#!/usr/bin/env bash
# Fails when a file of src/ includes a folder of its own level or above (other than its own
# folder), or when SDL or Emscripten is included outside the host that owns it.
# The floors, lowest first; folders on one floor do not include each other.
#   0 core                       the words every layer shares
#   1 engine, model              the scene and its services; the calendar's knowledge
#   2 images                     strips and texts
#   3 controls                   the swipe handle and the buttons
#   4 menu, screen               the menu; the month grid and the day card
#   5 state, layout              the saved file; where the pictures go on an output of any shape
#   6 painters                   the SDL-free strip painters
#   7 app                        the session, the command line, the terminal commands
#   8 platform, web              the hosts: the SDL window and program, the page
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A floor=(
  [core]=0 [engine]=1 [model]=1 [images]=2 [controls]=3 [menu]=4 [screen]=4 [state]=5 [layout]=5
  [painters]=6 [app]=7 [platform]=8 [web]=8
)

status=0
fail() {
  echo "check_layers: $1" >&2
  status=1
}

floors=$(for d in "${!floor[@]}"; do printf '%s=%s ' "$d" "${floor[$d]}"; done)
# One pass over every file: "file: target" for each quoted include, judged by awk.
while IFS= read -r problem; do
  fail "$problem"
done < <(
  grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' src --include='*.h' --include='*.cpp' --include='*.in' |
    awk -v floors="$floors" '
      BEGIN { n = split(floors, pairs, " "); for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); rank[kv[1]] = kv[2] } }
      {
        file = $0; sub(/:.*/, "", file)
        line = substr($0, length(file) + 2)
        dir = file; sub(/^src\//, "", dir)
        if (index(dir, "/") == 0) next  # a file at the top of src/
        sub(/\/.*/, "", dir)
        if (!(dir in rank)) {
          if (!(dir in told)) print file ": the folder src/" dir "/ has no floor in scripts/check_layers.sh"
          told[dir] = 1; next
        }
        if (line ~ /<SDL/ && dir != "platform") { print file " includes SDL: only src/platform/ talks to SDL"; next }
        if (line ~ /<emscripten/ && dir != "web") { print file " includes Emscripten: only src/web/ talks to the browser"; next }
        if (line !~ /"/) next
        target = line; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
        top = target
        if (index(top, "/") == 0) next  # a generated header such as version.h
        sub(/\/.*/, "", top)
        if (top == dir || !(top in rank)) next
        if (rank[top] >= rank[dir])
          print file " includes " target ": " dir "/ (floor " rank[dir] ") may include only lower floors, " top "/ is floor " rank[top]
      }'
)

if ((status == 0)); then
  echo "check_layers: every include of src/ points to a lower floor"
fi
exit "$status"
