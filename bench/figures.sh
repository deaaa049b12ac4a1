#!/usr/bin/env bash
# Measures Quorvel's start-up, its memory over a long lesson, the step
# gate's cost and the frames of smooth moves, prints the figures as a table
# and writes them, with the date and the machine, to docs/performance.md.
#
#   bench/figures.sh [build folder]     (default: build; configured with the
#                                        benchmarks, which is the default)
#
# QUORVEL_FIGURE_RUNS sets how many times each start-up is measured (21),
# QUORVEL_FIGURE_REPETITIONS how many times each picture benchmark is
# repeated (10), and QUORVEL_FIGURE_CPUS the processors (a taskset list such
# as 12,13) that the start-up runs and the picture benchmarks are pinned to
# (by default the start-up runs go anywhere and the pictures to processor 0).
# Nothing is built here beyond `cmake --build --target benchmarks` of the given folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# A runtime folder of its own keeps the toolkit's warning about a missing one
# off the terminal, once for every run.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
pin=()
[ -n "${QUORVEL_FIGURE_CPUS:-}" ] && pin=(taskset -c "$QUORVEL_FIGURE_CPUS")

# Internal: the start-up runs on the platform already chosen in the
# environment; prints "<which> <median µs> <median KiB>" for the program, the
# empty floor and the floor with one line of text.
if [ "${1:-}" = --startup ]; then
  build=$2 runs=$3
  # One start-up: microseconds from just before the process starts to the end
  # of its first frame, and its peak resident memory in KiB.
  once() {
    local start out paint rss
    start=$(date +%s%N)
    out=$("${pin[@]}" "$@")
    paint=$(sed -n 's/^first_paint_ns //p' <<<"$out")
    rss=$(sed -n 's/^peak_rss_kib //p' <<<"$out")
    echo "$(((paint - start) / 1000)) $rss"
  }
  median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
  program=$build/bench/StartupProbe floor=$build/bench/StartupFloor
  # The probe reads the help file from the current folder, as the program
  # does; elsewhere it would stop at the error box and give up.
  [ -f Readme.txt ] || { echo "run from the repository, beside Readme.txt" >&2; exit 2; }
  # A first run of each fills the file cache; it does not count.
  once "$program" >/dev/null
  once "$floor" >/dev/null
  once "$floor" text >/dev/null
  : >"$build/startup-program.txt"
  : >"$build/startup-floor.txt"
  : >"$build/startup-text.txt"
  # Alternating them keeps a slow phase of the machine from favouring one.
  for ((i = 0; i < runs; i++)); do
    once "$program" >>"$build/startup-program.txt"
    once "$floor" >>"$build/startup-floor.txt"
    once "$floor" text >>"$build/startup-text.txt"
  done
  for which in program floor text; do
    echo "$which $(cut -d' ' -f1 "$build/startup-$which.txt" | median) $(cut -d' ' -f2 "$build/startup-$which.txt" | median)"
  done
  exit 0
fi

build=${1:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
runs=${QUORVEL_FIGURE_RUNS:-21}
repetitions=${QUORVEL_FIGURE_REPETITIONS:-10}
load=$(cut -d" " -f1-3 /proc/loadavg)
[ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ] || {
  echo "no configured build in $build; configure it first, e.g. cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release" >&2
  exit 2
}
cmake --build "$build" --target benchmarks >/dev/null
for target in StartupProbe StartupFloor LessonMemory LessonPdf BenchHeap; do
  [ -x "$build/bench/$target" ] || { echo "$build/bench/$target is missing (benchmarks switched off?)" >&2; exit 2; }
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ms() { awk -v v="$1" 'BEGIN { printf "%.1f", v / 1000 }'; }
mib() { awk -v v="$1" 'BEGIN { printf "%.1f", v / 1024 }'; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v < t) ? "met" : "MISSED" }'; }
at_most() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "met" : "MISSED" }'; }

