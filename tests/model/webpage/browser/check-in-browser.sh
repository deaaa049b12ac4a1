#!/usr/bin/env bash
# check-in-browser.sh SAMPLES LESSON FOLDER: writes the lesson's web page and
# the program's pictures of its steps into FOLDER with the SAMPLES program,
# installs the locked packages of this folder there, and runs every browser
# check in one session of the chromium on PATH (or $QUORVEL_CHROMIUM).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
samples=$1 lesson=$2 folder=$3

browser=${QUORVEL_CHROMIUM:-}
[ -n "$browser" ] || browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "SKIPPED: no browser to check the web page in: chromium is not on PATH (Debian's package" \
       "chromium, which ./dev.sh installs) and QUORVEL_CHROMIUM names none."
  exit 77
fi
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "SKIPPED: node and npm, which drive the browser, are not installed (Debian's nodejs and npm)."
  exit 77
fi

mkdir -p "$folder/samples"
# The packages go into the build folder, never the source tree, and only
# when the lock file changed since they were last installed.
if [ ! -d "$folder/node_modules" ] || ! cmp -s "$here/package-lock.json" "$folder/package-lock.json"; then
  cp "$here/package.json" "$here/package-lock.json" "$folder/"
  (cd "$folder" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
cp "$here/check-page.mjs" "$folder/"
rm -f "$folder"/samples/*
"$samples" "$folder/samples" "$lesson" 42
exec node "$folder/check-page.mjs" "$browser" "$folder/samples"
