"""The collection slot machine of the local server.

The chat line "!slot" asks the client to pick a target for the collection
(0x08B4): the player clicks a monster, the slot machine opens, and a click on
it sends the item (0x08B5); the stream answers win or lose at random, or as
the script's "slot" says ({"win": true} or {"win": false}; true: at random).
"""
import random
import struct

REQUESTS = (0x08B5,)


def settings(script):
    return script.get("slot")


def slot_chat(slot):
    return [struct.pack("<H", 0x08B4)]


def slot_answer(slot, pid, p):
    item = struct.unpack_from("<i", p, 2)[0]
    win = slot.get("win") if isinstance(slot, dict) and "win" in slot else random.random() < 0.5
    print("slot machine: item %d %s" % (item, "wins" if win else "loses"))
    return [struct.pack("<HB", 0x08B6, 1 if win else 0)]
