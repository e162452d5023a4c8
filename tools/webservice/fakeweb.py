#!/usr/bin/env python3
"""A local stand-in for the operator's web service, for tests and for trying
the client by hand. It listens on a loopback address only (127.0.0.1 unless
--host names another one of 127.0.0.0/8).

  fakeweb.py --port-file PORTFILE --answers ANSWERS.json --log LOG.jsonl [--port N] [--host H] [--board]
             [--keep] [--sign-in ask|allow|deny]

Each POST is answered from ANSWERS.json, read again for every request so that a
test can change it while the service runs:

  {"/userconfig/load": {"status": 200, "body": "{\"Type\": 2}", "delay": 0.0},
   "/emblem/download": {"status": 200, "body_hex": "00ff..."}}

An entry may name its "content_type" (application/json by default). GET
requests are answered the same way (pages for the in-game browser). A path
without an entry gets status 404 and an empty body. Every request is
appended to LOG.jsonl as one JSON line: the method, the path, the query, the
content type, the Expect and Connection headers and the multipart parts in their order ({"name", "hex", "filename"}). The
bound port is written to PORTFILE once the service listens.

With --board, the party-recruitment board's paths ("/party/list", "/party/search",
"/party/add", "/party/del", "/party/get", "/party/info", "/party/change") that
ANSWERS.json does not name are answered by a small board kept in memory, which
starts with three parties: a person can list, search, register, apply to and
withdraw parties with the client pointed at this service.

With --keep, every other path the client posts to and ANSWERS.json does not
name is answered by a small store kept in memory, as the operator's service
would: the account's settings ("/userconfig/save" keeps the sections it is
given, "/userconfig/load" gives them back, Type 2 while there are none), the
character's skill levels ("/charconfig/...", Type 4 while there are none), guild
emblems ("/emblem/upload" keeps the image and answers the next version,
"/emblem/download" gives the image of that guild and version, 404 for another),
the shop backups ("/MerchantStore/...", by shop kind; Type 4 while there is
none), the display log ("/log/display") and SNS posts ("/twitter/upload"), and
the SNS sign-in page ("/twitter/user-auth", GET or POST).

With --sign-in, the service plays the social network's sign-in and the upload
of a post: "/twitter/user-auth?AID=..&AuthToken=.." sends the browser on to the
network's authorisation page ("/oauth/authenticate"), whose answer sends it back
to the service's "/success" (or "/fail" when refused). With "ask" the page asks
the person (Authorize or Cancel); "allow" and "deny" answer by themselves. A
post to "/twitter/upload" is taken (Type 1) when it carries the image and the
text from an account that was let in with the same token, else refused (403).
To watch the sign-in the client needs the service on port 3000 (--port 3000).
"""
import argparse
import html
import ipaddress
import json
import os
import secrets
import sys
import time
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs


