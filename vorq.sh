#!/usr/bin/env bash
# Vorq: install what is missing, build, then play or test.
#   ./vorq.sh play [game options]   build and start the game
#   ./vorq.sh test                  build and run every test
#   ./vorq.sh build                 only build
#   ./vorq.sh bench                 build and run the benchmarks
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
build_dir="${VORQ_BUILD_DIR:-$here/build}"

packages=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev qt6-translations-l10n
  libsdl2-mixer-dev libfluidsynth3 timgm6mb-soundfont
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-roboto-unhinted
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils libx11-dev xdotool clang-format
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
  # ccache, where a developer has it, makes rebuilds of several checkouts cheap.
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$here" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
  cmake --build "$build_dir" -j "$(nproc)"
}

cmd="${1:-play}"
[ $# -gt 0 ] && shift
case "$cmd" in
  play)
    install_missing
    build
    exec "$build_dir/Vorq" "$@"
    ;;
  test)
    install_missing
    build
    "$here/tools/check-format.sh"
    cd "$build_dir"
    ctest --output-on-failure -j "$(nproc)" "$@"
    ;;
  build)
    install_missing
    build
    ;;
  bench)
    install_missing
    build
    for b in "$build_dir"/bench/vorq-bench-*; do "$b" "$@"; done
    ;;
  *)
    echo "usage: $0 play|test|build|bench" >&2
    exit 2
    ;;
esac
