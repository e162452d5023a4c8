"""The barter, roulette and merge stream of the local server.

The chat line "!barter" opens a barter market (0x0B0E: an unlimited potion, a
knife in stock, a berry for another currency) and an expanded market (0x0B79:
a knife for zeny and two materials, one of them refined, and a potion for
zeny alone). The purchases (0x0B0F, 0x0B57) and the closings (0x0B12, 0x0B58)
are printed.

The chat line "!roulette" opens the roulette (0x0A1A); the client asks for the
board (0x0A1B) and gets 42 prizes (0x0A1C). A spin (0x0A1F) stops on column 2
of the stage, the prize request (0x0A21) succeeds (0x0A22) and the close
notice (0x0A1D) is answered with result 0 (0x0A1E).

The chat line "!merge" offers two stacks for merging (0x096D, inventory
indexes 2 and 5); the merge request (0x096E) succeeds with their counts added
(0x096F); declining (0x0974) is printed.

The script's "barter": true takes SAMPLE_BARTER.
"""
import copy
import struct

SAMPLE_BARTER = {
    # item id, type, count (-1 unlimited), currency, price, weight x 10, index
    "goods": [(501, 0, -1, 7000, 3, 70, 0), (1201, 5, 4, 7000, 25, 400, 1), (607, 0, 7, 502, 2, 30, 2)],
    # item id, type, count, weight x 10, index, price, [(material, minimum refine, units, type)]
    "expanded": [(1201, 5, -1, 400, 0, 5000, [(985, 0, 2, 3), (984, 7, 1, 3)]),
                 (503, 0, 30, 100, 1, 80, [])],
    "roulette": {"stage": 0, "points": [30, 12, 0], "bonus": 607, "column": 2},
    "merge": [2, 5],
}

# The requests the stream answers or prints.
REQUESTS = (0x0B0F, 0x0B12, 0x0B57, 0x0B58, 0x0A1B, 0x0A1D, 0x0A1F, 0x0A21, 0x096E, 0x0974)

_PRIZES = (501, 502, 503, 607, 985, 984)


def settings(script):
    """The script's barter settings (the sample copied in on first use)."""
    if script.get("barter") is True:
        script["barter"] = copy.deepcopy(SAMPLE_BARTER)
    return script.get("barter")


def _sized(pid, body):
    return struct.pack("<HH", pid, 4 + len(body)) + body


def barter_lists(barter):
    """The "!barter" chat line: both markets."""
    goods = b"".join(struct.pack("<IBiIiii", *g) for g in barter["goods"])
    expanded = b""
    for item, kind, count, weight, index, price, materials in barter["expanded"]:
        expanded += struct.pack("<IHiiiiHIi", item, kind, count, weight, index, price, 0, 0, len(materials))
        expanded += b"".join(struct.pack("<IHiH", *m) for m in materials)
    return [_sized(0x0B0E, goods), _sized(0x0B79, struct.pack("<i", len(barter["expanded"])) + expanded)]


def roulette_open(barter):
    """The "!roulette" chat line: the open answer without a chosen cell."""
    r = barter["roulette"]
    return [struct.pack("<HBIBBI3I", 0x0A1A, 0, 0, r["stage"], 255, r["bonus"], *r["points"])]


def merge_offer(barter):
    """The "!merge" chat line: the stacks offered."""
    return [_sized(0x096D, b"".join(struct.pack("<h", i) for i in barter["merge"]))]


def chat(barter, text):
    """The packets of a chat line."""
    if text.endswith(b"!barter"):
        return barter_lists(barter)
    if text.endswith(b"!roulette"):
        return roulette_open(barter)
    if text.endswith(b"!merge"):
        return merge_offer(barter)
    return []


def answer(barter, pid, p):
    """The answers to a request (what is only printed answers nothing)."""
    r = barter["roulette"]
    if pid == 0x0B0F:
        n = (len(p) - 4) // 14
        print("map: barter purchase of %d goods" % n, flush=True)
    elif pid == 0x0B57:
        n = (len(p) - 4) // 12
        print("map: expanded barter purchase of %d goods" % n, flush=True)
    elif pid in (0x0B12, 0x0B58):
        print("map: barter market 0x%04X closed" % pid, flush=True)
    elif pid == 0x0A1B:
        cells = b""
        for i in range(42):
            stage, column = 0, i
            while column > 8 - stage:
                column -= 9 - stage
                stage += 1
            cells += struct.pack("<HHIHH", stage, column, _PRIZES[i % len(_PRIZES)], 1 + i % 3, 0)
        return [struct.pack("<HHI", 0x0A1C, 512, 0) + cells]
    elif pid == 0x0A1F:
        return [struct.pack("<HBHHI3I", 0x0A20, 0, r["stage"], r["column"], r["bonus"], *r["points"])]
    elif pid == 0x0A21:
        return [struct.pack("<HBI", 0x0A22, 0, r["bonus"])]
    elif pid == 0x0A1D:
        return [struct.pack("<HB", 0x0A1E, 0)]
    elif pid == 0x096E:
        indexes = struct.unpack_from("<%dh" % ((len(p) - 4) // 2), p, 4)
        print("map: merge of %s" % ", ".join(str(i) for i in indexes), flush=True)
        return [struct.pack("<HHHB", 0x096F, indexes[0] if indexes else 0, 10 * len(indexes), 0)]
    elif pid == 0x0974:
        print("map: merge declined", flush=True)
    return []
