#!/usr/bin/env bash
# Start-up speed and memory of the calculator against a bare Qt Widgets window (one entry box,
# one label), both on a private Xvfb display in the same run.
#
# Time is from launch to the main window being mapped, as the X server reports it (MapNotify,
# watched by build/startup_probe; xdotool search --sync polls only every half second). Peak
# memory is /usr/bin/time's %M after each program has run on for the same settle time past its
# map and been sent SIGTERM. Runs alternate between the programs so that load from elsewhere
# falls on both alike. A raw X window mapped by the probe itself is measured alongside: it is
# the floor that launching, /usr/bin/time and the detection add to every figure.
#
# Both run beside a private PulseAudio server with a null sink, as on a desktop with its sound
# server: without one our start-up check shows its "no sound device" message, which is not the
# start-up being measured.
#
# Limits, on the start with a 1,000-row kept tape (the day's usual start): median time at most
# 1.10x the bare window's; median peak memory at most 1.25x (a guard: the goal is 1.08x, which the
# sound libraries and the window's widget code alone exceed; see docs/MEASUREMENTS.md).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tests/speech/private_pulse.sh
source tests/speech/private_pulse.sh
# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh

runs=30
warmup=2
settle_ms=1000
timeout_ms=10000
build_dir=build
ours=""
report_only=0
readonly time_limit=1.10
readonly memory_limit=1.25

usage() {
    cat <<'EOF'
usage: scripts/bench_startup.sh [options]   (paths are taken from the repository root)
  --runs N          measured runs of each program (default 30)
  --warmup N        unmeasured runs of each program first (default 2)
  --ours PATH       the program to measure (default BUILD/vantrell, built by this script)
  --build-dir DIR   build folder (default build; configured here when it has no cache yet)
  --settle-ms N     how long each program runs on after its map before SIGTERM (default 1000)
  --timeout-ms N    longest wait for a main window in one run (default 10000)
  --report-only     print the figures, never fail on the limits
EOF
}

positive() {
    if ! [[ $2 =~ ^[0-9]+$ ]] || (($2 == 0)); then
        echo "bench_startup: $1 wants a positive number, got '$2'" >&2
        exit 2
    fi
}

while (($#)); do
    case $1 in
        --runs) positive "$1" "${2-}"; runs=$2; shift 2 ;;
        --warmup) [[ ${2-} =~ ^[0-9]+$ ]] || { echo "bench_startup: --warmup wants a number" >&2; exit 2; }
            warmup=$2; shift 2 ;;
        --ours) [[ -n ${2-} ]] || { usage >&2; exit 2; }; ours=$2; shift 2 ;;
        --build-dir) [[ -n ${2-} ]] || { usage >&2; exit 2; }; build_dir=$2; shift 2 ;;
        --settle-ms) positive "$1" "${2-}"; settle_ms=$2; shift 2 ;;
        --timeout-ms) positive "$1" "${2-}"; timeout_ms=$2; shift 2 ;;
        --report-only) report_only=1; shift ;;
        -h | --help) usage; exit 0 ;;
        *) echo "bench_startup: unknown option $1" >&2; usage >&2; exit 2 ;;
    esac
done

for tool in Xvfb /usr/bin/time cmake pulseaudio pactl; do
    command -v "$tool" >/dev/null || { echo "bench_startup: $tool is missing (run scripts/setup.sh)" >&2; exit 2; }
done

work=$(mktemp -d /tmp/bench_startup.XXXXXX)
xvfb_pid=""
server_pid=""
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
    stop_processes "$xvfb_pid" "$server_pid"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Build what is measured; a program given with --ours is taken as it is.
targets=(bare_window startup_probe)
[[ -n $ours ]] || { ours=$build_dir/vantrell; targets+=(vantrell); }
if [[ ! -f $build_dir/CMakeCache.txt ]]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$work/build.log" 2>&1 ||
        { tail -n 30 "$work/build.log" >&2; echo "bench_startup: configuring $build_dir failed" >&2; exit 2; }
fi
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
[[ $build_type == Debug ]] && echo "bench_startup: warning: $build_dir is a Debug build" >&2
if ! cmake --build "$build_dir" --parallel "$(nproc)" --target "${targets[@]}" >"$work/build.log" 2>&1; then
    tail -n 30 "$work/build.log" >&2
    echo "bench_startup: building ${targets[*]} in $build_dir failed" >&2
    exit 2
