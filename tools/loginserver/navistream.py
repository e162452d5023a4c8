"""The navigation stream of the local server.

The chat line "!navi" sends a navigation request (0x08E2) for the target of
the script's "navi" key: {"map", "x", "y", "kind" (0 a cell, 1 a whole map,
2 an NPC, 3 a monster), "options" (three decimal digits: transport
services, scrolls, airships), "quiet", "id"}; true takes SAMPLE_NAVI.
"""
import struct

SAMPLE_NAVI = {"map": "prontera", "x": 150, "y": 180, "kind": 0, "options": 101, "quiet": 0, "id": 0}


def settings(script):
    """The script's navigation target (true: the sample)."""
    navi = script.get("navi")
    return SAMPLE_NAVI if navi is True else navi


def navi_chat(navi):
    """The "!navi" chat line: one request of 27 bytes."""
    name = navi["map"].encode("utf-8")[:15].ljust(16, b"\0")
    return [struct.pack("<HBBB", 0x08E2, navi.get("kind", 0), navi.get("options", 0), navi.get("quiet", 0)) + name +
            struct.pack("<hhh", navi.get("x", 0), navi.get("y", 0), navi.get("id", 0))]
