#!/usr/bin/env bash
# Regenerates the short music loops and interface effects under
# assets/Resources/Sound with sox (Debian: sox libsox-fmt-all). The clips
# are committed, so the build never runs this.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v sox >/dev/null || { echo "sox is missing: apt-get install -y sox libsox-fmt-all" >&2; exit 1; }

OUT=assets/Resources/Sound
RATE=22050
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT/BGM" "$OUT/SFX"

# Repeatable mode, mono, 16-bit: the same script gives the same samples.
S() { sox -R -D "$@"; }

# One chord bar: a soft sine pad under a pluck arpeggio an octave up.
# Semitones are counted from A4 (0 = 440 Hz); $1 bar seconds, $2 notes per bar, $3 output, rest the chord.
bar() {
    local len=$1 notes=$2 out=$3; shift 3
    local chord=("$@") step files=() i n p
    step=$(awk "BEGIN{printf \"%.4f\", $len/$notes}")
    S -r $RATE -c ${#chord[@]} -n "$TMP/pad.wav" synth "$len" $(for n in "${chord[@]}"; do printf 'sine %%%s ' "$n"; done) \
        remix - fade q 0.6 "$len" 0.9 gain -n -16
    local pattern=(0 1 2 1 0 2 1 2)
    for ((i = 0; i < notes; i++)); do
        p=${pattern[i % 8]}
        n=$((chord[p % ${#chord[@]}] + 12))
        S -n -r $RATE -c 1 "$TMP/n$i.wav" synth "$step" pluck %$n fade 0 "$step" "$step" gain -n -20
        files+=("$TMP/n$i.wav")
    done
    S "${files[@]}" "$TMP/arp.wav"
    S -m "$TMP/pad.wav" "$TMP/arp.wav" "$out"
}

# A looping track: bars in order, a light reverb, then low-bitrate Vorbis.
# $1 code, $2 bar seconds, $3 notes per bar, then chords as quoted lists.
track() {
    local code=$1 len=$2 notes=$3; shift 3
    local parts=() k=0 c
    for c in "$@"; do
        # shellcheck disable=SC2086
        bar "$len" "$notes" "$TMP/bar$k.wav" $c
        parts+=("$TMP/bar$k.wav"); k=$((k + 1))
    done
    S "${parts[@]}" "$TMP/$code.wav" lowpass 3000 reverb 35 50 60 channels 1 gain -n -3
    S "$TMP/$code.wav" -C -1 "$OUT/BGM/$code.ogg"
}

track bgm0001 3   8  "-12 -9 -5" "-16 -12 -9" "-9 -5 -2" "-14 -10 -7"   # lobby: Am F C G
track bgm0002 3   8  "-7 -4 0" "-11 -7 -4" "-16 -12 -9" "-9 -5 -2"      # Dm Bb F C
track bgm0003 3   8  "-5 -2 2" "-9 -5 -2" "-14 -10 -7" "-7 -3 0"        # Em C G D
track bgm0004 2.5 16 "-9 -6 -2" "-13 -9 -6" "-6 -2 1" "-11 -7 -4"      # Cm Ab Eb Bb, ticking
track bgm0005 3   8  "-16 -12 -9" "-7 -4 0" "-11 -7 -4" "-9 -5 -2"      # F Dm Bb C
track bgm0006 4   4  "2 5 9" "-2 2 5" "-7 -3 0" "0 4 7"                 # Bm G D A, slow
track bgm0052 3   8  "-12 -9 -5" "-5 -2 2" "-16 -12 -9" "-5 -1 2"       # Am Em F E

# Interface and room effects: short 16-bit WAV so they start without decoding delay.
sfx() { S -n -r $RATE -c 1 -b 16 "$@"; }
sfx "$OUT/SFX/click.wav" synth 0.05 sine 1800 fade 0 0.05 0.04 gain -n -8

for n in 3 7 10 15; do sfx "$TMP/g$n.wav" synth 0.09 pluck %$n gain -n -6; done
S "$TMP"/g3.wav "$TMP"/g7.wav "$TMP"/g10.wav "$TMP"/g15.wav "$TMP/get.wav" pad 0 0.4 reverb 40
S "$TMP/get.wav" -b 16 "$OUT/SFX/item_get.wav" channels 1 gain -n -4

sfx "$TMP/creak.wav" synth 0.7 sawtooth 85:135 gain -6 tremolo 17 70 lowpass 1100 fade 0.05 0.7 0.25 gain -n -10
sfx "$TMP/thud.wav" synth 0.3 sine 70:38 fade 0 0.3 0.25 gain -n -4
S "$TMP/creak.wav" "$TMP/thud.wav" -b 16 "$OUT/SFX/door_open.wav" reverb 30

for n in 3 7 10 15; do sfx "$TMP/s$n.wav" synth 0.13 pluck %$n gain -n -6; done
S -r $RATE -c 4 -n "$TMP/schord.wav" synth 0.9 sine %3 sine %7 sine %10 sine %15 remix - fade 0 0.9 0.7 gain -n -8
S "$TMP"/s3.wav "$TMP"/s7.wav "$TMP"/s10.wav "$TMP"/s15.wav "$TMP/schord.wav" "$TMP/succ.wav" reverb 45
S "$TMP/succ.wav" -b 16 "$OUT/SFX/success.wav" channels 1 gain -n -3

sfx "$TMP/f1.wav" synth 0.22 triangle %7 fade 0 0.22 0.05 gain -n -8
sfx "$TMP/f2.wav" synth 0.22 triangle %3 fade 0 0.22 0.05 gain -n -8
sfx "$TMP/f3.wav" synth 0.5 triangle %0 fade 0 0.5 0.4 gain -n -8
S "$TMP/f1.wav" "$TMP/f2.wav" "$TMP/f3.wav" -b 16 "$OUT/SFX/fail.wav" gain -3 lowpass 2000 reverb 25 gain -n -3

for n in 22 27; do sfx "$TMP/c$n.wav" synth 0.08 sine %$n fade 0 0.08 0.06 gain -n -8; done
S "$TMP/c22.wav" "$TMP/c27.wav" -b 16 "$OUT/SFX/coin.wav" pad 0 0.25 reverb 30

du -ch "$OUT"/BGM/*.ogg "$OUT"/SFX/*.wav | tail -1
