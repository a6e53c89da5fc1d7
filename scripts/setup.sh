#!/usr/bin/env bash
# Installs the Debian packages the calendar needs, only when missing:
#   scripts/setup.sh [window]   to build and start the calendar (the default)
#   scripts/setup.sh web        and to build the page
#   scripts/setup.sh test       and to run every test (the window under Xvfb, the page in Chromium)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-window}"

# The build configures the test suites too, so GoogleTest and SDL2_ttf (which the tests hold the
# text to) are needed to build at all.
window_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libpng-dev
  libfontconfig-dev libfreetype-dev libharfbuzz-dev fonts-dejavu-core fonts-sil-padauk
  nlohmann-json3-dev libcli11-dev
  libgtest-dev libgmock-dev
)
web_packages=(emscripten nodejs fonttools librsvg2-bin)
test_packages=(xvfb xauth xdotool python3-icalendar chromium libbenchmark-dev)

packages=("${window_packages[@]}")
case "$mode" in
  window) ;;
  web) packages+=("${web_packages[@]}") ;;
  test) packages+=("${web_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: scripts/setup.sh [window|web|test]" >&2; exit 2 ;;
esac
if [[ "${KESTRILUNE_DEV_EXTRAS:-0}" == 1 ]]; then
  packages+=(clang libclang-rt-14-dev)
fi

# The browser tests' driver and accessibility checker, pinned in tests/web/package-lock.json,
# kept in that folder.
install_puppeteer() {
  if [[ ! -d "$root/tests/web/node_modules/puppeteer-core" || ! -d "$root/tests/web/node_modules/axe-core" ]]; then
    if ! command -v npm >/dev/null; then  # Debian's nodejs comes without it
      DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends npm
    fi
    echo "Installing puppeteer-core and axe-core into tests/web/node_modules" >&2
    (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}" >&2
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [[ "$mode" == test ]]; then
  install_puppeteer
fi
