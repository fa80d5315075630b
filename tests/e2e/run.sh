#!/usr/bin/env bash
# Runs one play-through script headless on a fresh data folder. A script
# "NAME.again.qmhs" beside it runs next on the same folder (a relaunch).
# With QMH_E2E_SHOTS set, screenshots are kept there; QMH_E2E_WINDOW=1 plays
# in a window (a display is needed).
set -euo pipefail
qmh="$1"; assets="$2"; script="$3"
data=$(mktemp -d); shots=${QMH_E2E_SHOTS:-$(mktemp -d)}
trap 'rm -rf "$data"; [ -n "${QMH_E2E_SHOTS:-}" ] || rm -rf "$shots"' EXIT
run() {
    # A script may name the scene it runs alone: "# scene: NAME".
    local scene
    scene=$(sed -n 's/^# scene: *//p' "$1" | head -n 1)
    local mode="--headless"
    [ "${QMH_E2E_WINDOW:-}" = 1 ] && mode=""
    "$qmh" $mode --data-dir "$data" --assets "$assets" --script "$1" --shots "$shots" ${scene:+--scene "$scene"}
}
run "$script"
again="${script%.qmhs}.again.qmhs"
if [ -f "$again" ]; then run "$again"; fi
