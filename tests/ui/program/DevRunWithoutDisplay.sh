#!/usr/bin/env bash
# ./dev.sh run without a display says so at once, before it installs or
# builds anything, and points to xvfb-run; with a display, a platform chosen
# by hand, or for ./dev.sh test, it goes on.
#
#   DevRunWithoutDisplay.sh <folder holding dev.sh>
#
# A copy of dev.sh runs with a PATH that holds no program at all: the check
# needs only the shell, and whatever comes after it (the package check, the
# installs, the build) fails at once for want of its tools, so this never
# installs or builds anything, whatever dev.sh does.
set -u
bash=$(command -v bash)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$1/dev.sh" "$work/dev.sh"
failures=0

# run <name> <expect: stops|goes on> <mode> [VARIABLE=value...]
run() {
  local name=$1 expect=$2 mode=$3
  shift 3
  local out err status
  out=$(cd "$work" && env -i PATH="$work/no-programs" HOME="$work" "$@" "$bash" ./dev.sh "$mode" 2>"$work/err")
  status=$?
  err=$(cat "$work/err")
  local stopped=no
  if [ $status -eq 2 ] && grep -q 'needs a desktop session' <<<"$err" && grep -q 'xvfb-run ./dev.sh run' <<<"$err" &&
    ! grep -q 'Installing' <<<"$out"; then
    stopped=yes
  fi
  local went=no
  grep -q 'Installing' <<<"$out" && ! grep -q 'desktop session' <<<"$err" && went=yes
  if { [ "$expect" = stops ] && [ $stopped = yes ]; } || { [ "$expect" = "goes on" ] && [ $went = yes ]; }; then
    echo "PASS: $name"
  else
    echo "FAIL: $name (expected it to $expect; status $status)"
    echo "  stdout: $out"
    echo "  stderr: $err"
    failures=$((failures + 1))
  fi
}

run "run without any display stops before installing" stops run
run "run with DISPLAY goes on" "goes on" run DISPLAY=:99
run "run with WAYLAND_DISPLAY goes on" "goes on" run WAYLAND_DISPLAY=wayland-0
run "run with QT_QPA_PLATFORM goes on" "goes on" run QT_QPA_PLATFORM=offscreen
run "test without a display goes on" "goes on" test
[ $failures -eq 0 ] && echo "5 passed, 0 failed" || echo "$((5 - failures)) passed, $failures failed"
exit $((failures > 0))
