#!/bin/sh
# Rebuilds the game's sounds from nothing but sox synthesis (apt-get install sox libsox-fmt-all).
# Everything is mono, 22.05 kHz, low-quality Vorbis: small enough to ship.
set -e
cd "$(dirname "$0")"
R="-r 22050 -c 1"
Q="-C 0"

# Pick-ups: short bright blips.
sox -n $R $Q coin.ogg synth 0.07 square 988 : synth 0.2 square 1319 fade 0 0.2 0.16 vol 0.3
sox -n $R $Q key.ogg synth 0.09 triangle 1047 : synth 0.09 triangle 1319 : synth 0.25 triangle 1568 fade 0 0.25 0.2 vol 0.5
sox -n $R $Q checkpoint.ogg synth 0.12 sine 523 : synth 0.12 sine 659 : synth 0.12 sine 784 : synth 0.35 sine 1047 fade 0 0.35 0.3 vol 0.6
sox -n $R $Q click.ogg synth 0.035 square 1800 fade 0 0.035 0.03 vol 0.3

# Ball: a filtered noise loop for rolling (whole seconds so the loop has no seam), fall, hits.
sox -n $R $Q rolling.ogg synth 2 brownnoise lowpass 300 vol 0.8 fade 0.02 2 0.02
sox -n $R $Q fall.ogg synth 0.9 sine 880-110 fade 0 0.9 0.3 vol 0.5
sox -n $R $Q hit.ogg synth 0.12 pinknoise lowpass 1200 fade 0 0.12 0.1 vol 0.7
sox -n $R $Q hit_metal.ogg synth 0.35 sine 1480 sine 2217 fade 0 0.35 0.33 vol 0.4
sox -n $R $Q boost.ogg synth 0.45 sawtooth 220-1200 lowpass 2500 fade 0 0.45 0.15 vol 0.35
sox -n $R $Q respawn.ogg synth 0.4 sine 330-990 fade 0 0.4 0.1 vol 0.5

# Meta-game: win jingle, chest, gift.
sox -n $R $Q win.ogg synth 0.14 triangle 523 : synth 0.14 triangle 659 : synth 0.14 triangle 784 : synth 0.5 triangle 1047 fade 0 0.5 0.4 vol 0.6
sox -n $R $Q chest.ogg synth 0.18 pinknoise lowpass 600 : synth 0.3 sine 784 sine 1175 fade 0 0.3 0.25 vol 0.5
sox -n $R $Q gift.ogg synth 0.1 sine 1319 : synth 0.1 sine 1568 : synth 0.1 sine 2093 : synth 0.3 sine 2637 fade 0 0.3 0.25 vol 0.4

# Music: an eight-second loop of arpeggios in C, A minor, F and G over a soft bass.
notes() {
    for f in "$@"; do printf ' synth 0.25 triangle %s fade 0 0.25 0.2 :' "$f"; done
}
ARP="$(notes 262 330 392 523 262 330 392 523 220 262 330 440 220 262 330 440 175 220 262 349 175 220 262 349 196 247 294 392 196 247 294 392)"
sox -n $R -t wav /tmp/skyroll-arp.wav ${ARP%:}
sox -n $R -t wav /tmp/skyroll-bass.wav synth 2 sine 131 : synth 2 sine 110 : synth 2 sine 87 : synth 2 sine 98
sox -m -v 0.35 /tmp/skyroll-arp.wav -v 0.3 /tmp/skyroll-bass.wav $R $Q music.ogg
rm -f /tmp/skyroll-arp.wav /tmp/skyroll-bass.wav
