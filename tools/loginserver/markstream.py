"""The NPC quest-mark stream of the local server.

The chat line "!marks" gives each NPC of the script's actors (type 6) a quest
mark on the minimap (0x0446: NPC id, cell, mark kind 1 and a colour that
counts up from 1); "!marks off" takes them away again (mark kind 9999, colour
0, which the client keeps at cell -1, -1 and no longer shows).
"""
import struct

MARK_KIND = 1
REMOVED = 9999


def mark(npc_id, x, y, kind, colour):
    return struct.pack("<HIHHHH", 0x0446, npc_id, x & 0xFFFF, y & 0xFFFF, kind, colour)


def marks_chat(actors, text):
    """The chat lines "!marks" and "!marks off"."""
    npcs = [a for a in actors if a.get("type") == 6]
    if text.endswith(b"!marks off"):
        return [mark(a["id"], 0, 0, REMOVED, 0) for a in npcs]
    if not text.endswith(b"!marks"):
        return []
    return [mark(a["id"], a["x"], a["y"], MARK_KIND, 1 + i % 3) for i, a in enumerate(npcs)]
