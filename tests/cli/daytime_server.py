#!/usr/bin/env python3
"""A one-connection daytime server on 127.0.0.1 for daytime_test.sh.

Usage: daytime_server.py PORTFILE MODE [ARG]
  reply TEXT    sends TEXT (Python escapes such as \\n allowed) in two pieces, then closes
  now OFFSET    sends a well-formed line for the current UTC time plus OFFSET seconds
  silent        accepts and says nothing until the client goes
  endless       sends digits until the client goes
The chosen port is written to PORTFILE once the server listens.
"""
import datetime
import socket
import sys
import time


def daytime_line(offset):
    moment = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(seconds=offset)
    mjd = (moment.date() - datetime.date(1858, 11, 17)).days
    return "\n%05d %s 00 0 0 50.0 UTC(NIST) *\n" % (mjd, moment.strftime("%y-%m-%d %H:%M:%S"))


def main():
    port_file, mode = sys.argv[1], sys.argv[2]
    argument = sys.argv[3] if len(sys.argv) > 3 else ""
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.bind(("127.0.0.1", 0))
    server.listen(1)
    server.settimeout(30)
    with open(port_file + ".tmp", "w") as out:
        out.write(str(server.getsockname()[1]))
    import os
    os.rename(port_file + ".tmp", port_file)
    try:
        client, _ = server.accept()
    except socket.timeout:
        return
    client.settimeout(30)
    try:
        if mode == "reply":
            data = argument.encode("latin-1").decode("unicode_escape").encode("latin-1")
            half = len(data) // 2
            client.sendall(data[:half])
            time.sleep(0.05)
            client.sendall(data[half:])
        elif mode == "now":
            client.sendall(daytime_line(int(argument)).encode("ascii"))
        elif mode == "silent":
            client.recv(1)
        elif mode == "endless":
            while True:
                client.sendall(b"7" * 4096)
    except (BrokenPipeError, ConnectionResetError, socket.timeout):
        pass
    finally:
        client.close()
        server.close()


if __name__ == "__main__":
    main()
