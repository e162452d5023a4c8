#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into fuzz/corpus/<target>/.

The seeds come from the tests' own material: the packets of the map-server
scripts (tests/mode/data/*.script), the packets the local server
(tools/loginserver) answers the login road with for its default script and the
sample world's (tools/sampleworld/server.json), and the files of the sample
world that the project generates (sprites, acts, layer orders, pictures,
models, maps, waves, scripts and tables), with an archive packed from a few of
them. Each seed is named by the SHA-1 of its bytes, as libFuzzer names them.

    fuzz/seed_corpus.py SAMPLEWORLD_TOOL OZM_TOOL [--out fuzz/corpus]

The seeds are kept in the repository; run this again when the formats or the
scripts change (the fuzz runs add what they find in their build folders).
"""
import argparse
import hashlib
import importlib.util
import json
import os
import random
import re
import struct
import subprocess
import sys
import socket
import tempfile
import threading

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MAX_SEED = 64 * 1024
FAVOURITES_CRLF = (b"characterName:Ann\r\nslotNum:0\r\nheadPaletteNum:2\r\nheadStyle:5\r\nbodyStyle:1\r\n"
                   b"bodyPaletteNum:3\r\ntopAccNum:7\r\nmidAccNum:0\r\nbottomAccNum:-5\r\nRobe:20\r\n*\r\n"
                   b"characterName:Bo\r\nslotNum:2\r\nStyle:9\r\n*\r\n")


def write_seed(out, target, data):
    folder = os.path.join(out, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, hashlib.sha1(data).hexdigest()), "wb") as f:
        f.write(data)


def font_answer_seeds():
    """Kept font answers: one watching this machine's fonts.conf and a missing
    file, with two families and two characters; and one with nothing kept."""
    def text(t):
        t = t.encode() if isinstance(t, str) else t
        return struct.pack("<I", len(t)) + t
    def file(setting, watched, families, characters):
        out = struct.pack("<II", 0x41465654, 1) + text(setting) + struct.pack("<I", len(watched))
        for path, exists in watched:
            out += text(path) + struct.pack("<BQQQqq", exists, 2049, 77, 10, 1700000000 * 10**9, 1700000001 * 10**9)
        out += struct.pack("<I", len(families))
        for key, faces in families:
            out += text(key) + struct.pack("<I", len(faces))
            for path, index, weight, italic, family, covers in faces:
                out += text(path) + struct.pack("<iiB", index, weight, italic) + text(family) + struct.pack("<I", covers)
        out += struct.pack("<I", len(characters))
        for ch, lang, family in characters:
            out += struct.pack("<I", ch) + text(lang) + struct.pack("<B", family is not None) + text(family or "")
        return out
    dejavu = "/usr/share/fonts/truetype/dejavu/"
    return [
        file("fontconfig 21401\nLANG=C\n", [("/etc/fonts/fonts.conf", 1), ("/nonexistent/.fonts.conf", 0)],
             [("dejavu sans", [(dejavu + "DejaVuSans.ttf", 0, 400, 0, "DejaVu Sans", 0x1FF),
                               (dejavu + "DejaVuSans-Bold.ttf", 0, 700, 0, "DejaVu Sans", 0x1FF)]),
              ("no such face", [])],
             [(0xAC00, "ko", "NanumGothic"), (0x10FFFF, "en", None)]),
        file("", [], [], []),
    ]


def script_polls(path):
    """The received bytes of a map-server script, one list per poll."""
    polls, current = [], bytearray()
    for line in open(path, encoding="utf-8"):
        line = line.split("#", 1)[0].strip()
        if line.startswith("recv "):
            current += bytes.fromhex(line[5:].replace(" ", ""))
        elif line == "poll":
            polls.append(bytes(current))
            current = bytearray()
    if current:
        polls.append(bytes(current))
    return polls


def load_loginserver():
    path = os.path.join(ROOT, "tools", "loginserver", "loginserver.py")
    # Its stream modules lie beside it.
    sys.path.insert(0, os.path.dirname(path))
    spec = importlib.util.spec_from_file_location("loginserver", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def login_seeds(ls, script):
    """(account-server bytes, character-server bytes) the local server sends."""
    server = bytearray(160)
    server[0:4] = bytes([127, 0, 0, 1])
    struct.pack_into("<H", server, 4, 6901)
    name = script["server_name"].encode("cp949")[:19]
    server[6:6 + len(name)] = name
    head = struct.pack("<HHIII I", 0x0AC9, 47 + 160, script["login_id1"], script["account_id"],
                       script["login_id2"], 0)
    accept = head + bytes(26) + bytes([script["sex"]]) + bytes(server)
    key = b"0123456789abcdef"
    account = [accept, struct.pack("<HH", 0x01DC, 4 + len(key)) + key + accept,
               struct.pack("<HI", 0x083E, 3) + bytes(20)]
    chars = script["characters"]
    stream = struct.pack("<I", script["account_id"])
    stream += struct.pack("<HHBBBBB", 0x082D, 29, 9, 0, 0, 9, 9) + bytes(20)
    for first in range(0, len(chars) + 1, 3):
        page = b"".join(ls.char_record(c) for c in chars[first:first + 3])
        stream += struct.pack("<HH", 0x0B72, 4 + len(page)) + page
    old = struct.pack("<I", script["account_id"])
    body = b"".join(ls.char_record(c) for c in chars)
    old += struct.pack("<HH", 0x006B, 27 + len(body)) + bytes(23) + body
    blocked = struct.pack("<HH", 0x020D, 28) + struct.pack("<I", 150001) + b"2030-01-01 00:00:00".ljust(20, b"\0")
    limit = struct.pack("<Hi", 0x0ADE, 12)
    m = chars[0].get("map", "town01.gat").encode()[:15].ljust(16, b"\0")
    handover = struct.pack("<HI", 0x0071, chars[0]["id"]) + m + bytes([127, 0, 0, 1]) + struct.pack("<H", 6902)
    made = struct.pack("<H", 0x0B6F) + ls.char_record(chars[0])
    character = [stream, old, stream + blocked + limit + handover, stream + made + struct.pack("<H", 0x006F)]
    return account, character


def chat_commands():
    """Every chat command the local server answers ("!trade", "!mail", ...),
    read from its source."""
    folder = os.path.join(ROOT, "tools", "loginserver")
    found = set()
    for name in os.listdir(folder):
        if name.endswith(".py"):
            text = open(os.path.join(folder, name), encoding="utf-8").read()
            found.update(re.findall(r'b"(![a-z0-9]+)"', text))
            found.update("!" + n for n in re.findall(r'\("([a-z]+)", cashstream\.', text))
    return sorted(found)


# The answers a player gives the talk a chat command starts: "!dialog" (the
# edition's dialog with NPC 110001) is read on with its next button, its menu
# answered with the first row and its close pressed.
_DIALOG_NPC = 110001
TALK_ANSWERS = {
    "!dialog": [struct.pack("<HI", 0x00B9, _DIALOG_NPC), struct.pack("<HIB", 0x0BA8, _DIALOG_NPC, 1),
                struct.pack("<HI", 0x0146, _DIALOG_NPC)],
}


def drain(sock, quiet=0.3):
    """What arrives until the server has been quiet for a while."""
    out = b""
    sock.settimeout(quiet)
    while True:
        try:
            data = sock.recv(65536)
        except socket.timeout:
            return out
        if not data:
            return out
        out += data


def record_sessions(script_path):
    """The local server's scripted sessions with the sample world's script,
    recorded from its sockets: the account server's answer to a login, the
    character server's to the account's entry and to a choice, and on the map
    server the entry stream (after "map loaded") and the answer to each chat
    command."""
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "tools", "loginserver", "loginserver.py"),
                               "--port", "0", "--script", script_path],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        ports = {}
        while len(ports) < 3:
            line = server.stdout.readline()
            if not line:
                raise SystemExit("seed_corpus: the local server did not start")
            m = re.match(r"(\w+) server on 127\.0\.0\.1:(\d+)", line)
            if m:
                ports[m.group(1)] = int(m.group(2))
        threading.Thread(target=server.stdout.read, daemon=True).start()
        sessions = {}
        with socket.create_connection(("127.0.0.1", ports["account"])) as s:
            s.sendall(struct.pack("<HI", 0x0064, 20) + b"alice".ljust(24, b"\0") + b"secret1".ljust(24, b"\0") +
                      b"\x01")
            sessions["account"] = drain(s)
        with socket.create_connection(("127.0.0.1", ports["character"])) as s:
            s.sendall(struct.pack("<HIIIHB", 0x0065, 2000001, 11, 22, 0, 1))
            listed = drain(s)
            s.sendall(struct.pack("<HB", 0x0066, 0))
            sessions["character"] = listed + drain(s)
        with socket.create_connection(("127.0.0.1", ports["map"])) as s:
            s.sendall(struct.pack("<H", 0x0436) + bytes(21))
            drain(s)  # the map accept: the fuzz target enters the map itself
            s.sendall(struct.pack("<H", 0x007D))
            sessions["map-entry"] = drain(s, 0.6)
            for command in chat_commands():
                text = ("Aster : " + command).encode() + b"\0"
                s.sendall(struct.pack("<HH", 0x00F3, 4 + len(text)) + text)
                answer = drain(s)
                # A talk the command starts is followed to its end as a
                # player answers it, so that the session holds its close too.
                for reply in TALK_ANSWERS.get(command, []):
                    s.sendall(reply)
                    answer += drain(s)
                sessions["map-command-" + command[1:]] = answer
        return sessions
    finally:
        server.terminate()
        server.wait()


def map_seeds(ls, script):
    """What the map server sends once the client's map is loaded."""
    stream = b""
    for a in script.get("actors") or []:
        stream += ls.stand_packet(a)
    for line in script.get("chat") or []:
        stream += ls.chat_packet(line["id"], line["text"])
    return stream


def files_by_extension(folder):
    found = {}
    for base, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(base, name)
            size = os.path.getsize(path)
            if 0 < size <= MAX_SEED:
                found.setdefault(os.path.splitext(name)[1].lower(), []).append(path)
    for paths in found.values():
        paths.sort(key=lambda p: (os.path.getsize(p), p))
    return found


def read(path):
    with open(path, "rb") as f:
        return f.read()


def stream_seeds(ls, count=6):
    """The stream fuzzer's streams for MapFrames: the map server's recorded
    sessions (fuzz/sessions/map) played one after the other and mutated packet
    by packet as the local server's hostile mode does it with the seeds 1 to
    count, each cut at MAX_SEED bytes."""
    lengths = ls.client_lengths()
    ids = ls.mutation_ids(lengths)
    framed = ls.framed_sessions(ls.recorded_sessions(), lengths)
    names = sorted(framed)
    streams = []
    for seed in range(1, count + 1):
        rng = random.Random(seed)
        stream = bytearray()
        idle = 0 if names else 8
        while idle < 8:
            before = len(stream)
            for packet, _ in ls.mutated_session(rng, framed[rng.choice(names)], lengths, ids):
                if struct.unpack_from("<H", packet)[0] in ls.HOSTILE_AVOID:
                    continue
                packet = ls.defused(packet, lengths)
                if packet is not None and len(stream) + len(packet) <= MAX_SEED:
                    stream += packet
            # Until eight sessions in a row add nothing more.
            idle = idle + 1 if len(stream) == before else 0
        streams.append(bytes(stream))
    return streams


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("sampleworld", help="the built tools/sampleworld program")
    parser.add_argument("ozm", help="the built tools/ozm program")
    parser.add_argument("--out", default=os.path.join(ROOT, "fuzz", "corpus"))
    args = parser.parse_args()
    out = args.out

    # Packets: the map-server scripts of the tests, whole and per poll, fed in
    # pieces of 64 and of 7 bytes (the first byte picks the piece size).
    ls = load_loginserver()
    scripts = sorted(p for p in os.listdir(os.path.join(ROOT, "tests", "mode", "data")) if p.endswith(".script"))
    for name in scripts:
        polls = script_polls(os.path.join(ROOT, "tests", "mode", "data", name))
        whole = b"".join(polls)
        for piece in (63, 6):
            write_seed(out, "MapPackets", bytes([piece]) + whole[:MAX_SEED])
            write_seed(out, "PacketStream", bytes([piece]) + whole[:MAX_SEED])
        # Drawn frame by frame as well (the camera's and the actors' packets
        # of the scripts among them).
        write_seed(out, "MapFrames", bytes([63]) + whole[:MAX_SEED])
        for poll in polls:
            if len(poll) > 2:
                write_seed(out, "MapPackets", bytes([63]) + poll)
    for script_path in (None, os.path.join(ROOT, "tools", "sampleworld", "server.json")):
        script = dict(ls.DEFAULT_SCRIPT)
        if script_path:
            with open(script_path, encoding="utf-8") as f:
                script.update(json.load(f))
        account, character = login_seeds(ls, script)
        for seed in account:
            write_seed(out, "LoginPackets", bytes([63]) + seed)
            write_seed(out, "PacketStream", bytes([63]) + seed)
        for seed in character:
            write_seed(out, "LoginPackets", bytes([0x80 | 63]) + seed)
            # The small pieces' copy ends with a drawn step (the option's bit 6).
            write_seed(out, "LoginPackets", bytes([0xC0 | 9]) + seed)
        write_seed(out, "MapPackets", bytes([63]) + map_seeds(ls, script))

    # The local server's sessions with the sample world's script, kept in
    # fuzz/sessions as inputs of the client targets (an option byte, then the
    # server's bytes; the option asks for a drawn frame at the end, so that the
    # windows each session opens are drawn from the first run on, while the
    # corpus seeds above end without drawing), which read them as seeds besides
    # their corpus:
    # map/entry.bin and map/command-<name>.bin (the answer of each chat
    # command) for MapPackets, login/account.bin and login/character.bin for
    # LoginPackets. MapPackets also delivers the entry stream before each
    # input, and the stream fuzzer of the local server mutates the map ones.
    sessions = record_sessions(os.path.join(ROOT, "tools", "sampleworld", "server.json"))
    for server in ("map", "login"):
        folder = os.path.join(ROOT, "fuzz", "sessions", server)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
    for name, data in sessions.items():
        if name.startswith("map-"):
            path, option = os.path.join("map", name[4:]), 0x40 | 63
        else:
            path, option = os.path.join("login", name), 0x40 | 63 if name == "account" else 0xC0 | 63
        if data:
            with open(os.path.join(ROOT, "fuzz", "sessions", path + ".bin"), "wb") as f:
                f.write(bytes([option]) + data)

    # The stream fuzzer's mutated streams, read by MapFrames (its option byte:
    # pieces of 64 bytes).
    for stream in stream_seeds(ls):
        write_seed(out, "MapFrames", bytes([63]) + stream)

    # Files of the sample world.
    with tempfile.TemporaryDirectory() as tmp:
        world = os.path.join(tmp, "world")
        subprocess.run([args.sampleworld, world], check=True, stdout=subprocess.DEVNULL)
        files = files_by_extension(world)

        def some(ext, count):
            return files.get(ext, [])[:count]

        for path in some(".spr", 4):
            write_seed(out, "Sprite", read(path))
        for path in some(".act", 4):
            write_seed(out, "Action", read(path))
        for path in some(".imf", 3):
            write_seed(out, "LayerOrder", read(path))
        for kind, ext in ((0, ".bmp"), (1, ".tga"), (2, ".jpg")):
            for path in some(ext, 3):
                write_seed(out, "StillImage", bytes([kind]) + read(path))
        # A scrambled bitmap seed uses the same bytes with the scrambled flag.
        for path in some(".bmp", 1):
            write_seed(out, "StillImage", bytes([4]) + read(path))
        for path in some(".rsm", 2):
            write_seed(out, "Model", bytes([0]) + read(path))
        for path in some(".gat", 1):
            write_seed(out, "WorldMap", bytes([1]) + read(path))
        for path in some(".rsw", 1):
            write_seed(out, "WorldMap", bytes([0]) + read(path))
        for path in some(".wav", 2):
            write_seed(out, "Wave", read(path))
        for path in some(".lub", 3):
            write_seed(out, "LuaChunk", read(path))
        for path in some(".bex", 1):
            write_seed(out, "ScriptTables", bytes([1]) + read(path))
        for path in some(".txt", 3):
            for kind in (2, 3):
                write_seed(out, "ScriptTables", bytes([kind]) + read(path))
        write_seed(out, "ScriptTables", bytes([4]) + b'{"a": [1, 2.5, "x", true, null, {"b": {}}]}')
        for path in some(".xml", 2):
            write_seed(out, "Texts", bytes([1]) + read(path))
        write_seed(out, "Texts", bytes([1]) + ls.client_info_text(6900, 1).encode("ascii"))
        write_seed(out, "Texts", bytes([0]) + b"<tip>Click the ground to walk.</tip>\n<tip>Press Enter to chat.</tip>\n")
        write_seed(out, "Texts", bytes([2 | 1 << 2]) + b"pc+us+ru:2+inet(evdev)+group(alt_shift_toggle)")
        write_seed(out, "Settings", json.dumps({"keys": [{"path": "Software\\Tirnavel", "values": [
            {"name": "WIDTH", "type": 4, "dword": 800}, {"name": "NAME", "type": 1, "text": "Local"},
            {"name": "GUID", "type": 3, "hex": "00112233445566778899aabbccddeeff"}]}]}).encode())
        for seed in font_answer_seeds():
            write_seed(out, "FontAnswers", seed)
        # Replay files of the tests' own struct writer: a closed and an unfinished one.
        sys.path.insert(0, os.path.join(ROOT, "tests", "replay"))
        import replay_struct
        for file_id in ("05564f54", "05554e53"):
            seed = os.path.join(tmp, "seed.trf")
            replay_struct.write(seed, file_id)
            write_seed(out, "ReplayFile", read(seed))
        # One with a navigation chunk (map cells in their own blocks).
        replay_struct.write(seed, "05564f54", replay_struct.navigation_block())
        write_seed(out, "ReplayFile", read(seed))
        # Memo files of the minimap: tabs, commas, a line that stops the reading.
        write_seed(out, "MemoPoints", b"120\t200\thello\tworld\r\n5\n60, 70,,  a  b\r\n")
        write_seed(out, "MemoPoints", b"10 10 a\n0 50 b\n20 20 c\n")
        # Favourite looks: two characters in CR LF, and an LF-only record.
        for text in (FAVOURITES_CRLF, FAVOURITES_CRLF.replace(b"\r\n", b"\n")):
            write_seed(out, "FavouriteLooks", text)
        # The chat-ban log: one ban, and two with a long name.
        ban = struct.pack("<iI4sI4siiiII", 1, 4, b"Bob\0", 4, b"Ann\0", 7, 150007, 10, 2024 << 16 | 3 << 8 | 5, 13 << 16)
        write_seed(out, "ChatBanLog", ban)
        write_seed(out, "ChatBanLog", struct.pack("<i", 2) + ban[4:] + struct.pack("<I", 32) + b"x" * 31 + b"\0" +
                   ban[8:])
        # A picture of one pixel in an animated image's format, for each of its readers.
        gif = bytes.fromhex("474946383961010001008000000000ffffff21f90401000000002c00000000010001000002024401003b")
        write_seed(out, "AnimatedImage", bytes([0]) + gif)
        write_seed(out, "AnimatedImage", bytes([1]) + bytes.fromhex("024401"))
        # An archive of a few small files of the world.
        packed = os.path.join(tmp, "pack")
        os.makedirs(packed)
        for ext in (".act", ".txt", ".lua"):
            for path in some(ext, 1):
                with open(os.path.join(packed, "seed" + ext), "wb") as f:
                    f.write(read(path))
        archive = os.path.join(tmp, "seed.ozm")
        subprocess.run([args.ozm, "pack", archive, packed], check=True, stdout=subprocess.DEVNULL)
        write_seed(out, "Archive", read(archive))
    # Web-service answers: the reader's byte, then the answer text.
    for reader, answer in (
            (0, {"Type": 1, "data": {"WhisperBlockList": ["Bob"], "EmotionHotkey": ["hi"] * 12,
                                     "UserHotkey_V2": {"SkillBar_1Tab": [{"index": 3, "key1": 65, "key2": 0,
                                                                          "desc": "x"}], "EmotionTab": [7, None]}}}),
            (0, {"Type": 2}),
            (1, {"Type": 1, "data": {"UseSkillInfo": [{"SKID": 28, "SKLv": 5}, "x"],
                                     "HomunSkillInfo": [{"HomunSKID": 8001, "HomunSKLv": 2}]}}),
            (2, {"Type": 1, "version": 7}),
            (2, {"Type": 3})):
        write_seed(out, "ServiceAnswers", bytes([reader]) + json.dumps(answer).encode())
    write_seed(out, "ServiceAnswers", b"\x01// note\n{\"Type\": 4}")
    for target in sorted(os.listdir(out)):
        print("%-14s %d seeds" % (target, len(os.listdir(os.path.join(out, target)))))


if __name__ == "__main__":
    sys.exit(main())