rows=()
# startup_rows <platform label> <lines from --startup>
startup_rows() {
  local label=$1 lines=$2 pt pr ft fr xt xr
  read -r _ pt pr <<<"$(sed -n 1p <<<"$lines")"
  read -r _ ft fr <<<"$(sed -n 2p <<<"$lines")"
  read -r _ xt xr <<<"$(sed -n 3p <<<"$lines")"
  local tr rr
  tr=$(ratio "$pt" "$xt") rr=$(ratio "$pr" "$fr")
  rows+=("| Start-up to first paint, $label | $(ms "$pt") ms | $(ms "$xt") ms (window with one line of text) | $tr | <= 1.15 | $(at_most "$tr" 1.15) |")
  rows+=("| Peak resident memory at first paint, $label | $(mib "$pr") MiB | $(mib "$fr") MiB (empty window) | $rr | < 1.3 | $(verdict "$rr" 1.3) |")
  rows+=("| Start-up to first paint, $label, against an empty window | $(ms "$pt") ms | $(ms "$ft") ms | $(ratio "$pt" "$ft") | (reference) | |")
  rows+=("| Peak resident memory, $label, against a window with one line of text | $(mib "$pr") MiB | $(mib "$xr") MiB | $(ratio "$pr" "$xr") | (reference) | |")
}

echo "Start-up, offscreen platform ($runs runs each)..." >&2
startup_rows offscreen "$(QT_QPA_PLATFORM=offscreen "$0" --startup "$build" "$runs")"
if command -v xvfb-run >/dev/null && command -v xauth >/dev/null; then
  echo "Start-up, X server in memory (xvfb-run, $runs runs each)..." >&2
  if xcb=$(QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --startup "$build" "$runs" 2>/dev/null); then
    startup_rows "Xvfb (xcb)" "$xcb"
  else
    rows+=("| Start-up under Xvfb | could not be run | | | | |")
  fi
fi

# The charting library comes with the cost view, never with the start-up.
charts=$(QT_QPA_PLATFORM=offscreen "$build/bench/StartupProbe" | sed -n 's/^charts_mapped //p')
rows+=("| Charting library mapped at first paint (loaded when the cost view first opens) | $([ "$charts" = 0 ] && echo no || echo yes) | | | no | $([ "$charts" = 0 ] && echo met || echo MISSED) |")

echo "Memory over a lesson of 10,000 commands..." >&2
lesson=$("$build/bench/LessonMemory" 10000 1 2>/dev/null)
after100=$(sed -n 's/^rss_after_100_kib //p' <<<"$lesson")
after10k=$(sed -n 's/^rss_after_10000_kib //p' <<<"$lesson")
growth=$(sed -n 's/^growth_kib //p' <<<"$lesson")
highest=$(sed -n 's/^highest_after_100_kib //p' <<<"$lesson")
kept=$(sed -n 's/^steps_kept //p' <<<"$lesson")
letgo=$(sed -n 's/^steps_let_go //p' <<<"$lesson")
rows+=("| Resident memory after 10,000 commands against after 100, every step recorded | $(mib "$after10k") MiB | $(mib "$after100") MiB | +$(mib "$growth") MiB | < +64 MiB | $(verdict "$growth" 65536) |")
samples=$(awk '/^[0-9]+ [0-9]+ [0-9]+$/ { printf "%s%s: %.1f MiB (%s steps)", sep, $1, $2 / 1024, $3; sep = ", " }' <<<"$lesson")

echo "Lesson handout of 500 steps..." >&2
handout=$(QT_QPA_PLATFORM=offscreen "$build/bench/LessonPdf" 500 3 2>/dev/null)
pdfms=$(sed -n 's/^pdf_ms //p' <<<"$handout")
drawms=$(sed -n 's/^drawing_ms //p' <<<"$handout")
pdfkib=$(sed -n 's/^pdf_kib //p' <<<"$handout")
seconds() { awk -v v="$1" 'BEGIN { printf "%.1f", v / 1000 }'; }
rows+=("| Writing the lesson handout (PDF) of 500 steps | $(seconds "$pdfms") s | $(seconds "$drawms") s of it drawing the pictures again | a file of $(mib "$pdfkib") MiB | (reference) | |")

gate=
gatebin=$build/bench/BenchGate
if [ ! -x "$gatebin" ]; then
  gatebin=$(ls -t "$root"/build*/bench/BenchGate 2>/dev/null | head -n 1 || true)
fi
if [ -n "$gatebin" ] && [ -x "$gatebin" ]; then
  echo "Step gate ($gatebin)..." >&2
  gate=$(QT_QPA_PLATFORM=offscreen "$gatebin" 2>/dev/null || true)
