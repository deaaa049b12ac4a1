#!/usr/bin/env bash
# Sets up everything Quorvel needs, builds it, and then either starts the
# program or runs the whole test suite headless.
#   ./dev.sh run    install what is missing, build, start Quorvel
#   ./dev.sh test   install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD

usage() { echo "usage: $0 run|test" >&2; exit 2; }
[ $# -eq 1 ] || usage
case "$1" in run|test) ;; *) usage ;; esac

# The program opens a window, which needs a desktop session (or a platform
# chosen by hand); finding that out after the installs and the build would
# waste both. The tests run on the offscreen platform and need none.
if [ "$1" = run ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "$0 run needs a desktop session: neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  echo "Without one, run it in a virtual X server: xvfb-run $0 run" >&2
  command -v xvfb-run >/dev/null ||
    echo "(xvfb-run comes with the packages xvfb and xauth, which $0 test installs.)" >&2
  exit 2
fi

packages=(g++ cmake ninja-build qt6-base-dev qt6-base-private-dev qt6-charts-dev libqt6opengl6-dev qt6-svg-dev fonts-liberation2 libbenchmark-dev xvfb xauth clang libclang-rt-14-dev
  desktop-file-utils appstream libxml2-utils dpkg-dev poppler-utils lintian
  dbus at-spi2-core python3-pyatspi chromium)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
# The web page's browser checks are driven by node. A node of its own that
# brings npm (as some machines have) would conflict with Debian's npm, so
# Debian's two packages are added only where no npm is found.
command -v npm >/dev/null || missing+=(nodejs npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
# The sanitizer and fuzzing builds: light optimisation and line tables only,
# which keeps their builds short and their reports readable.
checked=(-DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -g1")

build() { # build <folder> [cmake options...] [--target <targets...>]
  local dir=$1; shift
  local options=() targets=()
  while [ $# -gt 0 ] && [ "$1" != --target ]; do options+=("$1"); shift; done
  [ $# -gt 0 ] && { shift; targets=(--target "$@"); }
  [ -f "$dir/build.ninja" ] || cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${options[@]}" >/dev/null
  cmake --build "$dir" --parallel "$jobs" "${targets[@]}"
}

# A short, bounded fuzzing run of each target. What it finds is left in
# build-fuzz/found/ and must be copied into tests/fuzz/regressions/ to be
# replayed by the ordinary tests from then on.
fuzz() {
  if ! command -v clang++ >/dev/null; then
    echo "== Fuzzing skipped: clang++ is not installed =="
    return 0
  fi
  echo "== Fuzzing (${QUORVEL_FUZZ_SECONDS:-20} s a target) =="
  # A failed build must not leave older fuzzers of an earlier build to run.
  build build-fuzz "${checked[@]}" -DCMAKE_CXX_COMPILER=clang++ -DQUORVEL_FUZZ=ON -DQUORVEL_BENCH=OFF \
    --target FuzzHeap FuzzCountText FuzzLessonFile || { echo "== Fuzzing: the build failed =="; return 1; }
  local failed=0 target corpus
  for target in FuzzHeap:heap FuzzCountText:count_text FuzzLessonFile:lesson_file; do
    corpus=build-fuzz/corpus/${target#*:}
    mkdir -p "$corpus" build-fuzz/found
    if LSAN_OPTIONS="suppressions=$root/tests/lsan.supp" "build-fuzz/tests/fuzz/${target%%:*}" \
        -max_total_time="${QUORVEL_FUZZ_SECONDS:-20}" -timeout=10 -print_final_stats=1 \
        -artifact_prefix=build-fuzz/found/ "$corpus" "tests/fuzz/regressions/${target#*:}" \
        >"build-fuzz/${target%%:*}.log" 2>&1; then
      echo "${target%%:*}: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "build-fuzz/${target%%:*}.log")"
    else
      echo "${target%%:*}: FAILED, see build-fuzz/${target%%:*}.log and build-fuzz/found/"
      tail -n 30 "build-fuzz/${target%%:*}.log"
      failed=1
    fi
  done
  return $failed
}

build build

case "$1" in
  run)
    # The program reads its help file from the current folder.
    cd "$root"
    exec ./build/Quorvel
    ;;
  test)
    export QT_QPA_PLATFORM=offscreen
    status=0
    echo "== Tests =="
    ctest --test-dir build --output-on-failure --parallel "$jobs" || status=1
    fuzz || status=1
    # The same suite once more under AddressSanitizer and UndefinedBehaviorSanitizer.
    echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
    build build-asan "${checked[@]}" -DQUORVEL_SANITIZE=ON -DQUORVEL_BENCH=OFF
    ctest --test-dir build-asan --output-on-failure --parallel "$jobs" || status=1
    exit $status
    ;;
esac
