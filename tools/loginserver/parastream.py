"""The para shop, choice box, captcha and reporter stream of the local server.

The chat line "!para" opens the para shop with the older goods list (0x09D5:
a potion with a stock of 5, a sword, and a shirt without limit); "!para2"
with the newer list (0x0AA9: two daggers of one id at two inventory
indexes). A purchase (0x09D6 or 0x0AAA) succeeds with the bought entries
(0x0B4E or 0x0AAB); the closing (0x09D8) is printed.

The chat line "!choice" puts the choice box (item 23000, whose packages the
sample world's "selectpackageitem" script names) into the inventory at index
40 (0x00A0); using it opens the choice window, and the choice (0x0BAF) is
printed and consumes the box (0x01C8).

The chat line "!captcha" opens the captcha registration (0x0A38 kind 2) and
sends a picture to preview (0x0A6A, then 0x0A6B pieces of a 220 x 90 bitmap
compressed with zlib). A registration (0x0A52) is accepted under the key
"CAP1" (0x0A53); once the uploaded pieces (0x0A54) reach the announced size
it is done (0x0A55).

The chat line "!report" opens the macro reporter (0x0A38 kind 3); a range
report (0x0A6C) is answered with the players of the script's actors (0x0A6D);
the reports (0x0A56) are printed.

The script's "para": true takes SAMPLE_PARA.
"""
import copy
import struct
import zlib

SAMPLE_PARA = {
    # item id, type, price, stock (-1 without limit), weight x 10
    "goods": [(501, 0, 50, 5, 70), (1101, 5, 12000, 3, 800), (2301, 4, 10, -1, 100)],
    # item id, type, price, stock, weight x 10, refine, card, inventory index
    "indexed": [(1201, 4, 700, 2, 600, 3, 4001, 9), (1201, 4, 650, 1, 600, 0, 0, 10)],
    "box": {"item": 23000, "index": 40},
    "captcha": {"key": b"CAP1", "expected": 0, "received": 0},
}

# The requests the stream answers or prints.
REQUESTS = (0x09D6, 0x0AAA, 0x09D8, 0x0BAF, 0x0A52, 0x0A54, 0x0A6C, 0x0A56)


def settings(script):
    """The script's para settings (the sample copied in on first use)."""
    if script.get("para") is True:
        script["para"] = copy.deepcopy(SAMPLE_PARA)
    return script.get("para")


def _sized(pid, body, header=b""):
    return struct.pack("<HH", pid, 4 + len(header) + len(body)) + header + body


def picture():
    """A 220 x 90 bitmap of 8 bits (grey stripes and a dark bar)."""
    image = bytes((20 if 30 < y < 60 and x % 40 < 20 else 180 + (x + y) % 60) for y in range(90) for x in range(220))
    palette = b"".join(bytes((i, i, i, 0)) for i in range(256))
    offset = 14 + 40 + len(palette)
    head = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, 220, 90, 1, 8, 0, len(image), 0, 0, 256, 0)
    return head + info + palette + image


def chat(para, text, actors=()):
    """The packets of a chat line."""
    if text.endswith(b"!para"):
        goods = b"".join(struct.pack("<IBIiH", *g) for g in para["goods"])
        return [_sized(0x09D5, goods)]
    if text.endswith(b"!para2"):
        goods = b"".join(struct.pack("<IBIiHB4IH", i, t, p, s, w, r, c, 0, 0, 0, x)
                         for i, t, p, s, w, r, c, x in para["indexed"])
        return [_sized(0x0AA9, goods)]
    if text.endswith(b"!choice"):
        box = para["box"]
        return [struct.pack("<HHHIBBB16sHBB", 0x00A0, box["index"], 1, box["item"], 1, 0, 0, bytes(16), 0, 2, 0)]
    if text.endswith(b"!captcha"):
        data = zlib.compress(picture())
        key = b"PRV1"
        out = [struct.pack("<HB", 0x0A38, 2), struct.pack("<HiH4s", 0x0A6A, 0, len(data), key)]
        for at in range(0, len(data), 1024):
            out.append(_sized(0x0A6B, data[at:at + 1024], key))
        return out
    if text.endswith(b"!report"):
        return [struct.pack("<HB", 0x0A38, 3)]
    return []


def answer(para, pid, p, account_id=0, actors=()):
    """The answers to a request (what is only printed answers nothing)."""
    if pid == 0x09D6:
        prices = {g[0]: g[2] for g in para["goods"]}
        picks = [struct.unpack_from("<II", p, 4 + 8 * i) for i in range((len(p) - 4) // 8)]
        print("map: para purchase of %d goods" % len(picks), flush=True)
        rows = b"".join(struct.pack("<IHI", i, min(n, 0xFFFF), prices.get(i, 0)) for i, n in picks)
        return [struct.pack("<HHh", 0x0B4E, 6 + len(rows), 0) + rows]
    if pid == 0x0AAA:
        by_index = {g[7]: g for g in para["indexed"]}
        picks = [struct.unpack_from("<IIH", p, 4 + 10 * i) for i in range((len(p) - 4) // 10)]
        print("map: para purchase of %d indexed goods" % len(picks), flush=True)
        rows = b""
        for item, count, index in picks:
            g = by_index.get(index, (item, 0, 0, 0, 0, 0, 0, index))
            rows += struct.pack("<IhIB4IH", item, count, g[2], g[5], g[6], 0, 0, 0, index)
        return [struct.pack("<HHB", 0x0AAB, 5 + len(rows), 1) + rows]
    if pid == 0x09D8:
        print("map: para shop closed", flush=True)
    elif pid == 0x0BAF:
        index, _, box, choice = struct.unpack_from("<HIII", p, 2)
        print("map: choice box %d at %d: package %d" % (box, index, choice), flush=True)
        return [struct.pack("<HHIIhB", 0x01C8, index, box, account_id, 0, 1)]
    elif pid == 0x0A52:
        answer_text, size = struct.unpack_from("<16sH", p, 2)
        c = para["captcha"]
        c["expected"], c["received"] = size, 0
        print("map: captcha answer %r, %d bytes" % (answer_text.rstrip(b"\0"), size), flush=True)
        return [struct.pack("<H4si", 0x0A53, c["key"], 0)]
    elif pid == 0x0A54:
        c = para["captcha"]
        c["received"] += len(p) - 8
        if c["expected"] and c["received"] >= c["expected"]:
            print("map: captcha picture of %d bytes registered" % c["received"], flush=True)
            c["expected"] = 0
            return [struct.pack("<H", 0x0A55)]
    elif pid == 0x0A6C:
        x, y, size = struct.unpack_from("<HHB", p, 2)
        ids = [a["id"] for a in actors if a.get("type", 0) == 0]
        print("map: range report at %d,%d size %d" % (x, y, size), flush=True)
        return [_sized(0x0A6D, b"".join(struct.pack("<i", i) for i in ids))]
    elif pid == 0x0A56:
        print("map: macro report of %d" % struct.unpack_from("<I", p, 2)[0], flush=True)
    return []
