"""The replay stream of the local server: a short stretch of play to record.

The chat line "!replay" sends, in this order, the walk of a player out of
sight (0x0086), a chat line of that player (0x008D), a
chat line of the server (0x009A) and a move to the player's own map at a new
cell (0x0091), which the client loads and confirms with 0x007D. A client that
records meanwhile holds these packets in its file; played back, they reach
the same handlers in the same order.
"""
import struct

WALKER_ID = 150099


def _move_data(x0, y0, x1, y1):
    """The 6 packed bytes of a walk from (x0, y0) to (x1, y1)."""
    v = (x0 << 38) | (y0 << 28) | (x1 << 18) | (y1 << 8) | 0x88
    return v.to_bytes(6, "big")


def replay_chat(player, map_name):
    """The packets of "!replay"; player is the script's player record (x, y)."""
    x, y = player.get("x", 100), player.get("y", 100)
    packets = []
    # A player out of sight walks two cells east (the client keeps no actor for it).
    packets.append(struct.pack("<HI", 0x0086, WALKER_ID) + _move_data(x + 1, y, x + 3, y) + struct.pack("<I", 0))
    text = b"Replay : hello\0"
    packets.append(struct.pack("<HHI", 0x008D, 8 + len(text), WALKER_ID) + text)
    notice = b"recorded notice\0"
    packets.append(struct.pack("<HH", 0x009A, 4 + len(notice)) + notice)
    player.update(x=x + 1, y=y + 1)
    packets.append(struct.pack("<H", 0x0091) + map_name.encode()[:15].ljust(16, b"\0") +
                   struct.pack("<hh", x + 1, y + 1))
    return packets