fi
bare=$build_dir/bare_window
probe=$build_dir/startup_probe
[[ -f $ours && -x $ours ]] || { echo "bench_startup: $ours is not an executable program" >&2; exit 2; }
ours=$(realpath "$ours")

# A display of our own: from :97 up, skipping any that another server holds.
start_xvfb 97 1280x1024 "$work/xvfb.log" || exit 2
xvfb_pid=$xvfb
export DISPLAY QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
mkdir -m 700 "$work/pulse"
# Sets XDG_RUNTIME_DIR and HOME to its folder as well, so both programs share a clean one.
start_private_pulse "$work/pulse" bench 22050 $((runs * 60 + 600)) || case $? in
    1) echo "bench_startup: the PulseAudio server exited at start-up; see its log" >&2; exit 2 ;;
    *) echo "bench_startup: the PulseAudio server did not start within 10 s" >&2; exit 2 ;;
esac

# One run: appends "round map_ms rss_kb" to $work/<name>, or counts a failure with its reason. What
# the program itself writes to stderr is kept in $work/<name>.log and summed up at the end.
declare -A failures=()
measure() {
    local name=$1 round=$2 settle=$3
    shift 3
    local bound=$(((timeout_ms + settle) / 1000 + 15)) line
    if line=$(timeout -k 5 "$bound" "$probe" --timeout-ms "$timeout_ms" --settle-ms "$settle" -- "$@" \
        2>"$work/$name.err"); then
        [[ $line =~ ^map_ms=([0-9.]+)\ rss_kb=([0-9]+)$ ]] ||
            { echo "bench_startup: odd probe output: $line" >&2; exit 2; }
        echo "$round ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}" >>"$work/$name"
    else
        local code=$?
        # Stopped from outside, or the display is gone: no later run can succeed.
        ((code == 130 || code == 143)) && exit "$code"
        kill -0 "$xvfb_pid" 2>/dev/null || { echo "bench_startup: Xvfb has stopped" >&2; exit 2; }
        failures[$name]=$((${failures[$name]:-0} + 1))
        echo "  $name: run failed: $(grep '^startup_probe:' "$work/$name.err" | tail -n1)" >&2
    fi
    grep '^startup_probe:' "$work/$name.err" | grep -v 'no main window' | sed "s|^|  $name: |" >&2 || true
    grep -v '^startup_probe:' "$work/$name.err" >>"$work/$name.log" || true
}

# A kept tape of 1,000 rows, as a day's work leaves it, for the "kept" runs; the
# others start with nothing kept (their state folder stays empty).
mkdir -p -m 700 "$work/keptstate/vantrell"
/usr/bin/python3 - "$work/keptstate/vantrell/tape" <<'PY'
import sys


def figure(value):
    # The spelling the program writes (C++ to_chars, hexadecimal): no 0x, no trailing zeros.
    mantissa, exponent = float(value).hex().replace("0x", "").split("p")
    if "." in mantissa:
        mantissa = mantissa.rstrip("0").rstrip(".")
    return mantissa + "p" + exponent


