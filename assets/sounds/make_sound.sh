#!/usr/bin/env bash
# Synthesises one named clip of the game with sox: make_sound.sh <sox> <clip name> <output>.
# Every sound is built from sine/square/triangle tones and filtered noise, so the repository
# holds no recorded audio. docs/audio.md describes each recipe.
set -euo pipefail
SOX=$1
NAME=$2
OUT=$3
RATE=22050
# Clips are written in the mixer's own format (16-bit stereo WAV at 44 100 Hz), so loading one
# is a copy: decoding and resampling 42 clips at start-up cost a tenth of a second.
OUT_RATE=44100
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

times() { awk -v a="$1" -v b="$2" 'BEGIN { print a * b }'; }

# gen <file> <sox effects...>: a mono clip from nothing but the effects (synth first).
gen() {
    local file=$1
    shift
    "$SOX" -n -r "$RATE" "$TMP/$file" "$@" remix - 2>/dev/null
}

# notes <file> <wave> <seconds per step> <semitones from A4 | r>...: a melody, one note per
# step, each with a short fade so steps do not click; r is a rest.
notes() {
    local file=$1 wave=$2 step=$3
    shift 3
    local args=() first=1
    for n in "$@"; do
        [[ $first == 1 ]] || args+=(":")
        first=0
        if [[ $n == r ]]; then
            args+=(synth "$step" sine 0 vol 0)
        else
            args+=(synth "$step" "$wave" "%$n" fade 0.005 "$step" 0.04)
        fi
    done
    "$SOX" -n -r "$RATE" -c 1 "$TMP/$file" "${args[@]}" 2>/dev/null
}

# mix <file> <inputs...>: the inputs played together.
mix() {
    local file=$1
    shift
    local inputs=()
    for f in "$@"; do inputs+=("$TMP/$f"); done
    "$SOX" -m "${inputs[@]}" "$TMP/$file"
}

# finish <file> <peak dB> [effects...]: normalised to the peak, written as the clip.
finish() {
    local file=$1 peak=$2
    shift 2
    "$SOX" "$TMP/$file" -r "$OUT_RATE" -c 2 -b 16 "$OUT" "$@" gain -n "$peak"
}

thump() { # a low falling sine with a breath of noise: ball or bag meeting a hard surface
    local top=$1 bottom=$2 len=$3
    gen tone.wav synth "$len" sine "$top-$bottom" fade p 0.002 "$len" "$(times $len 0.85)"
    gen air.wav synth 0.05 brownnoise lowpass 500 fade 0 0.05 0.045
    mix thump.wav tone.wav air.wav
}

swish() { # filtered noise that rises and falls: the net
    local len=$1 low=$2
    gen net.wav synth "$len" whitenoise highpass "$low" lowpass 9000 fade h 0.06 "$len" \
        "$(times $len 0.7)"
}

coin() { # a short note that jumps a fourth up and rings
    local a=$1 b=$2
    "$SOX" -n -r "$RATE" -c 1 "$TMP/coin.wav" synth 0.07 square "%$a" fade 0 0.07 0.01 : \
        synth 0.4 square "%$b" fade 0 0.4 0.36 lowpass 4500 2>/dev/null
}

tick() { # a dry wooden tick
    local freq=$1 len=$2
    gen tick.wav synth "$len" sine "$freq" fade l 0 "$len" "$(times $len 0.9)"
}

crowd() { # two bands of noise breathing at different rates, swelling and dying away
    local len=$1 rate1=$2 rate2=$3
    gen voices.wav synth "$len" pinknoise band 1100 900 tremolo "$rate1" 45 \
        fade q 0.35 "$len" 0.9
    gen rumble.wav synth "$len" brownnoise lowpass 700 tremolo "$rate2" 30 \
        fade q 0.5 "$len" 1.0
    gen shout.wav synth "$len" pinknoise band 2400 800 tremolo "$(times $rate1 1.7)" 70 \
        fade q 0.25 "$len" 1.2 vol 0.5
    mix crowd.wav voices.wav rumble.wav shout.wav
}

