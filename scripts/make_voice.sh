#!/usr/bin/env bash
# Makes the 24 voice samples in assets/voice/: 22 Mandarin syllables spoken by
# espeak-ng, plus the reveal tick "start" and the warning "error" made by sox.
# Each syllable is trimmed of silence and, where needed, sped up so it fits one
# 200 ms step of the speech queue. The WAV files are committed; the build only
# packs them, so run this again only to change the voice.
set -euo pipefail
cd "$(dirname "$0")/.."

out=assets/voice
rate=22050
max_seconds=0.18      # a syllable must end before the next 200 ms tick
max_equal_seconds=0.36 # "equal" is two syllables and is played to its end
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# sox without dither, so the same input gives the same bytes.
format=(-r "$rate" -c 1 -b 16 -e signed-integer)

# name and the pinyin espeak-ng reads; tone digits give the citation tones.
syllables=(
    ling2:ling2 yi1:yi1 er4:er4 san1:san1 si4:si4 wu3:wu3 liu4:liu4 qi1:qi1 ba1:ba1 jiu3:jiu3
    shi2:shi2 dian3:dian3 jia1:jia1 jian3:jian3 cheng2:cheng2 chu2:chu2 "equal:deng3 yu2"
    yi4:yi4 wan4:wan4 qian1:qian1 bai3:bai3 fu4:fu4
)

seconds() { soxi -D "$1"; }

for entry in "${syllables[@]}"; do
    name=${entry%%:*}
    pinyin=${entry#*:}
    limit=$max_seconds
    [ "$name" = equal ] && limit=$max_equal_seconds
    # The pinyin variant of the Mandarin voice reads tone-numbered pinyin; the
    # plain one would read Latin letters as English.
    espeak-ng -v cmn-latn-pinyin -s 200 -w "$work/raw.wav" "$pinyin" 2>/dev/null
    sox -D "$work/raw.wav" "${format[@]}" "$work/trim.wav" \
        silence 1 0.005 1% reverse silence 1 0.005 1% reverse
    length=$(seconds "$work/trim.wav")
    tempo=$(awk -v l="$length" -v m="$limit" 'BEGIN { t = l / m; printf "%.3f", (t > 1 ? t * 1.02 : 1) }')
    sox -D "$work/trim.wav" "${format[@]}" "$work/fit.wav" tempo -s "$tempo"
    # Short fades keep the cut edges from clicking; -1 dBFS peaks.
    sox -D "$work/fit.wav" "${format[@]}" "$out/$name.wav" fade t 0.004 0 0.012 gain -n -1
    printf '%-7s %-10s %.3f s -> %.3f s\n' "$name" "$pinyin" "$length" "$(seconds "$out/$name.wav")"
done

# "start": a soft 12 ms tick, played on every step of the result reveal.
sox -D -n "${format[@]}" "$out/start.wav" synth 0.012 sine 1800 fade t 0.002 0.012 0.008 gain -n -14

# "error": two quick beeps, 60 ms each with a 30 ms gap.
sox -D -n "${format[@]}" "$work/beep.wav" synth 0.06 square 880 fade t 0.004 0.06 0.008 gain -n -8
sox -D "$work/beep.wav" "${format[@]}" "$out/error.wav" pad 0 0.03 repeat 1 trim 0 0.15
printf '%-7s %.3f s\n' start "$(seconds "$out/start.wav")" error "$(seconds "$out/error.wav")"
du -cb "$out"/*.wav | tail -n 1