class Board:
    """The recruitment board's entries by master account id, ten to a page."""

    ROLES = ("Tanker", "Healer", "Dealer", "Assist")

    def __init__(self):
        self.lock = threading.Lock()
        self.entries = {}
        for aid, name, low, high, purpose, memo, roles in (
                (2000101, "Mira", 10, 40, 2, "Field hunt, all welcome", "Tanker Healer"),
                (2000102, "Bram", 40, 90, 3, "Dungeon run tonight", "Healer Assist"),
                (2000103, "Sena", 1, 99, 1, "Quest help", "")):
            self.entries[aid] = {"AID": aid, "GID": aid + 100000, "CharName": name, "MinLV": low,
                                 "MaxLV": high, "Type": purpose, "Memo": memo,
                                 **{role: int(role in roles.split()) for role in self.ROLES}}

    @staticmethod
    def number(fields, name, default=0):
        try:
            return int(fields.get(name, ""))
        except ValueError:
            return default

    def page(self, entries, fields):
        page = max(self.number(fields, "page", 1), 1)
        total = max((len(entries) + 9) // 10, 1)
        return {"Type": 1, "totalPage": total, "data": entries[(page - 1) * 10:page * 10]}

    def answer(self, path, fields):
        with self.lock:
            listed = sorted(self.entries.values(), key=lambda e: e["AID"])
            if path == "/party/list":
                return self.page(listed, fields)
            if path == "/party/search":
                low, high = self.number(fields, "MinLV"), self.number(fields, "MaxLV", 999)
                purpose, memo = self.number(fields, "Type"), fields.get("Memo", "")
                found = [e for e in listed
                         if e["MaxLV"] >= low and e["MinLV"] <= high
                         and (purpose == 0 or e["Type"] == purpose)
                         and all(e[role] for role in self.ROLES if fields.get(role) == "1")
                         and memo in e["Memo"]]
                return self.page(found, fields)
            aid = self.number(fields, "AID")
            if path == "/party/add":
                entry = {"AID": aid, "GID": self.number(fields, "GID"), "CharName": fields.get("CharName", ""),
                         "MinLV": self.number(fields, "MinLV"), "MaxLV": self.number(fields, "MaxLV", 999),
                         "Type": self.number(fields, "Type"), "Memo": fields.get("Memo", "")}
                entry.update({role: self.number(fields, role) for role in self.ROLES})
                self.entries[aid] = entry
                return {"Type": 1}
            if path == "/party/del":
                return {"Type": 1 if self.entries.pop(self.number(fields, "MasterAID"), None) else 2}
            if path == "/party/get":
                return {"Type": 1, "data": self.entries.get(aid)}
            if path == "/party/info":
                entry = self.entries.get(self.number(fields, "QueryAID"))
                return {"Type": 1, "data": [entry] if entry else []}
            if path == "/party/change":
                return {"Type": 1}
        return None


class SignIn:
    """The social network's sign-in of the posting window, and the upload."""

    def __init__(self, mode):
        self.mode = mode
        self.lock = threading.Lock()
        self.pending = {}  # request key -> (account id, token bytes)
        self.allowed = set()  # (account id, token bytes)

    @staticmethod
    def query_fields(query):
        # The token is bytes, escaped one by one: kept as latin-1 text.
        return {k: v[0] for k, v in parse_qs(query, keep_blank_values=True, encoding="latin-1").items()}

    def page(self, title, body, head=""):
        text = "<!doctype html><html><head><meta charset='utf-8'>%s<title>%s</title></head>" \
               "<body><h1>%s</h1>%s</body></html>" % (head, html.escape(title), html.escape(title), body)
        return 200, text.encode("utf-8"), "text/html; charset=utf-8", None

    def answer(self, method, path, query, fields, files):
        """(status, body, content type, location) for a path of the sign-in, or None."""
        q = self.query_fields(query)
        with self.lock:
            if path == "/twitter/user-auth":
                aid, token = q.get("AID", ""), q.get("AuthToken", "")
                if not aid or not token:
                    return 302, b"", "text/plain", "/fail"
                key = secrets.token_hex(8)
                # The upload's text part carries the token up to its first zero byte.
                self.pending[key] = (aid, token.split("\x00", 1)[0])
                return 302, b"", "text/plain", "/oauth/authenticate?oauth_token=" + key
            if path == "/oauth/authenticate":
                key = q.get("oauth_token") or fields.get("oauth_token", "")
                choice = q.get("answer") or fields.get("answer", "")
                if key not in self.pending:
                    return 302, b"", "text/plain", "/fail"
                if not choice and self.mode == "ask":
                    form = ("<p>Let Tirnavel post to your account?</p>"
                            "<form method='post' action='/oauth/authenticate'>"
                            "<input type='hidden' name='oauth_token' value='%s'>"
                            "<button name='answer' value='allow'>Authorize</button> "
                            "<button name='answer' value='deny'>Cancel</button></form>") % html.escape(key)
                    return self.page("Sign in (local stand-in)", form)
                if not choice:
                    # Answered by itself: the page goes on at once, without script.
                    refresh = "<meta http-equiv='refresh' content='0; url=/oauth/authenticate?oauth_token=%s&answer=%s'>" \
                              % (html.escape(key), self.mode)
                    return self.page("Sign in (local stand-in)", "", refresh)
                account = self.pending.pop(key)
                if choice != "allow":
                    return 302, b"", "text/plain", "/fail"
                self.allowed.add(account)
                return 302, b"", "text/plain", "/success"
            if path in ("/success", "/fail"):
                return self.page("Signed in" if path == "/success" else "Not signed in", "")
            if path == "/twitter/upload" and method == "POST":
                token = files.get("AuthToken")
                account = (fields.get("AID", ""), token.decode("latin-1") if token is not None else "")
                if account in self.allowed and "image" in files and "tweet" in fields:
                    return 200, b'{"Type": 1}', "application/json", None
                return 403, b'{"Type": 2}', "application/json", None
        return None


class Store:
    """What the client saves, keyed by the identity it posts; answers its loads."""

    def __init__(self):
        self.lock = threading.Lock()
        self.accounts = {}
        self.characters = {}
        self.emblems = {}
        self.shops = {}

    @staticmethod
    def merged(kept, posted):
        try:
            sections = json.loads(posted).get("data")
        except (ValueError, AttributeError):
            return None
        if not isinstance(sections, dict):
            return None
        kept.update(sections)
        return kept

    def answer(self, path, fields, files):
        """(status, body bytes or JSON value[, content type]) for a path the store serves, or None."""
        aid, gid = fields.get("AID", ""), fields.get("GID", "")
        world = fields.get("WorldName", "")
        with self.lock:
            if path in ("/userconfig/load", "/charconfig/load"):
                book = self.accounts if path.startswith("/user") else self.characters
                kept = book.get((aid, gid, world))
                empty_type = 2 if path.startswith("/user") else 4
                return 200, {"Type": 1, "data": kept} if kept else {"Type": empty_type}
            if path in ("/userconfig/save", "/charconfig/save"):
                book = self.accounts if path.startswith("/user") else self.characters
                kept = self.merged(dict(book.get((aid, gid, world), {})), fields.get("data", ""))
                if kept is None:
                    return 200, {"Type": 3}
                book[(aid, gid, world)] = kept
                return 200, {"Type": 1}
            if path == "/emblem/upload":
                image = files.get("Img")
                if image is None:
                    return 200, {"Type": 2}
                guild = fields.get("GDID", "")
                version = self.emblems.get((world, guild), (0, b""))[0] + 1
                self.emblems[(world, guild)] = (version, image)
                return 200, {"Type": 1, "version": version}
            if path == "/emblem/download":
                version, image = self.emblems.get((world, fields.get("GDID", "")), (0, b""))
                if version == 0 or str(version) != fields.get("Version", ""):
                    return 404, b""
                return 200, image
            if path == "/MerchantStore/load":
                kept = self.shops.get((aid, gid, world, fields.get("Type", "")))
                return 200, {"Type": 1, "data": kept} if kept is not None else {"Type": 4}
            if path == "/MerchantStore/save":
                try:
                    data = json.loads(fields.get("data", "")).get("data")
                except (ValueError, AttributeError):
                    return 200, {"Type": 3}
                self.shops[(aid, gid, world, fields.get("Type", ""))] = data
                return 200, {"Type": 1}
            if path in ("/log/display", "/twitter/upload"):
                return 200, {"Type": 1}
            if path == "/twitter/user-auth":
                return 200, b"<html><body>Signed in (local stand-in)</body></html>", "text/html; charset=utf-8"
        return None


def parse_multipart(content_type, body):
    """The parts of a multipart/form-data body, in order."""
    boundary = None
    for item in content_type.split(";"):
        item = item.strip()
        if item.startswith("boundary="):
            boundary = item[len("boundary="):].strip('"')
    if not boundary:
        return []
    parts = []
    delimiter = b"--" + boundary.encode("latin-1")
    for chunk in body.split(delimiter)[1:]:
        if chunk.startswith(b"--"):
            break
        chunk = chunk[2:] if chunk.startswith(b"\r\n") else chunk
        head, _, data = chunk.partition(b"\r\n\r\n")
        if data.endswith(b"\r\n"):
            data = data[:-2]
        name, filename = None, None
        for line in head.split(b"\r\n"):
            if line.lower().startswith(b"content-disposition:"):
                for field in line.decode("latin-1").split(";"):
                    field = field.strip()
                    if field.startswith("name="):
                        name = field[5:].strip('"')
                    elif field.startswith("filename="):
                        filename = field[9:].strip('"')
        parts.append({"name": name, "hex": data.hex(), "filename": filename})
    return parts


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    @staticmethod
    def text_fields(parts):
        fields = {}
        for part in parts:
            if part["name"] and part["name"] not in fields:
                fields[part["name"]] = bytes.fromhex(part["hex"]).decode("utf-8", "replace")
        return fields

    @staticmethod
    def file_fields(parts):
        return {part["name"]: bytes.fromhex(part["hex"]) for part in parts
                if part["name"] and part["filename"] is not None}

    @staticmethod
    def part_bytes(parts):
        return {part["name"]: bytes.fromhex(part["hex"]) for part in parts if part["name"]}

    def do_GET(self):
        self.do_POST()

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        path, _, query = self.path.partition("?")
        content_type = self.headers.get("Content-Type", "")
        record = {"method": self.command, "path": path, "query": query, "content_type": content_type,
                  "expect": self.headers.get("Expect", ""), "connection": self.headers.get("Connection", ""),
                  "parts": parse_multipart(content_type, body)}
        with open(self.server.log_path, "a", encoding="utf-8") as log:
            log.write(json.dumps(record) + "\n")
        if self.server.sign_in:
            fields = self.text_fields(record["parts"])
            if content_type.startswith("application/x-www-form-urlencoded"):
                fields.update(SignIn.query_fields(body.decode("latin-1")))
            signed = self.server.sign_in.answer(self.command, path, query, fields, self.part_bytes(record["parts"]))
            if signed is not None:
                return self.send(signed[0], signed[1], signed[2], signed[3])
        try:
            with open(self.server.answers_path, encoding="utf-8") as f:
                answers = json.load(f)
        except (OSError, ValueError):
            answers = {}
        answer = answers.get(path)
        board = self.server.board.answer(path, self.text_fields(record["parts"])) \
            if answer is None and self.server.board else None
        kept = self.server.store.answer(path, self.text_fields(record["parts"]), self.file_fields(record["parts"])) \
            if answer is None and board is None and self.server.store else None
        if board is not None:
            status, payload, delay = 200, json.dumps(board, ensure_ascii=False).encode("utf-8"), 0.0
        elif kept is not None:
            status, payload, delay = kept[0], kept[1], 0.0
            if not isinstance(payload, bytes):
                payload = json.dumps(payload, ensure_ascii=False).encode("utf-8")
        elif answer is None:
            status, payload, delay = 404, b"", 0.0
        else:
            status = int(answer.get("status", 200))
            if "body_hex" in answer:
                payload = bytes.fromhex(answer["body_hex"])
            else:
                payload = answer.get("body", "").encode("utf-8")
            delay = float(answer.get("delay", 0.0))
        if delay > 0:
            time.sleep(min(delay, 30.0))
        page_type = answer.get("content_type", "application/json") if answer else "application/json"
        if answer is None and kept is not None and len(kept) > 2:
            page_type = kept[2]
        self.send(status, payload, page_type, None)

    def send(self, status, payload, content_type, location):
        try:
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            if location:
                self.send_header("Location", location)
            self.send_header("Content-Length", str(len(payload)))
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(payload)
        except (BrokenPipeError, ConnectionResetError):
            pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--answers", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--board", action="store_true")
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--sign-in", choices=("ask", "allow", "deny"))
    args = parser.parse_args()
    try:
        loopback = ipaddress.ip_address(args.host).is_loopback
    except ValueError:
        loopback = False
    if not loopback:
        print("fakeweb.py: --host must be a loopback address", file=sys.stderr)
        return 2
    server = ThreadingHTTPServer((args.host, args.port), Handler)
    server.daemon_threads = True
    server.answers_path = args.answers
    server.log_path = args.log
    server.board = Board() if args.board else None
    server.store = Store() if args.keep else None
    server.sign_in = SignIn(args.sign_in) if args.sign_in else None
    temp = args.port_file + ".tmp"
    with open(temp, "w", encoding="ascii") as f:
        f.write(str(server.server_address[1]))
    os.replace(temp, args.port_file)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