# music <file> <wave> <step> <transpose> <melody...> -- <bass, one note per four steps...>
music() {
    local file=$1 wave=$2 step=$3 shift_by=$4
    shift 4
    local melody=() bass=()
    while [[ $1 != -- ]]; do melody+=("$1"); shift; done
    shift
    bass=("$@")
    local up=() low=()
    for n in "${melody[@]}"; do [[ $n == r ]] && up+=(r) || up+=($((n + shift_by))); done
    for n in "${bass[@]}"; do low+=($((n + shift_by))); done
    notes lead.wav "$wave" "$step" "${up[@]}"
    notes bass.wav triangle "$(times $step 4)" "${low[@]}"
    "$SOX" "$TMP/lead.wav" "$TMP/lead_soft.wav" lowpass 3500 vol 0.45
    "$SOX" "$TMP/bass.wav" "$TMP/bass_soft.wav" vol 0.6
    mix "$file" lead_soft.wav bass_soft.wav
}

# The menu tune: an easy C major walk (semitones from A4).
MENU_LEAD=(3 7 10 7 8 12 10 r 7 10 15 10 8 5 3 r)
MENU_BASS=(-21 -16 -14 -21)
# The match tune: a driving A minor arpeggio.
GAME_LEAD=(0 3 7 12 10 7 3 7 -4 0 3 8 7 3 2 -2)
GAME_BASS=(-24 -24 -28 -26)
MENU=("${MENU_LEAD[@]}" -- "${MENU_BASS[@]}")
GAME=("${GAME_LEAD[@]}" -- "${GAME_BASS[@]}")

case "$NAME" in
BounceSound) thump 120 45 0.22; finish thump.wav -2 ;;
BagLandingSound) thump 85 35 0.3; finish thump.wav -3 ;;
RimSound)
    gen ring.wav synth 0.9 sine 620 sine 1480 sine 2390 sine 3630 fade l 0.001 0.9 0.85
    gen hit.wav synth 0.02 whitenoise highpass 2000 fade 0 0.02 0.015
    mix rim.wav ring.wav hit.wav
    finish rim.wav -5 ;;
FallNetSound) swish 0.4 2500; finish net.wav -6 ;;
FallNetClearSound) swish 0.55 3500; finish net.wav -5 ;;
ShootSound)
    gen whoosh.wav synth 0.3 pinknoise band 800 600 fade h 0.1 0.3 0.15
    finish whoosh.wav -9 ;;
PanelSound)
    gen whoosh.wav synth 0.22 pinknoise band 600 400 fade h 0.08 0.22 0.12
    finish whoosh.wav -12 ;;
TimeoutSound)
    gen buzz.wav synth 0.9 sawtooth 175 sawtooth 178 lowpass 2500 fade 0.01 0.9 0.05
    finish buzz.wav -7 ;;
CheeringSound) crowd 2.0 5 3; finish crowd.wav -4 ;;
CheeringSound2) crowd 2.6 6.5 2.5; finish crowd.wav -4 ;;
ClickSound) tick 1800 0.035; finish tick.wav -8 ;;
CounterSound) tick 1500 0.025; finish tick.wav -12 ;;
CountTimeSound) tick 1000 0.07; finish tick.wav -6 ;;
CountTimeSound2) tick 800 0.07; finish tick.wav -6 ;;
ItemEquipSound)
    "$SOX" -n -r "$RATE" -c 1 "$TMP/clack.wav" synth 0.03 sine 1400 fade l 0 0.03 0.028 : \
        synth 0.05 sine 0 vol 0 : synth 0.04 sine 1000 fade l 0 0.04 0.038 2>/dev/null
    finish clack.wav -8 ;;
ErrorSound)
    "$SOX" -n -r "$RATE" -c 1 "$TMP/err.wav" synth 0.12 square 196 fade 0 0.12 0.02 : \
        synth 0.22 square 156 fade 0 0.22 0.06 lowpass 1800 2>/dev/null
    finish err.wav -9 ;;
