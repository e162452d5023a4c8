"""The battleground queue stream of the local server.

The chat line "!queue" puts the player into the queue of the first
battleground of the sample world's table (0x08D8 result 1, then the queue
state 0x08D9 at place 2) and calls the player in at once (0x08DF).

Requests are answered: an application (0x08D7) with success and the queue
state, a cancel (0x08DA) with result 1, a queue-state request (0x090A) with
the queue state, and an entry answer (0x08E0) with the move (0x08E1 result 1)
when accepted, the cancel result when declined.
"""
import struct

QUEUE = "Tierra"
SECOND = "Team Blue"

# The requests the stream answers.
REQUESTS = (0x08D7, 0x08DA, 0x090A, 0x08E0)


def _name(text):
    return text.encode()[:23].ljust(24, b"\0")


def _name_of(p, offset):
    return p[offset:offset + 24].split(b"\0", 1)[0].decode(errors="replace")


def applied(name=QUEUE, position=2):
    return [struct.pack("<HB", 0x08D8, 1) + _name(name),
            struct.pack("<H", 0x08D9) + _name(name) + struct.pack("<i", position)]


def queue_chat(text):
    """The chat line "!queue": queued, then called in."""
    if not text.endswith(b"!queue"):
        return []
    return applied() + [struct.pack("<H", 0x08DF) + _name(QUEUE) + _name(SECOND)]


def queue_answer(pid, p):
    if pid == 0x08D7 and len(p) >= 28:
        return applied(_name_of(p, 4))
    if pid == 0x08DA and len(p) >= 26:
        return [struct.pack("<HB", 0x08DB, 1) + _name(_name_of(p, 2))]
    if pid == 0x090A and len(p) >= 26:
        return [struct.pack("<H", 0x08D9) + _name(_name_of(p, 2)) + struct.pack("<i", 1)]
    if pid == 0x08E0 and len(p) >= 51:
        if p[2] == 1:
            return [struct.pack("<HB", 0x08E1, 1) + bytes(48)]
        return [struct.pack("<HB", 0x08DB, 1) + _name(_name_of(p, 3))]
    return []
