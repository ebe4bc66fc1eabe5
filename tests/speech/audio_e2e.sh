#!/usr/bin/env bash
# End to end through the real sound output: a private PulseAudio server with a
# null sink, the calculator reading the result 36 aloud into it (san1 shi2 liu4
# dian3 ling2 ling2), parec recording the sink's monitor, and the recording
# checked for six separate bursts of sound, one per 200 ms step of the queue.
# With --digits the result is read digit by digit (san1 liu4 dian3 ling2
# ling2): five bursts, each sample begun when the player has said the one
# before has ended, so speak_once ends only if those ends reach the reading.
#
#   audio_e2e.sh SPEAK_ONCE SOUND_BURSTS [--digits]
#
# Every wait is bounded; the server and the recorder are stopped on any exit.
# Exits 77 (skipped) when the PulseAudio tools are not installed.
set -euo pipefail
# shellcheck source=tests/speech/private_pulse.sh
source "$(dirname "$0")/private_pulse.sh"

speak_once=$1
sound_bursts=$2
reading=${3:-}
if [[ $reading == --digits ]]; then
    readonly expected_bursts=5
else
    readonly expected_bursts=6
fi
readonly rate=22050

for tool in pulseaudio parec pactl timeout; do
    if ! command -v "$tool" >/dev/null; then
        echo "audio_e2e: $tool is not installed (scripts/setup.sh installs it); skipped" >&2
        exit 77
    fi
done

work=$(mktemp -d /tmp/audio_e2e.XXXXXX)
chmod 700 "$work"
server_pid=""
recorder_pid=""
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
    stop_processes "$recorder_pid" "$server_pid"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "audio_e2e: $*" >&2
    if [[ -f $work/server.log ]]; then
        echo "--- server log" >&2
        tail -n 20 "$work/server.log" >&2
    fi
    exit 1
}

start_private_pulse "$work" e2e "$rate" 80 || case $? in
    1) fail "the PulseAudio server exited at start-up" ;;
    *) fail "the PulseAudio server did not start within 10 s" ;;
esac

timeout 60 parec -d e2e.monitor --raw --format=s16le --rate=$rate --channels=1 --latency-msec=20 \
    >"$work/recording.raw" 2>"$work/parec.log" &
recorder_pid=$!
# The monitor delivers nothing for a while after a fresh server starts: wait
# until a quarter second of silence has arrived, so the speech is not missed.
recording=0
for _ in $(seq 100); do
    if (($(stat -c %s "$work/recording.raw") >= rate / 2)); then
        recording=1
        break
    fi
    kill -0 "$recorder_pid" 2>/dev/null || fail "parec exited: $(cat "$work/parec.log")"
    sleep 0.1
done
((recording)) || fail "parec recorded nothing within 10 s"

QT_QPA_PLATFORM=offscreen timeout 40 "$speak_once" result 36 ${reading:+"$reading"} || fail "speak_once failed (exit $?)"

kill -INT "$recorder_pid" 2>/dev/null || true
wait "$recorder_pid" 2>/dev/null || true
recorder_pid=""

report=$("$sound_bursts" --rate $rate <"$work/recording.raw")
count=$(awk '/^bursts/ { print $2 }' <<<"$report")
if [[ $count != "$expected_bursts" ]]; then
    echo "$report" >&2
    fail "expected $expected_bursts bursts of sound, heard $count"
fi

# One syllable per 200 ms step, or one after the other's end (the samples are
# shorter than a step): the bursts start roughly that far apart.
spacing=$(awk '/^burst / { if (n++) printf "%d ", $2 - last; last = $2 }' <<<"$report")
for gap in $spacing; do
    if ((gap < 120 || gap > 320)); then
        echo "$report" >&2
        fail "bursts ${spacing}ms apart; expected about 200 ms each"
    fi
done
echo "audio_e2e: heard $count bursts, ${spacing}ms apart"
