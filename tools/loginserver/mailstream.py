"""The mail stream of the local server.

The chat line "!mail" sends the general mailbox (0x0A7D): a mail from a
friend, a mail from a stranger with 1,500 zeny and an item attached (its id
past 32 bits), and a notice; while one of them is unread the new-mail notice
follows (0x09E7 1), whose icon opens the inbox. Opening the inbox (0x0AC0)
or refreshing it (0x0AC1) brings every mailbox in one list with its end
marker (0x0AC2).
Reading (0x09EA) brings the mail's text and attachment (0x0B63), deleting
(0x09F5) its confirmation (0x09F6), taking the items (0x09F3) or the zeny
(0x09F1) the result 0 (0x09F4, 0x09F2), returning (0x0B98) the return result
(0x0B99), writing or answering (0x0A08) opens the compose window (0x0A12), a
receiver check (0x0B97) names the receiver (0x0A51) and sending (0x0A6E) is
answered with result 0 (0x09ED).

The script's "mail": true takes SAMPLE_MAIL, or {"mails": [{"kind", "id",
"read", "flags", "sender", "title", "text", "zeny", "items": [item ids]}],
"receiver": {"id", "job", "level"}}.
"""
import copy
import struct

SAMPLE_MAIL = {
    "mails": [
        {"kind": 0, "id": 0x100000005, "read": 0, "flags": 6, "sender": "Stranger",
         "title": "A gift for you", "text": "Take these with you.", "zeny": 1500, "items": [501]},
        {"kind": 0, "id": 7, "read": 1, "flags": 0, "sender": "Mira", "title": "See you at the fountain",
         "text": "Noon, by the fountain.", "zeny": 0, "items": []},
        {"kind": 1, "id": 9, "read": 0, "flags": 8, "sender": "Staff", "title": "Welcome to Tirnavel",
         "text": "Enjoy your stay.", "zeny": 0, "items": []},
    ],
    "receiver": {"id": 150002, "job": 4, "level": 42},
}

# The requests the stream answers.
REQUESTS = (0x0AC0, 0x0AC1, 0x09EA, 0x09F5, 0x09F3, 0x09F1, 0x0B98, 0x0A08, 0x0B97, 0x0A6E)

DAY = 86400


def settings(script):
    """The script's mail (the sample copied in on first use: answers change it)."""
    if script.get("mail") is True:
        script["mail"] = copy.deepcopy(SAMPLE_MAIL)
    return script.get("mail")


def _name(text):
    return text.encode("utf-8")[:24].ljust(24, b"\0")


def _entry(m):
    title = m["title"].encode("utf-8")
    return (struct.pack("<qBB", m["id"], m["read"], m["flags"]) + _name(m["sender"]) + b"\0" * 4 +
            struct.pack("<ih", 30 * DAY, len(title)) + title)


def _mixed_entry(m):
    title = m["title"].encode("utf-8")
    return (struct.pack("<BqBB", m["kind"], m["id"], m["read"], m["flags"]) + _name(m["sender"]) +
            struct.pack("<ih", 30 * DAY, len(title)) + title)


def mail_chat(mail):
    """The "!mail" chat line: the general mailbox, reset, and the new-mail
    notice while a mail of any box is unread (the list alone shows nothing
    until the inbox is opened)."""
    mails = [m for m in mail["mails"] if m["kind"] == 0]
    body = struct.pack("<BBB", 0, len(mails), 1) + b"".join(_entry(m) for m in mails)
    out = [struct.pack("<HH", 0x0A7D, 4 + len(body)) + body]
    if any(not m["read"] for m in mail["mails"]):
        out.append(struct.pack("<HB", 0x09E7, 1))
    return out


def _item(item_id):
    return struct.pack("<HIBB4IIBHH", 1, item_id, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0) + b"\0" * 25 + bytes([0, 0])


def _find(mail, kind, mail_id):
    for m in mail["mails"]:
        if m["kind"] == kind and m["id"] == mail_id:
            return m
    return None


def mail_answer(mail, pid, p):
    """The answers to one request of the mail windows."""
    if pid in (0x0AC0, 0x0AC1):
        body = b"\x01" + b"".join(_mixed_entry(m) for m in mail["mails"])
        return [struct.pack("<HH", 0x0AC2, 4 + len(body)) + body]
    if pid == 0x09EA:
        kind, mail_id = struct.unpack_from("<Bq", p, 2)
        m = _find(mail, kind, mail_id)
        if not m:
            return []
        m["read"] = 1
        text = m["text"].encode("utf-8")
        items = m["items"] if m["flags"] & 4 else []
        body = (struct.pack("<BqHqB", kind, mail_id, len(text), m["zeny"] if m["flags"] & 2 else 0, len(items)) +
                text + b"".join(_item(i) for i in items))
        return [struct.pack("<HH", 0x0B63, 4 + len(body)) + body]
    if pid == 0x09F5:
        kind, mail_id = struct.unpack_from("<Bq", p, 2)
        m = _find(mail, kind, mail_id)
        if m:
            mail["mails"].remove(m)
        return [struct.pack("<HBq", 0x09F6, kind, mail_id)]
    if pid in (0x09F3, 0x09F1):
        mail_id, kind = struct.unpack_from("<qB", p, 2)
        m = _find(mail, kind, mail_id)
        if m:
            m["flags"] &= ~(4 if pid == 0x09F3 else 2)
        return [struct.pack("<HqBB", 0x09F4 if pid == 0x09F3 else 0x09F2, mail_id, kind, 0)]
    if pid == 0x0B98:
        number = struct.unpack_from("<i", p, 2)[0]
        for m in list(mail["mails"]):
            if m["kind"] == 0 and struct.unpack("<i", struct.pack("<I", m["id"] & 0xFFFFFFFF))[0] == number:
                mail["mails"].remove(m)
        return [struct.pack("<Hii", 0x0B99, number, 0)]
    if pid == 0x0A08:
        return [struct.pack("<H", 0x0A12) + p[2:26].ljust(24, b"\0") + b"\x01"]
    if pid == 0x0B97:
        r = mail.get("receiver", {})
        return [struct.pack("<HiHH", 0x0A51, r.get("id", 150002), r.get("job", 0), r.get("level", 1)) +
                p[2:26].ljust(24, b"\0")]
    if pid == 0x0A6E:
        return [struct.pack("<HB", 0x09ED, 0)]
    return []
