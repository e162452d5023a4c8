"""The styling shop stream of the local server.

With the script key "style" true, the chat line "!style" opens the styling
shop (0x0A38 kind 1); its closing (0x0A48) needs no answer. A purchase
(0x0AFC: the sequence numbers of hair dye, hair style, body palette, top,
middle and bottom headgear and costume body) is carried out on the player:
each bought field becomes a sprite change (0x01D7) of the player's account
with the goods value of the sample tables (the same tables as the sample
world's StylingShop_ scripts); a removed dye (-1) sets the hair dye to 0.
"""
import struct

# The sample goods tables, in sequence order (sequence number 1 is the first).
TABLES = {
    "HeadPalette": [1, 2, 3, 4, 5, 6, 7, 8],
    "HeadStyle": [1, 2, 3, 4, 5],
    "BodyPalette": [0, 1, 2],
    "TopAccessory": [2220, 2221],
    "MidAccessory": [2202],
    "BottomAccessory": [2218],
    "BodyStyle": [0, 1],
}
# The headgear goods' view numbers.
VIEWS = {2220: 1, 2221: 2, 2202: 3, 2218: 4}

# (table, sprite-change type) of the request's seven fields.
FIELDS = (("HeadPalette", 6), ("HeadStyle", 1), ("BodyPalette", 7), ("TopAccessory", 4),
          ("MidAccessory", 5), ("BottomAccessory", 3), ("BodyStyle", 13))

REQUESTS = (0x0AFC,)
# The lengths of what the shop sends: the purchase and the close.
LENGTHS = {0x0AFC: 16, 0x0A48: 2}


def style_chat():
    return [struct.pack("<HB", 0x0A38, 1)]


def style_answer(account_id, pid, p):
    if pid != 0x0AFC or len(p) < 16:
        return []
    out = []
    for (table, kind), seq in zip(FIELDS, struct.unpack_from("<7h", p, 2)):
        if seq == 0:
            continue
        if seq == -1 and table == "HeadPalette":
            value = 0
        elif 1 <= seq <= len(TABLES[table]):
            value = TABLES[table][seq - 1]
            value = VIEWS.get(value, value) if "Accessory" in table else value
        else:
            continue
        out.append(struct.pack("<HIBII", 0x01D7, account_id, kind, value, 0))
    return out
