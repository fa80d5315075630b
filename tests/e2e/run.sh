#!/usr/bin/env bash
# Runs one play-through script headless on a fresh data folder.
set -euo pipefail
qmh="$1"; assets="$2"; script="$3"
data=$(mktemp -d); shots=$(mktemp -d)
trap 'rm -rf "$data" "$shots"' EXIT
"$qmh" --headless --data-dir "$data" --assets "$assets" --script "$script" --shots "$shots"
