"""The enchant stream of the local server.

The chat line "!enchant" opens the enchant window (0x0B9A, kind 10) for the
script's enchant id, as the enchanter NPC of a town does; a click on the
script's "npc" does the same. Each enchant request (0x0B9B normal, 0x0B9C
perfect, 0x0B9D upgrade, 0x0B9E reset) is printed and answered with a result
(0x0B9F) taking turns through the script's results: 3857 success with the
enchant item put in the slot, 3858 failure, or another message number. The
window's close (0x0BA0) is only noted.

The same stream stands in for the other item-work boxes: "!reform" opens the
item-reform window for the script's "reform_item" (0x0B8F) and a reform
request (0x0B91) is answered as made (0x0B92 result 0); "!synthesis" opens the
synthesis box for "synthesis_box" (0x0A4E) and a request (0x0A4F) is answered
with 5 (too few ingredients) then 0 (made) in turn (0x0A50); "!upgrade" opens
the upgrade box for "upgrade_box" (0x0AB4) and a request (0x0AB6) is answered
as made (0x0AB7 result 0). Their closes (0x0B90, 0x0A70, 0x0AB5) are noted.

The script's "enchant": true takes SAMPLE_ENCHANT, or {"id": enchant id (64
bits), "npc": NPC id, "results": [message numbers], "normal": item id put in
by a normal enchant, "upgrade": item id put in by an upgrade, "reform_item",
"synthesis_box", "upgrade_box": item ids}.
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
    "reform_item": 12000,
    "synthesis_box": 12345,
    "upgrade_box": 12346,
}

# The requests the stream answers, with their lengths.
LENGTHS = {0x0B9B: 12, 0x0B9C: 16, 0x0B9D: 14, 0x0B9E: 12, 0x0BA0: 2,
           0x0B91: 8, 0x0B90: 2, 0x0A70: 2, 0x0AB6: 8, 0x0AB5: 2}
# Requests that carry their length after the id.
VARIABLE = {0x0A4F}
REQUESTS = tuple(LENGTHS) + tuple(VARIABLE)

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
    """The "!enchant", "!reform", "!synthesis" and "!upgrade" chat lines."""
    if text.endswith(b"!enchant"):
        return enchant_open(enchant)
    if text.endswith(b"!reform"):
        return [struct.pack("<HI", 0x0B8F, enchant.get("reform_item", 0))]
    if text.endswith(b"!synthesis"):
        return [struct.pack("<HI", 0x0A4E, enchant.get("synthesis_box", 0))]
    if text.endswith(b"!upgrade"):
        return [struct.pack("<HI", 0x0AB4, enchant.get("upgrade_box", 0))]
    return []


def enchant_answer(enchant, pid, p):
    """The answer to one request of the enchant window."""
    closes = {0x0BA0: "enchant window", 0x0B90: "item-reform window", 0x0A70: "synthesis box",
              0x0AB5: "upgrade box"}
    if pid in closes:
        print("map: %s closed" % closes[pid], flush=True)
        return []
    if pid == 0x0B91:
        item, index = struct.unpack_from("<IH", p, 2)
        print("map: reform of item %d with box %d" % (index, item), flush=True)
        return [struct.pack("<HHB", 0x0B92, index, 0)]
    if pid == 0x0A4F:
        length, box = struct.unpack_from("<HI", p, 2)
        count = max(0, (min(length, len(p)) - 8) // 4)
        print("map: synthesis with box %d of %d ingredients" % (box, count), flush=True)
        turn = enchant.get("synthesis_turn", 0)
        enchant["synthesis_turn"] = turn + 1
        return [struct.pack("<HH", 0x0A50, 5 if turn % 2 == 0 else 0)]
    if pid == 0x0AB6:
        box, index = struct.unpack_from("<IH", p, 2)
        print("map: upgrade of item %d with box %d" % (index, box), flush=True)
        return [struct.pack("<HH", 0x0AB7, 0)]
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
