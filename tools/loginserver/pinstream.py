"""The login road's prompts of the local server: the PIN, the unified-server
choice and the rename answer.

PIN (script key "pin": null off; true takes SAMPLE_PIN, or {"pin": "1234" or
null for none yet, "tries": 3}). After the character list the character server
asks for the PIN (0x08B9 with a fresh seed): state 1 asks the client to enter
it, state 2 to set one up. The client sends the keypad positions of the
clicked digits; the stream maps them back to digits with the keypad's
generator and the seed. A check (0x08B8) that matches closes the keypad
(state 0), a wrong one asks again (state 8, three tries); setting up
(0x08BA), changing (0x08BE), removing (0x08BC) and stopping (0x08C3) are
answered with result 0 (0x08BB, 0x08BF, 0x08BD, 0x08C4) and change the stored
PIN.

Unified server (script key "unified": true). After the list, the character
server sends the list again with a play-time record (0x028B): the client opens
the choice of characters to keep; the choice (0x028C) is printed and the
chosen characters come back as the new list (0x0448).

Rename (always): 0x08FC renames the character and answers result 0 (0x08FD).
"""
import copy
import random
import struct

SAMPLE_PIN = {"pin": "1234", "tries": 3}

# The keypad's generator (the client's constants).
MULTIPLIER, INCREMENT = 1664525, 1013904223

REQUESTS = (0x08B8, 0x08BA, 0x08BC, 0x08BE, 0x08C3, 0x028C, 0x08FC)


def settings(script):
    if script.get("pin") is True:
        script["pin"] = copy.deepcopy(SAMPLE_PIN)
    return script.get("pin")


def shuffle(seed):
    """The digits 0-9 in the keypad's order for the seed."""
    digits, state = list(range(10)), seed
    for k in range(1, 10):
        state = (state * MULTIPLIER + INCREMENT) & 0xFFFFFFFF
        j = state % (k + 1)
        if j != k:
            digits[k], digits[j] = digits[j], digits[k]
    return digits


def digits_of(sent, seed):
    """The digits of four sent keypad positions ("" when they are not four positions)."""
    order = shuffle(seed)
    if len(sent) != 4 or any(c < 0x30 or c > 0x39 for c in sent):
        return ""
    return "".join(str(order[c - 0x30]) for c in sent)


def ask(pin, account_id, state):
    pin["seed"] = random.getrandbits(32)
    return struct.pack("<HIIH", 0x08B9, account_id, pin["seed"], state)


def after_list(script, chars, account_id, record_of):
    """What follows the character list: the unified-server list, the PIN question."""
    out = []
    if script.get("unified"):
        body = bytes(20) + b"".join(record_of(c) for c in chars[:18])
        out.append(struct.pack("<HH", 0x028B, 4 + len(body)) + body)
    pin = settings(script)
    if pin:
        out.append(ask(pin, account_id, 1 if pin.get("pin") else 2))
    return out


def answer(script, chars, account_id, record_of, pid, p):
    """The packets answering a request of REQUESTS (a list; printed lines tell what happened)."""
    pin = settings(script) or {}
    seed = pin.get("seed", 0)
    if pid == 0x08B8:
        typed = digits_of(p[6:10], seed)
        if typed == pin.get("pin"):
            print("pin: right")
            return [struct.pack("<HIIH", 0x08B9, account_id, 0, 0)]
        pin["tries"] = pin.get("tries", 3) - 1
        print("pin: wrong (%d tries left)" % pin["tries"])
        return [ask(pin, account_id, 8 if pin["tries"] <= 0 else 1)]
    if pid in (0x08BA, 0x08BE):
        new = digits_of(p[6:10] if pid == 0x08BA else p[10:14], seed)
        if pid == 0x08BE and digits_of(p[6:10], seed) != pin.get("pin"):
            print("pin: change refused")
            return [struct.pack("<HHI", 0x08BF, 1, account_id)]
        pin["pin"] = new
        print("pin: set")
        return [struct.pack("<HHI", 0x08BB if pid == 0x08BA else 0x08BF, 0, account_id)]
    if pid in (0x08BC, 0x08C3):
        pin["pin"] = None
        print("pin: removed")
        return [struct.pack("<HHI", 0x08BD if pid == 0x08BC else 0x08C4, 0, account_id)]
    if pid == 0x028C:
        _, count = struct.unpack_from("<II", p, 2)
        ids = list(struct.unpack_from("<9I", p, 10))[:min(count, 9)]
        print("unified server: keeps %s" % ids)
        kept = [c for c in chars if c["id"] in ids]
        chars[:] = kept
        body = b"".join(record_of(c) for c in kept)
        return [struct.pack("<HH", 0x0448, 4 + len(body)) + body]
    if pid == 0x08FC:
        cid = struct.unpack_from("<i", p, 2)[0]
        name = p[6:30].split(b"\0")[0].decode("cp949", "replace")
        for c in chars:
            if c["id"] == cid:
                c["name"] = name
        print("rename: %d is now %s" % (cid, name))
        return [struct.pack("<Hi", 0x08FD, 0)]
    return []
