"""The achievement and attendance stream of the local server.

The chat line "!achievements" sends the achievement list (0x0A23) of the
script's achievements and then an update (0x0A24) that completes the first
one not completed yet; claiming a reward (0x0A25) is answered with result 0
(0x0A26). The chat line "!attendance" opens the attendance window (0x0AE2,
kind 7) with the days attended and today claimable; a claim (0x0AEF) is
answered with result 0 and the day (0x0AF0).

The script's "achievements": true takes SAMPLE_ACHIEVEMENTS, or {"points",
"level", "gauge", "max", "list": [{"id", "completed", "values": [10 ints],
"time", "reward"}], "attended"}.
"""
import copy
import struct

SAMPLE_ACHIEVEMENTS = {
    "points": 120, "level": 3, "gauge": 40, "max": 100,
    "list": [
        {"id": 100001, "completed": 1, "values": [1] + [0] * 9, "time": 1772323200, "reward": 0},
        {"id": 100002, "completed": 0, "values": [2, 1] + [0] * 8, "time": 0, "reward": 0},
        {"id": 100003, "completed": 0, "values": [0] * 10, "time": 0, "reward": 0},
    ],
    "attended": 3,
}

# The requests the stream answers.
REQUESTS = (0x0A25, 0x0AEF)


def settings(script):
    """The script's achievements (the sample copied in on first use: answers change it)."""
    if script.get("achievements") is True:
        script["achievements"] = copy.deepcopy(SAMPLE_ACHIEVEMENTS)
    return script.get("achievements")


def _entry(a):
    return (struct.pack("<iB", a["id"], a["completed"]) + struct.pack("<10i", *a["values"]) +
            struct.pack("<iB", a["time"], a["reward"]))


def _summary(s):
    return struct.pack("<iHii", s["points"], s["level"], s["gauge"], s["max"])


def achievement_chat(s, text, now):
    """The packets a chat line brings."""
    if text.endswith(b"!achievements"):
        body = struct.pack("<i", len(s["list"])) + _summary(s) + b"".join(_entry(a) for a in s["list"])
        packets = [struct.pack("<HH", 0x0A23, 4 + len(body)) + body]
        for a in s["list"]:
            if not a["completed"]:
                a["completed"], a["time"] = 1, now
                a["values"] = [max(v, 1) for v in a["values"]]
                s["points"] += 10
                packets.append(struct.pack("<H", 0x0A24) + _summary(s) + _entry(a))
                break
        return packets
    if text.endswith(b"!attendance"):
        return [struct.pack("<HBI", 0x0AE2, 7, s.get("attended", 0) * 10)]
    return []


def achievement_answer(s, pid, p):
    """The answers to one request of the achievement and attendance windows."""
    if pid == 0x0A25:
        achievement_id = struct.unpack_from("<i", p, 2)[0]
        for a in s["list"]:
            if a["id"] == achievement_id and a["completed"]:
                a["reward"] = 1
                return [struct.pack("<HBi", 0x0A26, 0, achievement_id)]
        return [struct.pack("<HBi", 0x0A26, 1, achievement_id)]
    if pid == 0x0AEF:
        s["attended"] = s.get("attended", 0) + 1
        return [struct.pack("<HII", 0x0AF0, 0, s["attended"])]
    return []
