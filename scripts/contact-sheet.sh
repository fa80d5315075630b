#!/usr/bin/env bash
# Plays every tests/e2e script headless with screenshots and lays each
# script's shots out on one sheet: OUT/<script>.png (default
# build-test/contact-sheets). Needs a built build-test/qmh and qmh-sheet.
#   scripts/contact-sheet.sh [OUT] [SCRIPT.qmhs...]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-test/contact-sheets}
shift || true
build=${QMH_BUILD:-build-test}
mkdir -p "$out"
scripts=("$@")
if [ ${#scripts[@]} -eq 0 ]; then
  for s in tests/e2e/*.qmhs; do
    case "$s" in *.again.qmhs) ;; *) scripts+=("$s") ;; esac
  done
fi
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
failed=0
for s in "${scripts[@]}"; do
  name=$(basename "$s" .qmhs)
  dir="$shots/$name"
  mkdir -p "$dir"
  if ! ASAN_OPTIONS=detect_leaks=0 QMH_E2E_SHOTS="$dir" bash tests/e2e/run.sh "$build/qmh" assets "$s" >"$dir.log" 2>&1; then
    echo "contact sheet: $name failed; its log: $out/$name.log" >&2
    cp "$dir.log" "$out/$name.log"
    failed=1
  fi
  # The shots in the order they were taken.
  mapfile -t files < <(ls -tr "$dir"/*.png 2>/dev/null || true)
  [ ${#files[@]} -gt 0 ] || continue
  "$build/qmh-sheet" "$out/$name.png" "$name" "${files[@]}"
  echo "contact sheet: $out/$name.png (${#files[@]} shots)"
done
exit $failed