MoneySound) coin 2 7; finish coin.wav -9 ;;
CoinsSound) coin 4 9; finish coin.wav -9 ;;
ItemPurchaseSound) coin 7 12; finish coin.wav -9 ;;
BonusMoneySound)
    notes cascade.wav square 0.07 14 19 17 22 21 26
    finish cascade.wav -10 lowpass 4500 ;;
DialogSound) gen pop.wav synth 0.09 sine 400-900 fade 0 0.09 0.06; finish pop.wav -8 ;;
PopupSound) gen pop.wav synth 0.08 sine 600-1300 fade 0 0.08 0.05; finish pop.wav -9 ;;
GemsSound)
    gen gem.wav synth 0.6 sine 2093 sine 3136 sine 4186 fade l 0 0.6 0.58
    finish gem.wav -9 ;;
CardGetSound)
    gen flip.wav synth 0.08 pinknoise band 3000 1500 fade 0 0.08 0.06
    gen chirp.wav synth 0.12 sine 900-1800 fade 0 0.12 0.08
    mix card.wav flip.wav chirp.wav
    finish card.wav -8 ;;
BoardRewardSound) notes arp.wav triangle 0.06 15 19 22 27; finish arp.wav -6 ;;
X4Sound) notes arp.wav square 0.05 12 16 19 24 24; finish arp.wav -9 lowpass 5000 ;;
ItemLevelUpSound) notes arp.wav triangle 0.08 3 7 10 15 19; finish arp.wav -6 ;;
BagAvailableSound) notes chime.wav triangle 0.16 10 15; finish chime.wav -6 ;;
BagOpenSound)
    gen whoosh.wav synth 0.3 pinknoise band 1000 800 fade h 0.1 0.3 0.15
    notes sparkle.wav triangle 0.06 r r 19 22 27 31
    mix open.wav whoosh.wav sparkle.wav
    finish open.wav -5 ;;
WinnerSound) notes fanfare.wav square 0.12 3 7 10 15 15 15; finish fanfare.wav -8 lowpass 4000 ;;
LosserSound)
    notes sad.wav triangle 0.28 -2 -3 -4 -5 -5
    finish sad.wav -6 tremolo 5 30 ;;
FirerSound)
    gen rise.wav synth 0.7 sawtooth 200-1400 lowpass 3000 tremolo 18 60 fade q 0.05 0.7 0.3
    gen roar.wav synth 0.7 brownnoise lowpass 900 fade q 0.1 0.7 0.4
    mix fire.wav rise.wav roar.wav
    finish fire.wav -6 ;;
FindingSound) gen ping.wav synth 0.3 sine 1320 fade l 0 0.3 0.29; finish ping.wav -9 ;;
FindedSound) notes found.wav sine 0.1 19 26 26; finish found.wav -6 ;;
MenuMusic0)
    music tune.wav square 0.25 0 "${MENU[@]}"
    finish tune.wav -6 ;;
MenuMusic1)
    music tune.wav triangle 0.25 -3 "${MENU[@]}"
    finish tune.wav -6 ;;
MenuMusic2)
    music tune.wav square 0.28 2 "${MENU[@]}"
    finish tune.wav -6 ;;
MenuMusic3)
    music tune.wav triangle 0.22 5 "${MENU[@]}"
    finish tune.wav -6 ;;
GameplayMusic0)
    music tune.wav square 0.16 0 "${GAME[@]}"
    finish tune.wav -6 ;;
GameplayMusic1)
    music tune.wav triangle 0.16 2 "${GAME[@]}"
    finish tune.wav -6 ;;
GameplayMusic2)
    music tune.wav square 0.14 -2 "${GAME[@]}"
    finish tune.wav -6 ;;
GameplayMusic3)
    music tune.wav triangle 0.18 3 "${GAME[@]}"
    finish tune.wav -6 ;;
*)
    echo "make_sound.sh: no recipe for '$NAME'" >&2
    exit 1 ;;
esac
