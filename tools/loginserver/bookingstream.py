"""The party booking stream of the local server.

A registration (0x0802) is accepted (0x0803 result 0) and its advertisement
joins the board; a search (0x0804) is answered (0x0805) with the board's
advertisements that match its level span, map and job, after the index it
continues from, as many as it asks for, with the more flag set while others
follow; a cancellation (0x0806) is answered with result 0 (0x0807). The chat
line "!booking" announces a new advertisement (0x0809), changes the jobs of
the first one (0x080A) and removes the second (0x080B).

The script's "booking": true takes SAMPLE_BOOKING, or {"ads": [{"index",
"name", "level", "region", "map", "jobs": [up to six ids]}], "new": one such
advertisement}. The region byte is the booking scripts' region number minus 1.
"""
import copy
import struct
import time

SAMPLE_BOOKING = {
    "ads": [
        {"index": 101, "name": "Mira", "level": 40, "region": 1, "map": 0, "jobs": [1, 5, 11]},
        {"index": 102, "name": "Tomo", "level": 55, "region": 1, "map": 1, "jobs": [3]},
        {"index": 103, "name": "Ria", "level": 90, "region": 2, "map": 0, "jobs": [24, 30, 43, 56]},
    ],
    "new": {"index": 110, "name": "Kato", "level": 45, "region": 1, "map": 0, "jobs": [2, 6]},
}

# Registration 18 bytes, search 14, cancellation 2.
LENGTHS = {0x0802: 18, 0x0804: 14, 0x0806: 2}
REQUESTS = tuple(LENGTHS)


def settings(script):
    """The script's board (the sample copied in on first use: answers change it)."""
    if script.get("booking") is True:
        script["booking"] = copy.deepcopy(SAMPLE_BOOKING)
    return script.get("booking")


def _jobs(jobs):
    jobs = list(jobs)[:6]
    return jobs + [-1] * (6 - len(jobs))


def _record(ad):
    return (struct.pack("<I", ad["index"]) + ad["name"].encode("utf-8")[:24].ljust(24, b"\0") +
            struct.pack("<IhBb6h", ad.get("time", int(time.time())), ad["level"], ad["map"], ad["region"],
                        *_jobs(ad["jobs"])))


def _matches(ad, level, map_id, job):
    if level > 0 and not level <= ad["level"] <= level + 15:
        return False
    if map_id > 0 and (ad["region"] & 0xFF) << 8 | ad["map"] != map_id:
        return False
    return job <= 0 or job in ad["jobs"]


def booking_chat(board):
    """The "!booking" chat line: a new advertisement, changed jobs, a removal."""
    packets = []
    new = board.get("new")
    if new and all(ad["index"] != new["index"] for ad in board["ads"]):
        board["ads"].append(dict(new))
        packets.append(struct.pack("<H", 0x0809) + _record(new))
    ads = board["ads"]
    if ads:
        ads[0]["jobs"] = [4, 7]
        packets.append(struct.pack("<HI6h", 0x080A, ads[0]["index"], *_jobs(ads[0]["jobs"])))
    if len(ads) > 1:
        gone = ads.pop(1)
        packets.append(struct.pack("<HI", 0x080B, gone["index"]))
    return packets


def booking_answer(board, pid, p):
    """The answer to a booking request."""
    if pid == 0x0802:
        level, map_id = struct.unpack_from("<hH", p, 2)
        jobs = [j for j in struct.unpack_from("<6h", p, 6) if j >= 0]
        index = max([ad["index"] for ad in board["ads"]] + [0]) + 1
        board["ads"].append({"index": index, "name": "Tester", "level": level, "region": map_id >> 8,
                             "map": map_id & 0xFF, "jobs": jobs, "own": True})
        return [struct.pack("<Hh", 0x0803, 0)]
    if pid == 0x0804:
        level, map_id, job, after, count = struct.unpack_from("<hHhIH", p, 2)
        found = sorted((ad for ad in board["ads"] if _matches(ad, level, map_id, job)), key=lambda ad: ad["index"])
        if after:
            found = [ad for ad in found if ad["index"] > after]
        page, rest = found[:count], found[count:]
        body = b"".join(_record(ad) for ad in page)
        return [struct.pack("<HHB", 0x0805, 5 + len(body), 1 if rest else 0) + body]
    if pid == 0x0806:
        board["ads"] = [ad for ad in board["ads"] if not ad.get("own")]
        return [struct.pack("<Hh", 0x0807, 0)]
    return []