fi

# Smooth moves under an X server in memory with a screen of 1920 x 1080 and
# one of 3840 x 2160: for the merge, extraction and links glides in the main
# window and in the presentation view, the lowest frames a second, the
# longest gap between frames, the key to the first frame and the pause's
# processor time, as Google Benchmark counters; then the time of one frame,
# repeated as the pictures are.
glide=
if [ -x "$build/bench/BenchGlide" ] && command -v xvfb-run >/dev/null && command -v xauth >/dev/null; then
  for screen in 1920x1080 3840x2160; do
    echo "Smooth moves (xvfb-run at ${screen/x/ x })..." >&2
    glide+="Screen ${screen/x/ x }:"$'\n'
    glide+=$(QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 ${screen}x24" "$build/bench/BenchGlide" \
      --benchmark_repetitions="$repetitions" --benchmark_display_aggregates_only=true 2>/dev/null |
      sed 's/\x1b\[[0-9;]*m//g' | grep -E '^Glide' | grep -vE '^[A-Za-z0-9]+_(mean|stddev|cv) ' || true)
    glide+=$'\n'
  done
fi

# The pictures: Render of the largest heap against a plain copy, and at
# device pixel ratio 2 against ratio 1; on one processor, which keeps other
# work on the machine from spreading the times, and repeated: on a shared
# machine the times fall into a fast and a slow group, so the median and the
# fastest repetition are both given.
pictures=
if [ -x "$build/bench/BenchHeap" ]; then
  echo "Pictures ($build/bench/BenchHeap, $repetitions repetitions)..." >&2
  picturepin=(taskset -c "${QUORVEL_FIGURE_CPUS:-0}")
  pictures=$("${picturepin[@]}" "$build/bench/BenchHeap" --benchmark_repetitions="$repetitions" \
    --benchmark_display_aggregates_only=true 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g' |
    grep -E '^(Render|FirstRender|CopyOf)' | grep -vE '^[A-Za-z0-9]+_(mean|stddev|cv) ' || true)