body = "subtotals\t10\n"
total = 0
for i in range(1, 1001):
    if i % 100 == 0:
        body += "row\ts\t%s\tSt%d=%d\t\n" % (figure(total), i // 100, total)
        total = 0
        continue
    body += "row\tc\t%s\t%d.00\t%d*1\n" % (figure(i), i, i)
    total += i
body += "due\t0\n"
text = "vantrell-tape 1\n" + body
h = 1469598103934665603
for byte in text.encode():
    h = ((h ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
open(sys.argv[1], "w").write(text + "end %016x\n" % h)
PY

one_round() {
    local round=$1
    # Alternate which program goes first, so neither always follows the other.
    if ((round % 2)); then
        measure bare "$round" "$settle_ms" "$bare"
        measure ours "$round" "$settle_ms" "$ours"
        measure kept "$round" "$settle_ms" env XDG_STATE_HOME="$work/keptstate" "$ours"
    else
        measure kept "$round" "$settle_ms" env XDG_STATE_HOME="$work/keptstate" "$ours"
        measure ours "$round" "$settle_ms" "$ours"
        measure bare "$round" "$settle_ms" "$bare"
    fi
    measure floor "$round" 0 "$probe" --map-window
}

echo "bench_startup: display $DISPLAY, $warmup warm-up and $runs measured runs each"
for ((i = 1; i <= warmup; i++)); do one_round "$i"; done
rm -f "$work"/{bare,ours,kept,floor} "$work"/*.log
failures=()
for ((i = 1; i <= runs; i++)); do one_round "$i"; done
# The programs ran in the caller's locale; the arithmetic below wants "." decimals.
export LC_ALL=C

# median / min / max of a column of numbers on stdin
stats() {
    sort -g | awk -v what="$1" '
        { v[NR] = $1 }
        END {
            if (what == "min") print v[1]
            else if (what == "max") print v[NR]
            else if (NR % 2) print v[(NR + 1) / 2]
            else print (v[NR / 2] + v[NR / 2 + 1]) / 2
        }'
}
# $1: run file, $2: column (2 time, 3 memory), $3: median, min or max
stat_of() { cut -d' ' -f"$2" "$work/$1" | stats "$3"; }

row() {
    local name=$1 label=$2
    if [[ ! -s $work/$name ]]; then
        printf '%-26s %5s %10s %10s %12s %12s\n' "$label" 0 - - - -
        return
    fi
    printf '%-26s %5d %10.1f %10.1f %12d %12d\n' "$label" "$(wc -l <"$work/$name")" \
        "$(stat_of "$name" 2 median)" "$(stat_of "$name" 2 min)" \
        "$(stat_of "$name" 3 median)" "$(stat_of "$name" 3 max)"
}

echo
printf '%-26s %5s %10s %10s %12s %12s\n' program runs "median ms" "min ms" "RSS kB med" "RSS kB max"
row bare "bare Qt window"
row ours "ours: ${ours##*/}"
row kept "ours, 1,000 rows kept"
row floor "raw X window (floor)"

status=0
for name in bare ours kept; do
    [[ -s $work/$name.log ]] || continue
    echo "bench_startup: $name wrote to stderr ($(wc -l <"$work/$name.log") lines; the most frequent):" >&2
    sort "$work/$name.log" | uniq -c | sort -rn | head -n3 | sed 's|^|  |' >&2
done
for name in "${!failures[@]}"; do
    echo "bench_startup: $name: ${failures[$name]} of $runs runs failed (reasons above)" >&2
    [[ $name == floor ]] || status=1
done
if [[ ! -s $work/bare || ! -s $work/ours ]]; then
    echo "bench_startup: no figures: a program never showed its main window" >&2
    exit 1
fi
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
# Each round's runs lie close in time, so their ratio shrugs off load that comes and goes.
paired() { join <(sort "$work/$1") <(sort "$work/$2") | awk '{ print $2 / $4 }' | stats median; }
compare() {
    local name=$1 base=$2 label=$3
    [[ -s $work/$name && -s $work/$base ]] || return 0
    printf '%-22s time %s median, %s min, %.3f median of each round'"'"'s ratio; peak memory %s median\n' "$label" \
        "$(ratio "$(stat_of "$name" 2 median)" "$(stat_of "$base" 2 median)")" \
        "$(ratio "$(stat_of "$name" 2 min)" "$(stat_of "$base" 2 min)")" \
        "$(paired "$name" "$base")" \
        "$(ratio "$(stat_of "$name" 3 median)" "$(stat_of "$base" 3 median)")"
}
echo
compare ours bare "ours / bare:"
compare kept bare "kept / bare:"
compare kept ours "kept / ours (empty):"
checked=kept
[[ -s $work/kept ]] || checked=ours
time_ratio=$(ratio "$(stat_of "$checked" 2 median)" "$(stat_of bare 2 median)")
memory_ratio=$(ratio "$(stat_of "$checked" 3 median)" "$(stat_of bare 3 median)")
echo "limits on $checked / bare: time $time_limit, peak memory $memory_limit"

over() { awk -v r="$1" -v l="$2" 'BEGIN { exit !(r > l) }'; }
if over "$time_ratio" "$time_limit"; then
    echo "bench_startup: start-up is ${time_ratio}x the bare window's, over ${time_limit}x" >&2
    status=1
fi
if over "$memory_ratio" "$memory_limit"; then
    echo "bench_startup: peak memory is ${memory_ratio}x the bare window's, over ${memory_limit}x" >&2
    status=1
fi
if ((report_only)); then
    ((status == 0)) || echo "bench_startup: report only: not failing" >&2
    exit 0
fi
exit "$status"
