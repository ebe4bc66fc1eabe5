# Sourced by the sound test and the benchmarks: a private PulseAudio
# server whose only device is a null sink. Its runtime folders, cookie and
# socket all live in one folder of the caller's, so it neither meets nor
# disturbs any other sound server. Kept in the foreground (no -D) so that its
# process id is the caller's to stop.

# start_private_pulse DIR SINK RATE LIFETIME_S
# Starts the server with the log in DIR/server.log, sets server_pid, exports
# what points clients at it, and waits until it answers. Returns 1 when it
# exited at start-up, 2 when it did not answer within 10 s.
start_private_pulse() {
    local dir=$1 sink=$2 sample_rate=$3 lifetime=$4
    export XDG_RUNTIME_DIR=$dir PULSE_RUNTIME_PATH=$dir/runtime HOME=$dir
    export PULSE_STATE_PATH=$dir/state PULSE_CONFIG_PATH=$dir/config
    timeout "$lifetime" pulseaudio -n --system=false --daemonize=no --exit-idle-time=-1 --disallow-exit \
        --use-pid-file=no --log-target=stderr \
        -L "module-null-sink sink_name=$sink rate=$sample_rate channels=1" \
        -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" >"$dir/server.log" 2>&1 &
    server_pid=$!
    export PULSE_SERVER=unix:$dir/native
    for _ in $(seq 100); do
        if [[ -S $dir/native ]] && timeout 2 pactl info >/dev/null 2>&1; then return 0; fi
        kill -0 "$server_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 2
}

# stop_processes PID...: stops each process given (empty ones are skipped) and
# waits for it, for the callers' EXIT traps.
stop_processes() {
    local pid
    for pid in "$@"; do
        [[ -n $pid ]] || continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