fi
endload=$(cut -d" " -f1-3 /proc/loadavg)

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
qtversion=$(grep -ho 'QT_VERSION_STR "[0-9.]*"' /usr/include/*/qt6/QtCore/qconfig.h /usr/include/qt6/QtCore/qconfig.h 2>/dev/null | head -n 1 | grep -o '[0-9][0-9.]*' || true)
buildtype=$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$build/CMakeCache.txt")
report=$(
  cat <<EOF
# Performance figures

Measured on $(date -u +"%Y-%m-%d %H:%M UTC") on $(uname -sr), $(nproc) processors ($cpu),
Qt ${qtversion:-6}, g++ $(g++ -dumpfullversion 2>/dev/null || echo '?'), ${buildtype:-?} build; load average
at the start $load and at the end $endload (start-up times are sensitive to other work on the
machine)$([ -n "${QUORVEL_FIGURE_CPUS:-}" ] && echo "; start-up runs and pictures pinned to processors $QUORVEL_FIGURE_CPUS").
Made by \`bench/figures.sh\` (run from the repository; it builds with \`cmake --build --target benchmarks\` and
writes this file).

| Figure | Quorvel | Floor / reference | Ratio or change | Target | |
|---|---|---|---|---|---|
$(printf '%s\n' "${rows[@]}")

## How they are measured

- **Start-up** is the wall time from just before the process is started to the end of
  the main window's first frame, the median of $runs runs after one unmeasured run of
  each. The program is measured by \`bench/StartupProbe\`: the program's own
  application object and start-up function, with an application-wide event filter
  that sees the first paint of the main window, waits for that frame to be finished
  and then prints the clock and ends the program (it gives up with a message after
  30 s, as when it is started away from the help file and an error box waits). The
  floor, \`bench/StartupFloor\`, is a Qt Widgets program that shows one window of the
  main window's client size (771 x 446) with one label, so that it loads the fonts
  as any window with text must, and is probed the same way; the target is against
  that window. Without the argument \`text\` it shows the window empty; the difference
  between the two floors is what setting up the fonts costs on its own. All come
  from the same build. What the first frame does not need comes after it: the
  window icon is set once the frame is done, and About and Help are made when
  first opened (the help file is still read, and its error reported, before the
  main window shows).
- **Peak resident memory** is \`getrusage(RUSAGE_SELF).ru_maxrss\` at that moment.
- **Memory over a lesson**: \`bench/LessonMemory\` drives the whole program (the main
  window with every teaching feature, as at start-up) on the offscreen platform at
  speed 0 with random clicks on the four heap commands and random counts,
  processing the window's events after each, and reads \`VmRSS\` after
  \`malloc_trim(0)\`, each time just after a Create heap of 35 elements, so
  that the heap on display, whose pictures take up to a few MiB, is the same size at
  every reading. The program records every step of the session as a small
  record (at most the newest 20,000 steps; after 10,000 commands it held $kept and
  had let $letgo go). Samples: $samples. The highest sample after the first
  100 commands was $(mib "$highest") MiB.
- **Lesson handout**: \`bench/LessonPdf\` records 500 steps of random commands
  through the whole program and writes them as the PDF handout (A4, each picture
  drawn again at ratio 2 and packed losslessly), the fastest of 3 runs; the
  second figure is the part spent drawing the 500 pictures again.
EOF
  if [ -n "$gate" ]; then
    printf '\n## Step gate (bench/BenchGate)\n\n```\n%s\n```\n' "$gate"
  fi
  if [ -n "$glide" ]; then
    printf '\n## Smooth moves (bench/BenchGlide, under Xvfb with screens of 1920 x 1080 and 3840 x 2160)\n\n'
    printf 'Targets, with 35 elements: at 1920 x 1080 every glide at least 58 frames a second and no gap\n'
    printf 'between frames over 25 ms; at 3840 x 2160 at least 50 frames a second, no gap over 33 ms and the\n'
    printf 'first frame within 50 ms of the key; under 2 %% of a processor at the pause after a glide, with no\n'
    printf 'frame drawn there. The union of 17 and 18 (its merge and links) and the extraction from 35 (the\n'
    printf 'children rising, and its links) run at a manual hold, each step started by Next step 0.3 s\n'
    printf 'after the glide before it ended, so that every glide takes its longest, 400 ms; in the main\n'
    printf 'window and in the presentation view, full screen (the main window'"'"'s glide off there). A frame\n'
    printf 'is counted when the window has painted and handed it to the screen. Counters: fps_lowest, the\n'
    printf 'lowest frames a second of a glide from its first frame to the picture of the pause after it;\n'
    printf 'gap_ms_longest, the longest gap between two frames there; gap_ms_moving, the same without the\n'
    printf 'last gap, the one before the pause'"'"'s picture; key_to_first_ms, the longest time from\n'
    printf 'the key to the first frame; pause_cpu_pct, the processor time of the pause after. GlideFrame35\n'
    printf 'is one whole frame of the extraction drawn by the rules at pixel ratio 1 and at the presentation\n'
    printf 'view'"'"'s, GlidePlan35 the plan of that glide (median and fastest of %s repetitions).\n\n```\n%s\n```\n' "$repetitions" "$glide"
  fi
  if [ -n "$pictures" ]; then
    printf '\n## Pictures (bench/BenchHeap, median and fastest of %s repetitions, pinned to one processor)\n\n' "$repetitions"
    printf 'Targets: Render of 35 elements at most 4 times a plain copy of its size; at device pixel ratio 2\n'
    printf '(4 times the pixels) at most 5 times its time at ratio 1. Each repetition runs the benchmark for\n'
    printf 'at least half a second; on a shared machine the repetitions fall into a fast and a slow group,\n'
    printf 'so both the median and the fastest are given, and the ratios for each.\n\n```\n%s\n```\n' "$pictures"
  fi
)
mkdir -p docs
printf '%s\n' "$report" >docs/performance.md
# The web page's figures are a section of their own, which its script adds
# to the file just written; they need a browser.
if [ -n "${QUORVEL_CHROMIUM:-}" ] || command -v chromium >/dev/null; then
  echo "Web page of 500 steps..." >&2
  bench/web-page.sh "$build" >/dev/null || echo "the web page's figures could not be measured" >&2
fi
printf '%s\n' "$report"
