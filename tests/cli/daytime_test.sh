#!/usr/bin/env bash
# Runs `vantrell-cli daytime` against a daytime server on 127.0.0.1 and compares
# output and exit status. Nothing here reaches another host or sets the clock.
# Usage: daytime_test.sh PATH/TO/vantrell-cli
set -uo pipefail

cli=${1:?usage: daytime_test.sh PATH/TO/vantrell-cli}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
server_pid=
trap 'if [[ -n $server_pid ]]; then kill "$server_pid" 2>/dev/null; fi; rm -rf "$work"' EXIT
failures=0
unset VANTRELL_TIME_SERVER
# The system's interpreter starts fastest; any python3 serves.
python=$(command -v /usr/bin/python3 || command -v python3)

# start_server MODE [ARG]: one connection's server; sets $port.
start_server() {
    rm -f "$work/port"
    "$python" "$here/daytime_server.py" "$work/port" "$@" &
    server_pid=$!
    for _ in $(seq 100); do
        [[ -s $work/port ]] && break
        sleep 0.05
    done
    port=$(cat "$work/port")
}

stop_server() {
    kill "$server_pid" 2>/dev/null
    wait "$server_pid" 2>/dev/null
    server_pid=
}

# check NAME STATUS EXPECTED_STDOUT -- CLI ARGS...
check() {
    local name=$1 status=$2 expected=$3
    shift 4
    local actual rc
    actual=$("$@" 2>/dev/null)
    rc=$?
    if [[ "$actual" != "$expected" || $rc -ne $status ]]; then
        echo "FAIL: $name (exit $rc, expected $status)"
        diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual")
        failures=$((failures + 1))
    fi
}

# reply_case NAME STATUS EXPECTED TEXT: the server sends TEXT in two pieces.
reply_case() {
    start_server reply "$4"
    check "$1" "$2" "$3" -- "$cli" daytime --timeout 5 "127.0.0.1:$port"
    stop_server
}

# The example reply, sent in two pieces; the offset is checked against this shell's clock.
start_server reply '\n52004 01-04-05 12:34:56 50 0 0 50.0 UTC(NIST) *\n'
actual=$("$cli" daytime --timeout 5 "127.0.0.1:$port")
rc=$?
stop_server
expected_offset=$(($(date -u -d '2001-04-05 12:34:56' +%s) - $(date -u +%s)))
if [[ $rc -ne 0 || ! "$actual" =~ ^2001-04-05T12:34:56Z\ (-?[0-9]+)$ ]] ||
    ((BASH_REMATCH[1] - expected_offset > 1 || expected_offset - BASH_REMATCH[1] > 1)); then
    echo "FAIL: example reply: exit $rc, '$actual', offset near $expected_offset expected"
    failures=$((failures + 1))
fi
reply_case "no leading line feed" 1 "error the reply does not begin with a line feed" \
    '52004 01-04-05 12:34:56 50 0 0 50.0 UTC(NIST) *\n'
reply_case "unhealthy server" 1 "error the server reports that its time may be wrong" \
    '\n52004 01-04-05 12:34:56 50 0 2 50.0 UTC(NIST) *\n'
reply_case "MJD of another day" 1 "error the reply's MJD does not match its date" \
    '\n52005 01-04-05 12:34:56 50 0 0 50.0 UTC(NIST) *\n'
reply_case "closed mid-line" 1 "error the reply line is incomplete" '\n52004 01-04-05 12:34'
reply_case "closed without a word" 1 "error the server closed without a reply" ''
reply_case "no colon" 1 "error the reply holds no time" '\nhello\n'

# The offset of a server an hour ahead; the reply's second may tick over on the way.
start_server now 3600
actual=$("$cli" daytime --timeout 5 "127.0.0.1:$port")
rc=$?
stop_server
if [[ $rc -ne 0 || ! "$actual" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z\ (3599|3600|3601)$ ]]; then
    echo "FAIL: offset of a server an hour ahead: exit $rc, '$actual'"
    failures=$((failures + 1))
fi

# The server named by the environment, as the window reads it.
start_server now -120
actual=$(VANTRELL_TIME_SERVER="127.0.0.1:$port" "$cli" daytime --timeout 5)
stop_server
if [[ ! "$actual" =~ \ (-119|-120|-121)$ ]]; then
    echo "FAIL: server from VANTRELL_TIME_SERVER: '$actual'"
    failures=$((failures + 1))
fi

start_server endless
check "endless reply" 1 "error the reply is too long" -- "$cli" daytime --timeout 5 "127.0.0.1:$port"
stop_server

start_server silent
check "silent server" 1 "error timed out waiting for the reply" -- "$cli" daytime --timeout 0.3 "127.0.0.1:$port"
stop_server

# A port nobody listens on: the server is started and stopped before use.
start_server silent
closed_port=$port
stop_server
actual=$("$cli" daytime --timeout 5 "127.0.0.1:$closed_port")
rc=$?
if [[ $rc -ne 1 || "$actual" != "error Connection refused" ]]; then
    echo "FAIL: refused connection: exit $rc, '$actual'"
    failures=$((failures + 1))
fi

check "bad timeout" 1 "error not a timeout in seconds: -1" -- "$cli" daytime --timeout -1 127.0.0.1:1
check "bad port" 1 "error not a server address: 127.0.0.1:70000" -- "$cli" daytime 127.0.0.1:70000
check "unknown option" 1 "error unknown option: --now" -- "$cli" daytime --now
check "empty server name" 1 "error not a server address: an empty name" -- "$cli" daytime ""

# --set without CAP_SYS_TIME and without a system bus must fail cleanly. It only
# runs when the capability is certainly gone, so the clock is never touched.
no_time_cap=()
if command -v setpriv >/dev/null && setpriv --inh-caps=-sys_time --bounding-set=-sys_time true 2>/dev/null; then
    no_time_cap=(setpriv --inh-caps=-sys_time --bounding-set=-sys_time)
fi
cap_eff=$("${no_time_cap[@]}" awk '/^CapEff/ {print $2}' /proc/self/status)
if (( (16#$cap_eff >> 25) & 1 )); then
    echo "skipped: --set (CAP_SYS_TIME could not be dropped)"
else
    start_server reply '\n52004 01-04-05 12:34:56 50 0 0 50.0 UTC(NIST) *\n'
    actual=$(DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work/no-bus "${no_time_cap[@]}" "$cli" daytime --set --timeout 5 "127.0.0.1:$port" 2>/dev/null)
    rc=$?
    stop_server
    if [[ $rc -ne 1 || ! "$actual" =~ ^error\ (the\ clock\ could\ not\ be\ set|permission\ to\ set\ the\ clock\ was\ refused) ]]; then
        echo "FAIL: --set without permission: exit $rc, '$actual'"
        failures=$((failures + 1))
    fi
fi

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all daytime checks passed"
