#!/usr/bin/env python3
"""Records the local map server's side of a session, for replaying it.

The map server of loginserver.py runs in this process with a script (the
sample world's by default); a small client connects, says its map is loaded
(0x007D) and then says each chat command of the session, one step each. What
the server sends after each step is written to OUT:

    step NAME
    HEX          (the bytes the server sent, as they came, in lines of 64 bytes)

The composed client's session-journal test plays such a file (see
tests/client/ClientSessionJournalTest.cpp); the recording is kept with the
tests, so that the journal does not depend on the server's clock.

    python3 tools/loginserver/sessionrecord.py OUT [--script tools/sampleworld/server.json]
"""
import argparse
import json
import os
import socket
import struct
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import loginserver  # noqa: E402

# The chat commands of the session, in order. Moves to another map
# ("!weather", "!replay", "!airship", "!warps") are left out: the session
# stays on its map; so are the answers that open a modal box ("!buystore",
# "!cellstore"), which the play has no person to answer.
COMMANDS = [
    "!levelup", "!joblevel", "!orbs", "!pet", "!skills", "!cast", "!quest", "!notices", "!mail", "!party",
    "!whisper", "!trade", "!search", "!identify", "!eggs", "!make", "!carts", "!vend",
    "!merchantlist", "!sold", "!cellvend", "!asks", "!guild", "!booking", "!navi", "!refine",
    "!enchant", "!swap", "!style", "!cash", "!macro", "!slot", "!dialog", "!marks", "!memorial", "!achievements",
    "!attendance", "!barter", "!book", "!para", "!queue", "!roulette", "!merge", "!reform", "!upgrade",
    "!synthesis", "!choice", "!alliance", "!castle", "!captcha", "!report",
]


def receive_until_quiet(conn, quiet=0.4):
    data = b""
    conn.settimeout(quiet)
    while True:
        try:
            more = conn.recv(65536)
        except socket.timeout:
            return data
        if not more:
            return data
        data += more


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out")
    parser.add_argument("--script", default=os.path.join(here, "..", "sampleworld", "server.json"))
    args = parser.parse_args()
    script = dict(loginserver.DEFAULT_SCRIPT)
    with open(args.script, encoding="utf-8") as f:
        script.update(json.load(f))
    listener = loginserver.bind(0)
    port = listener.getsockname()[1]
    threading.Thread(target=loginserver.map_server, args=(listener, script, lambda *a: None), daemon=True).start()
    conn = socket.create_connection((loginserver.HOST, port))
    name = (script.get("characters") or [{}])[0].get("name", "Tester").encode("utf-8")
    steps = [("map loaded", struct.pack("<H", 0x007D))]
    for command in COMMANDS:
        text = name + b" : " + command.encode("ascii") + b"\0"
        steps.append((command, struct.pack("<HH", 0x00F3, 4 + len(text)) + text))
    with open(args.out, "w", encoding="ascii") as out:
        for step, packet in steps:
            conn.sendall(packet)
            data = receive_until_quiet(conn)
            out.write("step %s\n" % step)
            for i in range(0, len(data), 64):
                out.write(data[i:i + 64].hex() + "\n")
    conn.close()


if __name__ == "__main__":
    main()
