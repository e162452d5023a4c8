#!/usr/bin/env python3
"""A local stand-in for the operator's web service, for tests and for trying
the client by hand. It listens on 127.0.0.1 only.

  fakeweb.py --port-file PORTFILE --answers ANSWERS.json --log LOG.jsonl [--port N] [--board]

Each POST is answered from ANSWERS.json, read again for every request so that a
test can change it while the service runs:

  {"/userconfig/load": {"status": 200, "body": "{\"Type\": 2}", "delay": 0.0},
   "/emblem/download": {"status": 200, "body_hex": "00ff..."}}

A path without an entry gets status 404 and an empty body. Every request is
appended to LOG.jsonl as one JSON line: the path, the query, the content type
and the multipart parts in their order ({"name", "hex", "filename"}). The
bound port is written to PORTFILE once the service listens.

With --board, the party-recruitment board's paths ("/party/list", "/party/search",
"/party/add", "/party/del", "/party/get", "/party/info", "/party/change") that
ANSWERS.json does not name are answered by a small board kept in memory, which
starts with three parties: a person can list, search, register, apply to and
withdraw parties with the client pointed at this service.
"""
import argparse
import json
import os
import sys
import time
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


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

    def do_POST(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        path, _, query = self.path.partition("?")
        content_type = self.headers.get("Content-Type", "")
        record = {"path": path, "query": query, "content_type": content_type,
                  "parts": parse_multipart(content_type, body)}
        with open(self.server.log_path, "a", encoding="utf-8") as log:
            log.write(json.dumps(record) + "\n")
        try:
            with open(self.server.answers_path, encoding="utf-8") as f:
                answers = json.load(f)
        except (OSError, ValueError):
            answers = {}
        answer = answers.get(path)
        board = self.server.board.answer(path, self.text_fields(record["parts"])) \
            if answer is None and self.server.board else None
        if board is not None:
            status, payload, delay = 200, json.dumps(board, ensure_ascii=False).encode("utf-8"), 0.0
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
        try:
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(payload)))
            self.end_headers()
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
    args = parser.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    server.answers_path = args.answers
    server.log_path = args.log
    server.board = Board() if args.board else None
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
