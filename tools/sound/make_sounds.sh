#!/usr/bin/env bash
# Makes the five sound effects of Flag Quiz with sox, then checks each one.
#
#   tools/sound/make_sounds.sh
#
# Writes resources/sounds/{click,wrong,accept,lose,win}.wav (16-bit mono 44.1 kHz)
# and a spectrogram of each into build/sound-check/. Every clip is synthesised
# from sine partials, so the output depends on nothing but sox; -R keeps the
# dither noise repeatable, so a re-run gives byte-identical files.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out_dir="$root/resources/sounds"
check_dir="$root/build/sound-check"
rate=44100

if ! command -v sox >/dev/null 2>&1; then
    echo "sox is missing: install the Debian package 'sox' (apt-get install sox)" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out_dir" "$check_dir"

# Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz), times a partial ratio.
hz() { awk -v n="$1" -v r="${2:-1}" 'BEGIN { printf "%.3f", r * 440 * 2 ^ ((n - 69) / 12) }'; }

# partial OUT DUR FREQ ATTACK POWER [SWEEP_TO]
# One sine of DUR seconds. It rises over ATTACK seconds along a half sine
# (a raised cosine, which starts with zero slope and so splatters no broadband
# tick), then decays to silence over the whole length as (1 - t/DUR)^POWER,
# built from POWER linear fades. A power of 2 to 4 is close enough to the
# ring of a struck bar and always ends at exactly zero, so no clip ends in a
# step. SWEEP_TO glides the pitch (exponentially) to that frequency.
partial() {
    local out=$1 dur=$2 freq=$3 attack=$4 power=$5 to=${6:-}
    local tone=$freq
    [[ -n $to ]] && tone="$freq/$to"
    local fades=()
    for ((i = 0; i < power; i++)); do fades+=(fade t 0 -0 "$dur"); done
    sox -R -n -r "$rate" -c 1 "$out" synth "$dur" sine "$tone" fade h "$attack" "${fades[@]}"
}

# note OUT START DUR MIDI ATTACK SWEEP_SEMITONES "RATIO:WEIGHT:POWER ..."
# A note made of partials at RATIO times the base pitch, each with its own
# weight and decay power (upper partials die away faster, as on a real bell
# or marimba), delayed by START seconds. A non-zero sweep bends the whole note
# down by that many semitones over its length, which gives the "bonk".
note() {
    local out=$1 start=$2 dur=$3 midi=$4 attack=$5 sweep=$6 partials=$7
    local mix=() k=0
    for p in $partials; do
        IFS=: read -r ratio weight power <<<"$p"
        local f to=""
        f=$(hz "$midi" "$ratio")
        [[ $sweep != 0 ]] && to=$(awk -v f="$f" -v s="$sweep" 'BEGIN { printf "%.3f", f * 2 ^ (-s / 12) }')
        partial "$work/p$k.sox" "$dur" "$f" "$attack" "$power" $to
        # Half weight keeps the sum of partials inside full scale; the level
        # is set once, at the end, in finish.
        mix+=(-v "$(awk -v w="$weight" 'BEGIN { print w / 2 }')" "$work/p$k.sox")
        k=$((k + 1))
    done
    if ((k == 1)); then
        # -m needs two inputs; a single partial is only scaled.
        sox -R "${mix[@]}" "$work/n.sox" pad "$start"
    else
        sox -R -m "${mix[@]}" "$work/n.sox" pad "$start"
    fi
    mv "$work/n.sox" "$out"
    rm -f "$work"/p*.sox
}

