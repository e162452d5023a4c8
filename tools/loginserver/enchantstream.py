"""The enchant stream of the local server.

The chat line "!enchant" opens the enchant window (0x0B9A, kind 10) for the
script's enchant id, as the enchanter NPC of a town does; a click on the
script's "npc" does the same. Each enchant request (0x0B9B normal, 0x0B9C
perfect, 0x0B9D upgrade, 0x0B9E reset) is printed and answered with a result
(0x0B9F) taking turns through the script's results: 3857 success with the
enchant item put in the slot, 3858 failure, or another message number. The
window's close (0x0BA0) is only noted.

The script's "enchant": true takes SAMPLE_ENCHANT, or {"id": enchant id (64
bits), "npc": NPC id, "results": [message numbers], "normal": item id put in
by a normal enchant, "upgrade": item id put in by an upgrade}.
"""
import copy
import struct

SAMPLE_ENCHANT = {
    # The sample world's enchant table (EnchantList.lub) knows this id.
    "id": 1,
    "npc": 110004,
    "results": [3857, 3858, 3860],
    "normal": 4700,
    "upgrade": 4701,
}

# The requests the stream answers, with their lengths.
LENGTHS = {0x0B9B: 12, 0x0B9C: 16, 0x0B9D: 14, 0x0B9E: 12, 0x0BA0: 2}
REQUESTS = tuple(LENGTHS)

SUCCESS = 3857


def settings(script):
    """The script's enchanting (the sample copied in on first use: answers change it)."""
    if script.get("enchant") is True:
        script["enchant"] = copy.deepcopy(SAMPLE_ENCHANT)
    return script.get("enchant")


def enchant_open(enchant):
    """The enchant window opens for the script's enchant id."""
    enchant_id = enchant.get("id", 0)
    return [struct.pack("<HBII", 0x0B9A, 10, enchant_id & 0xFFFFFFFF, enchant_id >> 32)]


def enchant_chat(enchant, text):
    """The "!enchant" chat line."""
    return enchant_open(enchant) if text.endswith(b"!enchant") else []


def enchant_answer(enchant, pid, p):
    """The answer to one request of the enchant window."""
    if pid == 0x0BA0:
        print("map: enchant window closed", flush=True)
        return []
    low, high, index = struct.unpack_from("<IIH", p, 2)
    kind = {0x0B9B: "normal", 0x0B9C: "perfect", 0x0B9D: "upgrade", 0x0B9E: "reset"}[pid]
    print("map: %s enchant of item %d (enchant id %d)" % (kind, index, high << 32 | low), flush=True)
    results = enchant.get("results") or [SUCCESS]
    turn = enchant.get("turn", 0)
    enchant["turn"] = turn + 1
    result = results[turn % len(results)]
    value = 0
    if result == SUCCESS:
        if pid == 0x0B9B:
            value = enchant.get("normal", 0)
        elif pid == 0x0B9C:
            value = struct.unpack_from("<I", p, 12)[0]
        elif pid == 0x0B9D:
            value = enchant.get("upgrade", 0)
    return [struct.pack("<HII", 0x0B9F, result, value)]
