"""The pet stream of the local server.

The chat line "!pet" sends the player's pet (0x01A2: name, renamed flag,
level, hunger, intimacy, accessory, kind) and the homunculus (0x0B2F: name,
state, level, hunger, intimacy, eight combat values, HP and SP with their
maxima, experience, skill points and range). The chat line "!book" asks the
client to read a book (0x0294: the book's item id and the page).

The script's "pet": true takes SAMPLE_PET, or {"pet": {...}, "homunculus":
{...}, "book": {"id", "page"}} with the fields of SAMPLE_PET.
"""
import struct

SAMPLE_PET = {
    "pet": {"name": "Pori", "renamed": 1, "level": 12, "hunger": 60, "intimacy": 920, "accessory": 10013,
            "kind": 1},
    "homunculus": {"name": "Lif", "state": 0, "level": 23, "hunger": 54, "intimacy": 250,
                   "combat": [41, 12, 33, 5, 18, 20, 11, 1750], "hp": 820, "max_hp": 900, "sp": 130,
                   "max_sp": 160, "exp": 12500, "exp_needed": 30000, "skill_points": 2, "range": 1},
    "book": {"id": 7400, "page": 0},
}


def settings(script):
    """The script's pet settings (true: the sample)."""
    if script.get("pet") is True:
        script["pet"] = SAMPLE_PET
    return script.get("pet")


def _name(text):
    return text.encode("utf-8")[:24].ljust(24, b"\0")


def pet_info(pet):
    """0x01A2, 37 bytes."""
    return (struct.pack("<H", 0x01A2) + _name(pet["name"]) +
            struct.pack("<BhhhHh", pet["renamed"], pet["level"], pet["hunger"], pet["intimacy"], pet["accessory"],
                        pet["kind"]))


def homunculus_info(h):
    """0x0B2F, 73 bytes."""
    return (struct.pack("<H", 0x0B2F) + _name(h["name"]) +
            struct.pack("<Bhhh", h["state"], h["level"], h["hunger"], h["intimacy"]) +
            struct.pack("<8h", *h["combat"]) +
            struct.pack("<IIhhiihh", h["hp"], h["max_hp"], h["sp"], h["max_sp"], h["exp"], h["exp_needed"],
                        h["skill_points"], h["range"]))


def pet_chat(pet, text):
    """The packets of a chat line ("!pet" or "!book")."""
    if text.endswith(b"!pet"):
        return [pet_info(pet["pet"]), homunculus_info(pet["homunculus"])]
    if text.endswith(b"!book"):
        return [struct.pack("<HII", 0x0294, pet["book"]["id"], pet["book"]["page"])]
    return []
