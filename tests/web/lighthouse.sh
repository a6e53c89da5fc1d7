#!/usr/bin/env bash
# A manual check, too slow for every test run: Lighthouse (mobile, default throttling) scores the
# built page (build/web/site) for performance, accessibility, best practices and SEO. Needs
# the npm registry the first time (npx fetches Lighthouse) and Chromium.
#   tests/web/lighthouse.sh [REPORT.json]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
site="${KESTRILUNE_SITE:-$root/build/web/site}"
report="${1:-$root/build/web/lighthouse.json}"
[[ -f "$site/index.html" ]] || { echo "no page in $site: build the web preset first" >&2; exit 2; }
chrome="${KESTRILUNE_CHROMIUM:-$(command -v chromium || command -v chromium-browser || command -v google-chrome)}"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null' EXIT
sleep 1
flags="--headless --disable-gpu"
[[ $(id -u) -eq 0 ]] && flags+=" --no-sandbox"
npx --yes lighthouse@12.2.3 "http://127.0.0.1:$port/" --chrome-path="$chrome" --chrome-flags="$flags" \
  --only-categories=performance,accessibility,best-practices,seo --output=json --output-path="$report" --quiet
node -e '
  const r = require(process.argv[1]);
  for (const [id, c] of Object.entries(r.categories)) console.log(`${c.title}: ${Math.round(c.score * 100)}`);
  const failed = Object.values(r.audits).filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode === "binary");
  for (const a of failed) console.log(`  not passed: ${a.id}: ${a.title}`);
' "$report"