# finish NAME PEAK_DB FILES...
# Mixes the notes, removes any DC, sets the peak to PEAK_DB dBFS and writes
# the 16-bit clip. The short final fade only guards the last milliseconds.
finish() {
    local name=$1 peak=$2
    shift 2
    local mix=() share
    share=$(awk -v n=$# 'BEGIN { print 1 / n }')
    for f in "$@"; do mix+=(-v "$share" "$f"); done
    if (($# == 1)); then
        sox -R "${mix[@]}" "$work/mix.sox"
    else
        sox -R -m "${mix[@]}" "$work/mix.sox"
    fi
    sox -R "$work/mix.sox" -r "$rate" -c 1 -b 16 -e signed-integer "$out_dir/$name.wav" \
        highpass 30 gain -n "$peak" fade q 0 -0 0.005
    rm -f "$work"/*.sox
}

# Timbres, as "ratio:weight:decay-power" lists.
soft="1:1:2 2:0.30:3 3:0.10:4"          # round, marimba-like
bell="1:1:2 2:0.35:3 3:0.15:4 4.2:0.06:5"  # bright chime with a faint bell partial
warm="1:1:1 2:0.30:2 3:0.10:3"          # mellow, slow-dying

# click: a 35 ms sine "pop" gliding from 1.8 kHz down to 900 Hz, 1 ms attack.
partial "$work/c.sox" 0.035 1800 0.001 3 900
finish click -12 "$work/c.sox"

# wrong: two soft notes a major third apart going down (E4 then C4), each
# bending down half a semitone, marimba timbre.
note "$work/w1.sox" 0.00 0.18 64 0.004 0.5 "$soft"
note "$work/w2.sox" 0.15 0.22 60 0.004 0.5 "$soft"
finish wrong -9 "$work/w1.sox" "$work/w2.sox"

# accept: a rising fifth, A5 then E6, bell timbre, the second ringing longer.
note "$work/a1.sox" 0.00 0.25 81 0.002 0 "$bell"
note "$work/a2.sox" 0.09 0.33 88 0.002 0 "$bell"
finish accept -8 "$work/a1.sox" "$work/a2.sox"

# lose: G4 E4 D4 C4 stepping down, mellow timbre with a soft 15 ms attack,
# the last note held and dying away; 1 s in all.
note "$work/l1.sox" 0.00 0.30 67 0.015 0 "$warm"
note "$work/l2.sox" 0.20 0.30 64 0.015 0 "$warm"
note "$work/l3.sox" 0.40 0.30 62 0.015 0 "$warm"
note "$work/l4.sox" 0.60 0.40 60 0.015 0 "$warm"
finish lose -9 "$work"/l[1-4].sox

# win: a C major arpeggio C5 E5 G5 C6 rising every 0.1 s, then a G5 C6 E6
# chord that rings out to 1.4 s, bell timbre.
note "$work/v1.sox" 0.00 0.30 72 0.003 0 "$bell"
note "$work/v2.sox" 0.10 0.30 76 0.003 0 "$bell"
note "$work/v3.sox" 0.20 0.30 79 0.003 0 "$bell"
note "$work/v4.sox" 0.30 0.30 84 0.003 0 "$bell"
note "$work/v5.sox" 0.45 0.95 79 0.004 0 "$warm"
note "$work/v6.sox" 0.45 0.95 84 0.004 0 "$warm"
note "$work/v7.sox" 0.45 0.95 88 0.004 0 "$warm"
finish win -8 "$work"/v[1-7].sox

# ---- checks -----------------------------------------------------------------
# Each clip: its header, sox's statistics, and limits that a clean clip meets:
# the expected length, a peak of at most 0.5 (-6 dBFS), no DC offset, and
# a start from silence (first 4 samples) and near-silence in the last 2 ms,
# so neither end clicks.
fail=0
stat_of() { sox "$1" -n "${@:2}" stat 2>&1; }
field() { awk -F: -v k="$1" '$1 ~ "^" k { gsub(/ /, "", $2); print $2 }'; }
# The larger of |maximum| and |minimum| from sox's statistics on stdin.
abs_peak() {
    awk -F: '/^Maximum amplitude/ { a = $2 + 0 } /^Minimum amplitude/ { b = -$2 }
             END { print (a > b ? a : b) }'
}
check() {
    local what=$1 ok=$2
    if [[ $ok == 1 ]]; then echo "  ok    $what"; else echo "  FAIL  $what"; fail=1; fi
}
within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { print (v >= lo && v <= hi) ? 1 : 0 }'; }

total=0
# name  min-seconds  max-seconds
while read -r name lo hi; do
    f="$out_dir/$name.wav"
    echo "== $name.wav"
    sox --i "$f" | sed -n '/Channels\|Sample Rate\|Precision\|Duration\|File Size\|Sample Encoding/p' | sed 's/^/  /'
    s=$(stat_of "$f")
    echo "$s" | sed -n '/Length\|Maximum amplitude\|Minimum amplitude\|Mean    amplitude\|RMS     amplitude\|Rough   frequency/p' | sed 's/^/  /'
    len=$(echo "$s" | field "Length")
    peak=$(echo "$s" | abs_peak)
    mean=$(echo "$s" | field "Mean    amplitude")
    head_peak=$(stat_of "$f" trim 0 4s | abs_peak)
    tail_peak=$(stat_of "$f" reverse trim 0 0.002 | abs_peak)
    check "length $len s in [$lo, $hi]" "$(within "$len" "$lo" "$hi")"
    check "peak $peak <= 0.5" "$(within "$peak" 0 0.5)"
    check "mean $mean (no DC offset)" "$(within "$mean" -0.001 0.001)"
    check "first 4 samples peak $head_peak < 0.05" "$(within "$head_peak" 0 0.05)"
    check "last 2 ms peak $tail_peak < 0.01" "$(within "$tail_peak" 0 0.01)"
    sox "$f" -n spectrogram -x 600 -y 257 -z 90 -t "$name.wav" -o "$check_dir/$name.png"
    total=$((total + $(stat -c %s "$f")))
done <<'TABLE'
click 0.02 0.06
wrong 0.30 0.45
accept 0.35 0.50
lose 0.90 1.10
win 1.30 1.60
TABLE

# The clips are made to overlap: all five started at the same instant must
# still sum to less than full scale.
sox -m -v 1 "$out_dir/click.wav" -v 1 "$out_dir/wrong.wav" -v 1 "$out_dir/accept.wav" \
    -v 1 "$out_dir/lose.wav" -v 1 "$out_dir/win.wav" -b 32 -e floating-point "$work/all.wav"
all_peak=$(stat_of "$work/all.wav" | abs_peak)
echo "== all five at once"
check "peak of the sum $all_peak < 1.0" "$(within "$all_peak" 0 0.999)"
echo "== size"
check "total $total bytes < 300 KB" "$( ((total < 300 * 1024)) && echo 1 || echo 0)"
echo "spectrograms: $check_dir/*.png"
exit $fail
