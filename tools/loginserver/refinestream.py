"""The refining stream of the local server.

The chat line "!refine" opens the refining window (0x0AA0), as the smith NPC
of a town does. Putting an item in (0x0AA1) is answered with the refining
materials of that item and the blessings a protected attempt needs (0x0AA2);
a refine attempt (0x0AA3) is answered with its result (0x0188, taking turns
through the script's results) and the materials again for the next attempt.
Cancel (0x0AA4) is only noted.

The script's "refine": true takes SAMPLE_REFINE, or {"materials": [{"id",
"chance", "cost"}], "blessings": N, "results": [result codes], "level": N}.
"""
import copy
import struct

SAMPLE_REFINE = {
    "materials": [
        {"id": 984, "chance": 60, "cost": 2000},
        {"id": 6223, "chance": 90, "cost": 20000},
        {"id": 6225, "chance": 100, "cost": 50000},
    ],
    "blessings": 1,
    # 0 success, 3 failure, 2 refine level lowered
    "results": [0, 3, 2],
    "level": 4,
}

# The requests the stream answers.
REQUESTS = (0x0AA1, 0x0AA3, 0x0AA4)


def settings(script):
    """The script's refining (the sample copied in on first use: answers change it)."""
    if script.get("refine") is True:
        script["refine"] = copy.deepcopy(SAMPLE_REFINE)
    return script.get("refine")


def refine_chat(refine):
    """The "!refine" chat line: the refining window opens."""
    return [struct.pack("<H", 0x0AA0)]


def _materials(refine, index):
    body = struct.pack("<hB", index, refine.get("blessings", 0))
    for m in refine["materials"][:5]:
        body += struct.pack("<IBI", m["id"], m["chance"], m["cost"])
    return struct.pack("<HH", 0x0AA2, 4 + len(body)) + body


def refine_answer(refine, pid, p):
    """The answers to one request of the refining window."""
    if pid == 0x0AA1:
        return [_materials(refine, struct.unpack_from("<H", p, 2)[0])]
    if pid == 0x0AA3:
        index, material, blessing = struct.unpack_from("<HIB", p, 2)
        print("map: refine item %d with %d blessing %d" % (index, material, blessing), flush=True)
        results = refine.get("results") or [0]
        turn = refine.get("turn", 0)
        refine["turn"] = turn + 1
        result = results[turn % len(results)]
        level = refine.get("level", 0)
        level = level + 1 if result == 0 else max(0, level - 1) if result == 2 else level
        refine["level"] = level
        return [struct.pack("<HHHH", 0x0188, result, index, level), _materials(refine, index)]
    if pid == 0x0AA4:
        print("map: refining window closed", flush=True)
    return []
