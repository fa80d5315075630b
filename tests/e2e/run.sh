#!/usr/bin/env bash
# Runs one play-through script headless on a fresh data folder.
set -euo pipefail
qmh="$1"; assets="$2"; script="$3"
data=$(mktemp -d); shots=$(mktemp -d)
trap 'rm -rf "$data" "$shots"' EXIT
# A script may name the scene it runs alone: "# scene: NAME".
scene=$(sed -n 's/^# scene: *//p' "$script" | head -n 1)
"$qmh" --headless --data-dir "$data" --assets "$assets" --script "$script" --shots "$shots" ${scene:+--scene "$scene"}
