#!/usr/bin/env bash
# start|stop DIR: a private PulseAudio server whose only device is a null sink,
# listening on DIR/native, for the sound tests. Stops only the server it started.
set -euo pipefail
action=$1
dir=$2
case "$action" in
    start)
        mkdir -p "$dir"
        chmod 700 "$dir"
        if [ -f "$dir/pid" ] && kill -0 "$(cat "$dir/pid")" 2>/dev/null; then exit 0; fi
        rm -f "$dir/native"
        XDG_RUNTIME_DIR=$dir HOME=$dir pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
            --use-pid-file=no -L "module-null-sink sink_name=silent rate=22050 channels=1" \
            -L "module-native-protocol-unix socket=$dir/native auth-anonymous=1" >"$dir/log" 2>&1 &
        echo $! >"$dir/pid"
        for _ in $(seq 50); do
            [ -S "$dir/native" ] && exit 0
            sleep 0.1
        done
        echo "null_sink.sh: PulseAudio did not start; see $dir/log" >&2
        exit 1
        ;;
    stop)
        if [ -f "$dir/pid" ]; then
            kill "$(cat "$dir/pid")" 2>/dev/null || true
            rm -f "$dir/pid"
        fi
        ;;
esac
