#!/usr/bin/env bash
# Key-echo latency through the real sound output: the time from a key press in
# the calculator's entry box to the first loud sample of its echo on a private
# PulseAudio server's null sink, read live from the sink's monitor.
#
# build/speak_once presses the key 5 every 400 ms and prints the wall-clock time
# of each press; parec feeds the monitor to build/tests/speech/sound_bursts,
# which prints the time each burst of sound arrived. The figure includes the
# capture path back from the monitor (parec asks for 5 ms), so it is an upper
# bound. The first key is shown on its own: it is the one that would pay for
# anything the sound output had not prepared.
#
# Target: every key, the first included, heard within 30 ms.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tests/speech/private_pulse.sh
source tests/speech/private_pulse.sh

keys=15
gap_ms=400
build_dir=build
report_only=0
readonly target_ms=30
readonly rate=22050

usage() {
    cat <<'USAGE'
usage: scripts/bench_key_echo.sh [options]
  --keys N          key presses (default 15)
  --gap-ms N        time between presses (default 400)
  --build-dir DIR   build folder (default build; the two helpers are built there)
  --report-only     print the figures, never fail on the target
USAGE
}

while (($#)); do
    case $1 in
        --keys) [[ ${2-} =~ ^[1-9][0-9]*$ ]] || { usage >&2; exit 2; }; keys=$2; shift 2 ;;
        --gap-ms) [[ ${2-} =~ ^[1-9][0-9]*$ ]] || { usage >&2; exit 2; }; gap_ms=$2; shift 2 ;;
        --build-dir) [[ -n ${2-} ]] || { usage >&2; exit 2; }; build_dir=$2; shift 2 ;;
        --report-only) report_only=1; shift ;;
        -h | --help) usage; exit 0 ;;
        *) echo "bench_key_echo: unknown option $1" >&2; usage >&2; exit 2 ;;
    esac
done
((gap_ms >= 250)) || { echo "bench_key_echo: --gap-ms below 250 lets the echoes run together" >&2; exit 2; }

for tool in pulseaudio parec pactl timeout cmake; do
    command -v "$tool" >/dev/null || { echo "bench_key_echo: $tool is missing (run scripts/setup.sh)" >&2; exit 2; }
done

[[ -f $build_dir/CMakeCache.txt ]] || cmake -S . -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" --target speak_once sound_bursts >/dev/null
speak_once=$build_dir/speak_once
sound_bursts=$build_dir/tests/speech/sound_bursts

work=$(mktemp -d /tmp/bench_key_echo.XXXXXX)
chmod 700 "$work"
server_pid=""
listener_pid=""
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
    stop_processes "$listener_pid" "$server_pid"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "bench_key_echo: $*" >&2
    exit 1
}

start_private_pulse "$work" bench "$rate" 300 || case $? in
    1) fail "the PulseAudio server exited at start-up; see $work/server.log" ;;
    *) fail "the PulseAudio server did not start within 10 s" ;;
esac

# The listener quits by itself after the last echo; the timeout bounds it otherwise.
listen_s=$((5 + (keys + 2) * gap_ms / 1000 + 20))
# shellcheck disable=SC2016  # $1 to $4 belong to the inner shell
timeout "$listen_s" bash -c 'parec -d bench.monitor --raw --format=s16le --rate=$1 --channels=1 --latency-msec=5 |
    "$2" --rate "$1" --onsets "$3" --ready "$4"' _ "$rate" "$sound_bursts" "$keys" "$work/ready" \
    >"$work/onsets" 2>"$work/listener.log" &
listener_pid=$!
for _ in $(seq 100); do
    [[ -f $work/ready ]] && break
    sleep 0.1
done
[[ -f $work/ready ]] || fail "the monitor delivered nothing within 10 s"

keys_text=$(printf '5%.0s' $(seq "$keys"))
QT_QPA_PLATFORM=offscreen timeout $((30 + keys * gap_ms / 1000)) \
    "$speak_once" keys "$keys_text" --gap-ms "$gap_ms" >"$work/presses" 2>"$work/speak.log" ||
    fail "speak_once failed: $(grep -v 'does not support' "$work/speak.log" || true)"
wait "$listener_pid" || true
listener_pid=""

# Each press is paired with the first burst that arrived after it and before the next press.
awk -v gap="$gap_ms" -v target="$target_ms" -v report_only="$report_only" '
    FNR == NR { press[++n] = $1; next }
    { onset[++m] = $1 }
    END {
        j = 1
        for (i = 1; i <= n; ++i) {
            while (j <= m && onset[j] < press[i]) ++j
            if (j <= m && onset[j] < press[i] + gap * 1e6) { ms[i] = (onset[j] - press[i]) / 1e6; ++j }
            else ms[i] = -1
        }
        missed = 0; k = 0; slowest = 0
        for (i = 1; i <= n; ++i) {
            line = line sprintf(ms[i] < 0 ? " -" : " %.1f", ms[i])
            if (ms[i] < 0) ++missed
            else {
                if (ms[i] > slowest) slowest = ms[i]
                if (i > 1) sorted[++k] = ms[i]
            }
        }
        printf "key echo, ms from key press to sound on the sink:%s\n", line
        if (k == 0) { print "no echo heard after the first key"; exit 1 }
        for (a = 1; a <= k; ++a) for (b = a + 1; b <= k; ++b) if (sorted[b] < sorted[a]) { t = sorted[a]; sorted[a] = sorted[b]; sorted[b] = t }
        median = (k % 2) ? sorted[(k + 1) / 2] : (sorted[k / 2] + sorted[k / 2 + 1]) / 2
        printf "first key: %s ms\n", ms[1] < 0 ? "not heard" : sprintf("%.1f", ms[1])
        printf "later keys: median %.1f ms, min %.1f ms, max %.1f ms over %d keys; %d not heard\n", median, sorted[1], sorted[k], k, missed
        if (missed > 0 || slowest > target) {
            printf "over the target: every key within %d ms (slowest %.1f ms, %d not heard)\n", target, slowest, missed
            if (!report_only) exit 1
        } else printf "every key within the target of %d ms (slowest %.1f ms)\n", target, slowest
    }' "$work/presses" "$work/onsets"
