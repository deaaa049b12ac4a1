#!/usr/bin/env bash
# The lesson's web page of 500 steps: its size and the time to write it
# (bench/WebPage), and the time Debian's chromium, headless, takes to load
# it (bench/web-page-load.mjs). Writes the figures into their own section of
# docs/performance.md, "## Web page", which it replaces or adds, and prints it.
#
#   bench/web-page.sh [build folder]     (default: build)
#
# Needs chromium (or QUORVEL_CHROMIUM) and node with npm; the browser driver
# is installed with npm ci from tests/model/webpage/browser/ into the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
browser=${QUORVEL_CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[ -n "$browser" ] || { echo "no chromium on PATH; install Debian's package chromium" >&2; exit 2; }
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
cmake --build "$build" --target WebPage >/dev/null
work=$build/bench/web-page
mkdir -p "$work"
lock=tests/model/webpage/browser/package-lock.json
if [ ! -d "$work/node_modules" ] || ! cmp -s "$lock" "$work/package-lock.json"; then
  cp tests/model/webpage/browser/package.json "$lock" "$work/"
  (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
cp bench/web-page-load.mjs "$work/"

written=$("$build/bench/WebPage" 500 5 "$work/lesson.html")
loaded=$(node "$work/web-page-load.mjs" "$browser" "$work/lesson.html" 7)
value() { sed -n "s/^$1 //p" <<<"$2"; }
steps=$(value steps "$written") commands=$(value commands "$written")
bytes=$(value page_bytes "$written") writems=$(value page_ms "$written")
loadms=$(value load_ms_median "$loaded") slowest=$(value load_ms_slowest "$loaded")
paintms=$(value paint_ms_median "$loaded")
mb=$(awk -v v="$bytes" 'BEGIN { printf "%.2f", v / 1e6 }')
perstep=$(awk -v v="$bytes" -v n="$steps" 'BEGIN { printf "%.1f", v / n / 1000 }')
met() { awk -v v="$1" -v t="$2" 'BEGIN { print (v < t) ? "met" : "MISSED" }'; }
version=$("$browser" --version 2>/dev/null | head -n 1 || echo chromium)

section=$(cat <<END
## Web page (bench/WebPage, bench/web-page.sh)

Measured on $(date -u '+%Y-%m-%d %H:%M') UTC with $version, headless, on $(nproc) processors.
A lesson of random commands on heaps of 20 to 35 elements (Create heap, Unify with 35, Extract
minimum, $commands commands in all) replayed without a window until it holds the newest $steps steps,
then written as the web page, the fastest of 5 runs; the page is then opened 7 times in the
headless browser, each in a fresh context after one unmeasured load, and the time is from the start
of the navigation to the end of the load event (parsed, laid out, its script run and the first
step shown).

| Figure | Measured | Target | |
|---|---|---|---|
| Size of the page of $steps steps | $mb MB ($perstep kB a step) | < 3 MB | $(met "$bytes" 3000000) |
| Load in headless chromium, median of 7 | $loadms ms (slowest $slowest ms, first paint $paintms ms) | < 2 s | $(met "$slowest" 2000) |
| Writing the page | $writems ms | (reference) | |
END
)
file=docs/performance.md
if grep -q '^## Web page' "$file"; then
  # The section runs to the next heading of its level or the end of the file.
  awk -v section="$section" '
    /^## Web page/ { print section; skip = 1; next }
    skip && /^## / { skip = 0; print "" }
    !skip { print }' "$file" >"$file.new"
  mv "$file.new" "$file"
else
  printf '\n%s\n' "$section" >>"$file"
fi
printf '%s\n' "$section"
