"""The private airship stream of the local server.

The private airship window's requests are answered with the service result
0x0A4A: a flight (0x0A49: a 16-byte ".gat" map name and the paying item id)
is refused for want of items (result 2) unless it is paid with the free
pass (PASS_ITEM, result 7: the pass is in use); obtaining the pass (0x0B23,
the pass item id) succeeds (result 6).

The chat line "!airship" flies the player to the script's weather map by an
airship move (0x0A4B: the map loads over the airplane picture); "!warps" shows
the warp list (0x0ABF) and a warp skill's choice (0x0ABE, skill 27) of the
character's map and the weather map.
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


def _names(names):
    return b"".join(n.encode()[:15].ljust(16, b"\0") for n in names)


def airship_chat(text, home, weather, player):
    """The packets of the "!airship" and "!warps" chat lines."""
    if text.endswith(b"!airship") and weather:
        x, y = weather.get("x", 24), weather.get("y", 24)
        player.update(x=x, y=y)
        return [struct.pack("<H", 0x0A4B) + _names([weather["map"]]) + struct.pack("<hh", x, y)]
    if text.endswith(b"!warps"):
        names = [home] + ([weather["map"]] if weather else [])
        shown = _names(names)
        chosen = struct.pack("<H", 27) + _names(names)
        return [struct.pack("<HH", 0x0ABF, 4 + len(shown)) + shown,
                struct.pack("<HH", 0x0ABE, 4 + len(chosen)) + chosen]
    return []
