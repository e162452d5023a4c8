"""The equipment swap-set stream of the local server.

The chat line "!swap" sends the whole swap set (0x0A9B) of the script's
entries. Putting an item into the set (0x0A97) is confirmed with result 0
(0x0A98), taking one out (0x0A99) likewise (0x0A9A, with the location it was
put in at), and an exchange (0x0A9C) is carried out (0x0A9D result 0).

The script's "swap": true takes SAMPLE_SWAP, or {"entries": [{"index",
"location"}]} with inventory indices of the item stream.

The styling shop's chat line "!style" and purchases are in stylestream.py.
"""
import copy
import struct

SAMPLE_SWAP = {"entries": [{"index": 12, "location": 2}]}

# The requests the stream answers.
REQUESTS = (0x0A97, 0x0A99, 0x0A9C)


def settings(script):
    """The script's swap set (the sample copied in on first use: answers change it)."""
    if script.get("swap") is True:
        script["swap"] = copy.deepcopy(SAMPLE_SWAP)
    return script.get("swap")


def swap_chat(swap):
    body = b"".join(struct.pack("<HI", e["index"], e["location"]) for e in swap["entries"])
    return [struct.pack("<HH", 0x0A9B, 4 + len(body)) + body]


def swap_answer(swap, pid, p):
    entries = swap["entries"]
    if pid == 0x0A97 and len(p) >= 8:
        index, location = struct.unpack_from("<HI", p, 2)
        entries[:] = [e for e in entries if e["index"] != index] + [{"index": index, "location": location}]
        return [struct.pack("<HHIH", 0x0A98, index, location, 0)]
    if pid == 0x0A99 and len(p) >= 4:
        (index,) = struct.unpack_from("<H", p, 2)
        kept = [e for e in entries if e["index"] == index]
        entries[:] = [e for e in entries if e["index"] != index]
        location = kept[0]["location"] if kept else 0
        return [struct.pack("<HHIH", 0x0A9A, index, location, 0)]
    if pid == 0x0A9C:
        return [struct.pack("<HH", 0x0A9D, 0)]
    return []
