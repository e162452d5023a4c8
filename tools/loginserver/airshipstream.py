"""The private airship stream of the local server.

The private airship window's requests are answered with the service result
0x0A4A: a flight (0x0A49: a 16-byte ".gat" map name and the paying item id)
is refused for want of items (result 2) unless it is paid with the free
pass (PASS_ITEM, result 7: the pass is in use); obtaining the pass (0x0B23,
the pass item id) succeeds (result 6).
"""
import struct

PASS_ITEM = 6910
REQUESTS = (0x0A49, 0x0B23)
LENGTHS = {0x0A49: 22, 0x0B23: 6}


def _result(result):
    return struct.pack("<Hi", 0x0A4A, result)


def airship_answer(pid, p):
    if pid == 0x0A49 and len(p) >= 22:
        item = struct.unpack_from("<i", p, 18)[0]
        return [_result(7 if item == PASS_ITEM else 2)]
    if pid == 0x0B23 and len(p) >= 6:
        return [_result(6)]
    return []
