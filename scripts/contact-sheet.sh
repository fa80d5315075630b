#!/usr/bin/env bash
# One PNG per tests/e2e script: a grid of the shots it takes, each named,
# so a reviewer sees every screen of the game at a glance.
#   scripts/contact-sheet.sh [OUT] [SCRIPT.qmhs...]   plays the scripts (all by default) headless
#   scripts/contact-sheet.sh --from DIR [OUT]         lays out shots already taken: one sheet per DIR/<script>/
# Sheets go to OUT (default build-test/contact-sheets). Needs a built
# build-test/qmh and build-test/qmh-sheet (QMH_BUILD names another build).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QMH_BUILD:-build-test}
sheet() {  # sheet OUT NAME DIR: the shots in the order they were taken
  local files
  mapfile -t files < <(ls -tr "$3"/*.png 2>/dev/null || true)
  [ ${#files[@]} -gt 0 ] || return 0
  "$build/qmh-sheet" "$1/$2.png" "$2" "${files[@]}" && echo "contact sheet: $1/$2.png (${#files[@]} shots)"
}
if [ "${1:-}" = "--from" ]; then
  from=$2 out=${3:-build-test/contact-sheets}
  mkdir -p "$out"
  for dir in "$from"/*/; do sheet "$out" "$(basename "$dir")" "$dir"; done
  exit 0
fi
out=${1:-build-test/contact-sheets}
shift || true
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
  mkdir -p "$shots/$name"
  if ! ASAN_OPTIONS=detect_leaks=0 QMH_E2E_SHOTS="$shots/$name" bash tests/e2e/run.sh "$build/qmh" assets "$s" >"$shots/$name.log" 2>&1; then
    cp "$shots/$name.log" "$out/$name.log"
    echo "contact sheet: $name failed; its log: $out/$name.log" >&2
    failed=1
  fi
  sheet "$out" "$name" "$shots/$name"
done
exit $failed
