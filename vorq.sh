#!/usr/bin/env bash
# Vorq: install what is missing, build, then play or test.
#   ./vorq.sh play [game options]   build and start the game
#   ./vorq.sh test                  build and run every test: the tests, then the checked
#                                   build's tests, the arena soak and short fuzz runs
#   ./vorq.sh fuzz [SECONDS]        run every fuzz harness for SECONDS (default 60) each
#   ./vorq.sh build                 only build
#   ./vorq.sh bench                 build and run the benchmarks
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
build_dir="${VORQ_BUILD_DIR:-$here/build}"
# The checked build: clang with AddressSanitizer, UndefinedBehaviorSanitizer and the fuzzers.
check_dir="${VORQ_CHECK_DIR:-$here/build-check}"

# The computer player kinds the soak plays, each against each (arena names). Every kind that
# exists belongs here.
soak_kinds=(computer miskel dravel planner)
soak_games=1       # per pairing and map, played twice with the sides swapped
soak_max_turns=150 # the seed changes every run; VORQ_SOAK_SEED=<seed> plays a run again
soak_think=16      # simulations per turn of 作戦参謀: enough to search, quick in the checked build
# Seconds each fuzz harness runs within ./vorq.sh test.
test_fuzz_seconds=30

packages=(
  build-essential cmake pkg-config python3
  qt6-base-dev libgl-dev qt6-translations-l10n
  libsdl2-mixer-dev libfluidsynth3 timgm6mb-soundfont
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-roboto-unhinted
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils libx11-dev xdotool clang-format
  clang libclang-rt-14-dev llvm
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

build_checked() {
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  # Line tables are all a sanitizer's report needs, and build faster than full debug data.
  cmake -S "$here" -B "$check_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_COMPILER=clang++ -DVORQ_SANITIZE=ON -DVORQ_FUZZ=ON "${launcher[@]}" >/dev/null
  cmake --build "$check_dir" -j "$(nproc)"
}

# Any report of the sanitizers ends the program with an error; leaks of system libraries are
# suppressed by tests/lsan.supp.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:check_initialization_order=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/tests/lsan.supp:print_suppressions=0}"

# Computer players against each other on every preset map, the board invariants checked after
# every action, in the checked build.
soak() {
  local seed="${VORQ_SOAK_SEED:-$(( (RANDOM << 15 | RANDOM) % 1000000 ))}"
  echo "Arena soak: kinds ${soak_kinds[*]}, seed $seed"
  local i j map
  for ((i = 0; i < ${#soak_kinds[@]}; ++i)); do
    for ((j = i; j < ${#soak_kinds[@]}; ++j)); do
      for map in "$check_dir"/data/*.tvm; do
        echo "  ${soak_kinds[i]} vs ${soak_kinds[j]} on $(basename "$map")"
        "$check_dir/vorq-arena" --blue "${soak_kinds[i]}" --red "${soak_kinds[j]}" --map "$map" \
          --games "$soak_games" --swap --check --seed "$seed" --max-turns "$soak_max_turns" \
          --think "$soak_think" \
          >"$check_dir/soak.log" 2>&1 || { cat "$check_dir/soak.log"; return 1; }
        # The summary: games played, the sides' shares, turns and speed.
        { grep -E '^[0-9]+ games|^BLUE |per turn' "$check_dir/soak.log" || true; } | sed 's/^/    /'
      done
    done
  done
}

# Runs one harness; what breaks it is kept in tests/fuzz/regressions/<name>/, where the test
# fuzz_inputs_<name> runs it from then on.
fuzz_one() {
  local name="$1" seconds="$2"
  local work="$check_dir/fuzz-work/$name" found="$here/tests/fuzz/regressions/$name"
  local dict=()
  if [ -f "$here/tests/fuzz/$name.dict" ]; then dict=(-dict="$here/tests/fuzz/$name.dict"); fi
  mkdir -p "$work" "$found"
  "$check_dir/vorq-fuzz-$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$found/" "${dict[@]}" \
    "$work" "$here/tests/fuzz/corpus/$name" "$found" >"$check_dir/fuzz-$name.log" 2>&1
}

# Every harness for the given time, as many at once as there are cores.
fuzz_all() {
  local seconds="$1" name failed=0 running=0
  local names=()
  for f in "$check_dir"/vorq-fuzz-*; do names+=("${f##*/vorq-fuzz-}"); done
  for name in "${names[@]}"; do
    (if fuzz_one "$name" "$seconds"; then echo ok; else echo failed; fi \
      >"$check_dir/fuzz-$name.status") &
    running=$((running + 1))
    if [ "$running" -ge "$(nproc)" ]; then
      wait -n || true
      running=$((running - 1))
    fi
  done
  wait
  for name in "${names[@]}"; do
    if [ "$(cat "$check_dir/fuzz-$name.status")" = ok ]; then
      echo "fuzz $name: $(awk '/^stat::number_of_executed_units/ {print $2}' \
        "$check_dir/fuzz-$name.log") runs in $seconds s"
    else
      failed=1
      echo "fuzz $name FAILED; the input is kept in tests/fuzz/regressions/$name/:"
      grep -E 'ERROR|runtime error|fuzz harness|SUMMARY|Test unit written' \
        "$check_dir/fuzz-$name.log" | head -n 20
    fi
  done
  return "$failed"
}

# Runs one stage of the test command and notes its time; a failed stage is remembered and the
# later stages still run, so that one run shows everything that is wrong.
failed_stages=()
stage() {
  local name="$1" start=$SECONDS
  shift
  echo "=== $name"
  if "$@"; then
    echo "=== $name: passed in $((SECONDS - start)) s"
    return 0
  fi
  echo "=== $name: FAILED after $((SECONDS - start)) s"
  failed_stages+=("$name")
  return 1
}

all_tests() {
  stage "layout" "$here/tools/check-format.sh" || true
  stage "floors" python3 "$here/tools/check-floors.py" || true
  if stage "build" build; then
    stage "tests" ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@" || true
  fi
  if stage "checked build" build_checked; then
    stage "checked tests" ctest --test-dir "$check_dir" --output-on-failure -j "$(nproc)" || true
    stage "arena soak" soak || true
    stage "fuzzing" fuzz_all "$test_fuzz_seconds" || true
  fi
  if [ ${#failed_stages[@]} -gt 0 ]; then
    echo "FAILED: ${failed_stages[*]}"
    return 1
  fi
  echo "All tests passed."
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
    all_tests "$@"
    ;;
  fuzz)
    install_missing
    build_checked
    fuzz_all "${1:-60}"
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
    echo "usage: $0 play|test|fuzz [SECONDS]|build|bench" >&2
    exit 2
    ;;
esac
