"""The cash-shop and macro-check streams of the local server.

The chat line "!cash" fills the cash shop's tabs (0x08CA for tabs 0 and 1,
the limited sale 0x0B4D) and opens the shop with the balances (0x0845). The
shop's requests are answered: opening it by tab (0x0B6D) with 0x0B6E, the
limited-sale list (0x0B4C) with 0x0B4D, a purchase (0x0848) with the result
0x0849 and the balances less the cart's price (0 when the cash suffices, 6
when it does not), and its closing (0x084A) is printed.

The chat line "!macro" starts a macro check: the picture (a 220 x 90 bitmap,
compressed with zlib) in pieces of 1024 bytes (0x0A58, 0x0A59) and a round
of 60 s with three chances (0x0A5B). The client's 0x0A5A (picture received)
is printed; an answer (0x0A5C) equal to the script's answer ends the check
with result 2 (0x0A5D), a wrong one takes a chance (0x0A5B) until none is
left (0x0A5D result 1).

The script's "cash": true takes SAMPLE_CASH, or {"cash", "free", "tabs":
{tab: [[item id, price], ...]}, "limited": [[item id, total, left, price,
start, end], ...]}; "macro": true takes SAMPLE_MACRO, or {"answer",
"chances", "limit_ms"}.
"""
import copy
import struct
import zlib

SAMPLE_CASH = {
    "cash": 5400,
    "free": 300,
    "tabs": {0: [[12208, 300], [12210, 150], [12412, 450], [14533, 250]], 1: [[12622, 2500], [616, 1200]]},
    "limited": [[12214, 50, 12, 200, 1767225600, 1798761600], [12215, 10, 0, 0, 1767225600, 1798761600]],
}

SAMPLE_MACRO = {"answer": "xk7q", "chances": 3, "limit_ms": 60000}

# The requests the streams answer.
REQUESTS = (0x0B6D, 0x0B4C, 0x0848, 0x084A, 0x0A5A, 0x0A5C)

KEY = b"MC01"


def settings(script, name):
    """The script's cash or macro settings (the sample copied in on first use)."""
    sample = {"cash": SAMPLE_CASH, "macro": SAMPLE_MACRO}[name]
    if script.get(name) is True:
        script[name] = copy.deepcopy(sample)
    return script.get(name)


def _goods(tab, goods):
    body = struct.pack("<hh", len(goods), tab) + b"".join(struct.pack("<II", i, p) for i, p in goods)
    return struct.pack("<HH", 0x08CA, 4 + len(body)) + body


def _limited(cash):
    body = struct.pack("<H", 0) + b"".join(struct.pack("<IIIIII", *g) for g in cash.get("limited", []))
    return struct.pack("<HH", 0x0B4D, 4 + len(body)) + body


def cash_chat(cash):
    """The packets of "!cash": every tab's goods, the limited sale, the shop opened."""
    packets = [_goods(int(tab), goods) for tab, goods in sorted(cash.get("tabs", {}).items())]
    packets.append(_limited(cash))
    packets.append(struct.pack("<HII", 0x0845, cash["cash"], cash["free"]))
    return packets


def _price(cash, item):
    for goods in list(cash.get("tabs", {}).values()) + [[[g[0], g[3]] for g in cash.get("limited", [])]]:
        for i, p in goods:
            if i == item:
                return p
    return 0


def _picture():
    """A 220 x 90 bitmap of 8 bits with stripes, compressed."""
    image = bytes(20 if (x // 3 + y // 4) % 11 == 0 else 200 + (x + y) % 40 for y in range(90) for x in range(220))
    palette = b"".join(bytes((i, 255 - i, i // 2, 0)) for i in range(256))
    offset = 54 + len(palette)
    header = b"BM" + struct.pack("<IIIIiiHHIIiiII", offset + len(image), 0, offset, 40, 220, 90, 1, 8, 0,
                                 len(image), 0, 0, 256, 0)
    return zlib.compress(header + palette + image, 9)


def macro_chat(macro):
    """The packets of "!macro": the picture in pieces, then the first round."""
    picture = _picture()
    macro["left"] = macro.get("chances", 3)
    packets = [struct.pack("<HH", 0x0A58, len(picture)) + KEY]
    for at in range(0, len(picture), 1024):
        piece = picture[at:at + 1024]
        packets.append(struct.pack("<HH", 0x0A59, 8 + len(piece)) + KEY + piece)
    packets.append(struct.pack("<HBI", 0x0A5B, macro["left"], macro.get("limit_ms", 60000)))
    return packets


def answer(script, pid, p):
    """(printed line, answer packets) for a request of the shop or the check."""
    cash = settings(script, "cash")
    macro = settings(script, "macro")
    if pid == 0x0B6D and cash:
        tab = struct.unpack_from("<I", p, 2)[0]
        return "cash shop opened on tab %d" % tab, [struct.pack("<HIII", 0x0B6E, cash["cash"], cash["free"], tab)]
    if pid == 0x0B4C and cash:
        return "limited sale listed", [_limited(cash)]
    if pid == 0x0848 and cash:
        count, free = struct.unpack_from("<Hi", p, 4)
        total = 0
        bought = []
        for k in range(count):
            item, n, tab = struct.unpack_from("<IIH", p, 10 + 10 * k)
            total += _price(cash, item) * n
            bought.append("%d x%d (tab %d)" % (item, n, tab))
        paid = total - free
        if free < 0 or free > cash["free"] or paid > cash["cash"]:
            result = 6
        else:
            result = 0
            cash["free"] -= free
            cash["cash"] -= paid
        line = "cash purchase %s, free %d: result %d" % (", ".join(bought), free, result)
        return line, [struct.pack("<HIhII", 0x0849, 0, result, cash["cash"], cash["free"])]
    if pid == 0x084A:
        return "cash shop closed", []
    if pid == 0x0A5A:
        return "macro picture received", []
    if pid == 0x0A5C and macro:
        given = p[2:18].split(b"\0", 1)[0].decode("utf-8", "replace")
        if given == macro.get("answer"):
            return "macro answer %s: right" % given, [struct.pack("<Hi", 0x0A5D, 2)]
        macro["left"] = macro.get("left", macro.get("chances", 3)) - 1
        if macro["left"] <= 0:
            return "macro answer %s: wrong, no chance left" % given, [struct.pack("<Hi", 0x0A5D, 1)]
        return ("macro answer %s: wrong, %d left" % (given, macro["left"]),
                [struct.pack("<HBI", 0x0A5B, macro["left"], macro.get("limit_ms", 60000))])
    return None, []
