#!/usr/bin/env python3
"""The seam check: ports answer nothing by themselves, adapters answer more
than a constant, and no member is written that nothing reads (or read that
nothing writes).

It reads the compiler's view of the program's units (the facts that seamfacts
writes, one file per unit of src/ in the compile database, kept in a cache and
made again only for units whose included files or flags changed) and applies
three rules:

  port-body      a port's method has a body in src/ (a port: a class of
                 virtual methods that a folder declares for a higher one to
                 implement; its methods are pure, neutral answers live in the
                 test fakes under tests/);
  constant-answer  a method that implements a port's method answers only a
                 constant or does nothing;
  write-only / read-only  a member is written and never read, or read and
                 never written but by its initialiser or by resets to a
                 constant.

A finding that stands in the reviewed list (tools/seamcheck/accepted/*.csv,
a file for each source folder: the rule, the name, the reason) is accepted;
every other one fails the check, and so does a row of the list that no longer
finds anything (the list only shrinks). Exit status: 0 clean, 1 findings, 2 the facts could not be made.
"""
import argparse
import csv
import collections
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# Class names that say a class is a port even when it keeps a field or two.
PORT_SUFFIXES = ("Port", "Ports", "Host", "Services", "Facts", "Data", "Env")

RULES = ("port-body", "constant-answer", "write-only", "read-only", "not-a-port")


def log(*args):
    print("seamcheck:", *args, file=sys.stderr, flush=True)


# --- the facts of the units ---------------------------------------------------


def program_units(build, root):
    """The units of src/ in the compile database, with their commands."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    src = os.path.join(root, "src") + os.sep
    units = {}
    for e in entries:
        path = os.path.normpath(os.path.join(e["directory"], e["file"]))
        if path.startswith(src) and path.endswith(".cpp"):
            units[path] = e.get("command") or " ".join(shlex.quote(a) for a in e["arguments"])
    return units


def ninja_deps(build):
    """Each object's included files, as the last build found them."""
    try:
        out = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True,
                             check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return {}
    deps, current = {}, None
    for line in out.splitlines():
        if not line.strip():
            current = None
            continue
        if not line.startswith(" "):
            obj = line.split(":", 1)[0]
            current = deps.setdefault(os.path.normpath(os.path.join(build, obj)), [])
            if "(STALE)" in line:
                current.append("<stale>")
        elif current is not None:
            current.append(os.path.normpath(os.path.join(build, line.strip())))
    return deps


def object_of(command, build):
    words = shlex.split(command)
    for i, w in enumerate(words):
        if w == "-o" and i + 1 < len(words):
            return os.path.normpath(os.path.join(build, words[i + 1]))
    return None


_file_hashes = {}


def file_hash(path):
    h = _file_hashes.get(path)
    if h is None:
        try:
            with open(path, "rb") as f:
                h = hashlib.sha1(f.read()).hexdigest()
        except OSError:
            h = "missing"
        _file_hashes[path] = h
    return h


def unit_key(unit, command, deps, tool_hash, root, build):
    """What the unit's facts depend on: the tool, the flags, and the text of
    every file the unit includes (the unit itself among them), with the
    checkout's and the build's folders left out (two checkouts share facts).
    None when the included files are not known (the unit is then always read)."""
    if not deps or "<stale>" in deps:
        return None

    def portable(text):
        return text.replace(build, "<build>").replace(root, "<root>")

    h = hashlib.sha1()
    h.update(tool_hash.encode())
    h.update(portable(command).encode())
    for path in sorted(set(deps) | {unit}):
        h.update(portable(path).encode())
        h.update(file_hash(path).encode())
    return h.hexdigest()


def make_facts(build, root, tool, cache, jobs, shared=False):
    units = program_units(build, root)
    if not units:
        log("no unit of src/ in", os.path.join(build, "compile_commands.json"))
        sys.exit(2)
    os.makedirs(cache, exist_ok=True)
    os.makedirs(os.path.join(build, "seamcheck"), exist_ok=True)
    deps = ninja_deps(build)
    # The facts follow the tool's source (its programs of two checkouts differ
    # in their debugging information alone).
    tool_hash = file_hash(os.path.join(HERE, "SeamFacts.cpp"))
    wanted, todo = {}, []
    for unit, command in sorted(units.items()):
        obj = object_of(command, build)
        key = unit_key(unit, command, deps.get(obj), tool_hash, root, build)
        name = hashlib.sha1(os.path.relpath(unit, root).encode()).hexdigest()[:16]
        # A unit whose files are not known is read every time, into the
        # build's own folder.
        path = (os.path.join(cache, f"{name}-{key[:16]}.json") if key else
                os.path.join(build, "seamcheck", f"{name}-fresh.json"))
        wanted[unit] = path
        if key is None or not os.path.exists(path):
            todo.append(unit)
    if todo:
        log(f"reading {len(todo)} of {len(units)} units ({jobs} at once)")
        # A few units a run: the tool loads the compile database once a run.
        batches = [todo[i:i + 6] for i in range(0, len(todo), 6)]

        def run(batch):
            args = [tool, build, root]
            for unit in batch:
                args += [unit, wanted[unit]]
            r = subprocess.run(args, capture_output=True, text=True)
            return batch, r.returncode, r.stderr

        failed = []
        with ThreadPoolExecutor(max_workers=jobs) as pool:
            for batch, rc, err in pool.map(run, batches):
                if rc != 0:
                    failed += [u for u in batch if not os.path.exists(wanted[u])]
                    sys.stderr.write(err[-4000:])
        if failed:
            log("could not read", len(failed), "units:", ", ".join(os.path.relpath(u, root) for u in failed[:10]))
            sys.exit(2)
    # Drop the cache's files that no unit wants any more (not in a cache that
    # other checkouts share).
    keep = set(wanted.values())
    for name in ([] if shared else os.listdir(cache)):
        path = os.path.join(cache, name)
        if path not in keep and name.endswith(".json"):
            os.remove(path)
    return [wanted[u] for u in sorted(units)]


class Facts:
    def __init__(self, paths):
        self.classes = {}         # name -> class fact (the first place seen)
        self.defs = {}            # method's place -> (class, method fact)
        self.constructs = set()
        self.raw = set()
        self.dependent = set()
        self.uses = collections.defaultdict(collections.Counter)
        self.reset_values = collections.defaultdict(collections.Counter)
        self.init_values = collections.defaultdict(collections.Counter)
        self.sites = collections.defaultdict(lambda: {"rs": [], "ws": []})
        for path in paths:
            with open(path, encoding="utf-8") as f:
                d = json.load(f)
            for c in d["classes"]:
                self.classes.setdefault(c["name"], c)
            for x in d["defs"]:
                self.defs.setdefault(x["method"]["loc"], (x["class"], x["method"]))
            self.constructs |= set(d["constructs"])
            self.raw |= set(d["raw"])
            self.dependent |= set(d["dependent"])
            for key, use in d["uses"].items():
                counter = self.uses[key]
                for k in "rszice":
                    counter[k] += use[k]
                self.reset_values[key].update(use.get("zv", {}))
                self.init_values[key].update(use.get("iv", {}))
                for k in ("rs", "ws"):
                    for site in use[k]:
                        if site not in self.sites[key][k] and len(self.sites[key][k]) < 4:
                            self.sites[key][k].append(site)
        self.derived = collections.defaultdict(set)
        for name, c in self.classes.items():
            for base in c["bases"]:
                self.derived[base].add(name)
        # The body of each method, wherever it was defined.
        self.bodies = {}
        for c in self.classes.values():
            for m in c["methods"]:
                if m["body"]:
                    self.bodies[(c["name"], m["name"], m["sig"])] = m
        for cls, m in self.defs.values():
            self.bodies.setdefault((cls, m["name"], m["sig"]), m)


# --- the rules -------------------------------------------------------------------


def folder_of(loc):
    parts = loc.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "src" else ""


def ports_of(facts, not_ports):
    """The ports: classes of virtual methods with no state of their own (or a
    port's name), whose bases are ports; a class in the reviewed list as not a
    port (a base whose bodies are its family's shared behaviour) is left out."""
    memo = {}

    def introduces(c):
        return any(m["virtual"] and not m["special"] and not m["overrides"] for m in c["methods"])

    def is_port(name, depth=0):
        if name in memo:
            return memo[name]
        memo[name] = False
        c = facts.classes.get(name)
        if c is None or c["template"] or not c["polymorphic"] or name in not_ports or depth > 20:
            return False
        short = name.rsplit("::", 1)[-1].split("#")[-1]
        stateless = not c["fields"]
        named = short.endswith(PORT_SUFFIXES)
        # A class that keeps a field or two is still a port when it offers
        # only virtual methods and every class implementing it lives in a
        # higher folder.
        folder = folder_of(c["loc"])
        implementers = facts.derived.get(name, set())
        offered = [m for m in c["methods"] if not m["special"] and not m["static"]]
        interface = bool(implementers) and all(m["virtual"] for m in offered) and all(
            folder_of(facts.classes[d]["loc"]) not in ("", folder) for d in implementers if d in facts.classes)
        if not stateless and not named and not interface:
            return False
        # ui::WindowPort is the windows' ports' common base: it declares nothing.
        if not all(is_port(b, depth + 1) or b == "ui::WindowPort" for b in c["bases"]):
            return False
        # A class that only overrides its bases' methods implements them.
        if not introduces(c):
            return False
        memo[name] = True
        return True

    return {name for name in facts.classes if is_port(name)}


def finding(rule, name, where, what):
    return {"rule": rule, "name": name, "where": where, "what": what}


def port_bodies(facts, ports):
    out = []
    for name in sorted(ports):
        c = facts.classes[name]
        for m in c["methods"]:
            if not m["virtual"] or m["special"] or m["pure"]:
                continue
            body = facts.bodies.get((name, m["name"], m["sig"]))
            if body is None:
                continue
            out.append(finding("port-body", f"{name}::{m['name']}", body["loc"], body["text"]))
    return out


def constant_answers(facts, ports):
    out = []
    for loc, (cls, m) in sorted(facts.defs.items()):
        if not loc.startswith("src/") or m["special"] or m["kind"] not in ("const", "empty"):
            continue
        if cls in ports:
            continue  # a port's own body is the port-body rule's
        over = [o for o in m["overrides"] if o.rsplit("::", 1)[0] in ports]
        if not over:
            continue
        out.append(finding("constant-answer", f"{cls}::{m['name']}", loc, m["text"]))
    return out


def field_key_parts(key):
    name, at = key.rsplit("@", 1)
    return name, at


def dead_members(facts):
    out = []
    declared = {}
    for c in facts.classes.values():
        if c["anonymous"] or c["tag"] == "union":
            continue
        for f in c["fields"]:
            declared[f"{c['name']}::{f['name']}@{f['loc']}"] = (c, f)
    for key, (c, f) in sorted(declared.items()):
        name, at = field_key_parts(key)
        use = facts.uses.get(key, collections.Counter())
        reads = use["r"] + use["e"]
        # A constant write is a reset when it writes a value the member
        # begins with (its initialiser's, a constructor's, or zero when it has
        # none); any other constant write sets it.
        first = set(facts.init_values.get(key, {}))
        if f["init_const"]:
            first.add(f["init_value"])
        if not f["init"] and not facts.init_values.get(key):
            first.add("{}")
        resets = {v: n for v, n in facts.reset_values.get(key, {}).items() if v in first and v != "?"}
        constant_sets = use["z"] - sum(resets.values())
        sets = use["s"] + use["c"] + use["e"] + constant_sets
        doubt = []
        if c["name"] in facts.raw:
            doubt.append("raw-bytes")
        if f["name"] in facts.dependent:
            doubt.append("name-in-template")
        sites = facts.sites.get(key, {"rs": [], "ws": []})
        if reads == 0:
            kind = "never used" if sets == 0 and use["z"] == 0 else "written, never read"
            if doubt and sets == 0 and use["z"] == 0:
                continue
            out.append(finding("write-only", name, at.rsplit(":", 1)[0],
                               f"{kind}; {'; '.join(sites['ws'][:2])}" + (f" [{' '.join(doubt)}]" if doubt else "")))
        elif sets == 0 and not f["const"] and not f["ref"]:
            if doubt:
                continue
            kind = "read, set only by its initialiser" if use["z"] == 0 else "read, only ever reset to its first value"
            out.append(finding("read-only", name, at.rsplit(":", 1)[0], f"{kind}; {'; '.join(sites['rs'][:2])}"))
    return out


# --- the reviewed list -------------------------------------------------------------


def read_list(path):
    """The reviewed rows: a CSV file, or every CSV file of a folder (one a
    source folder, so that changes to different folders do not meet)."""
    rows = []
    if os.path.isdir(path):
        files = sorted(os.path.join(path, f) for f in os.listdir(path) if f.endswith(".csv"))
    else:
        files = [path] if os.path.exists(path) else []
    for name in files:
        with open(name, newline="", encoding="utf-8") as f:
            for i, row in enumerate(csv.reader(f)):
                if not row or row[0].startswith("#") or (i == 0 and row[0] == "rule"):
                    continue
                if len(row) != 3 or row[0] not in RULES or not row[2].strip():
                    raise SystemExit(f"seamcheck: {name}:{i + 1}: a row is rule,name,reason with a rule of {RULES}")
                rows.append((row[0], row[1], row[2]))
    return rows


def check(facts, rows):
    not_ports = {name for rule, name, _ in rows if rule == "not-a-port"}
    ports = ports_of(facts, not_ports)
    found = port_bodies(facts, ports) + constant_answers(facts, ports) + dead_members(facts)
    accepted = {(rule, name) for rule, name, _ in rows}
    failures = [f for f in found if (f["rule"], f["name"]) not in accepted]
    present = {(f["rule"], f["name"]) for f in found}
    # A not-a-port row holds while the class would be a port without it.
    would_be = ports_of(facts, set())
    stale = [(rule, name) for rule, name, _ in rows
             if (rule == "not-a-port" and name not in would_be) or (rule != "not-a-port" and (rule, name) not in present)]
    return ports, found, failures, stale


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build folder (compile_commands.json)")
    ap.add_argument("--root", default=ROOT, help="the project's root")
    ap.add_argument("--tool", help="the seamfacts program (default: BUILD/tools/seamcheck/seamfacts)")
    ap.add_argument("--cache", help="where the units' facts are kept (default: BUILD/seamcheck); a folder given "
                    "here may be shared by several checkouts, and nothing is removed from it")
    ap.add_argument("--list", default=os.path.join(HERE, "accepted"),
                    help="the reviewed list: a CSV file or a folder of them (default: tools/seamcheck/accepted)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--report", help="write every finding (accepted or not) to this CSV file")
    ap.add_argument("--ports", help="write the ports found, one a line, to this file")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    root = os.path.abspath(args.root)
    tool = args.tool or os.path.join(build, "tools", "seamcheck", "seamfacts")
    if not os.path.exists(tool):
        log("no seamfacts program at", tool)
        return 2
    cache = os.path.abspath(args.cache) if args.cache else os.path.join(build, "seamcheck")
    paths = make_facts(build, root, tool, cache, args.jobs, shared=bool(args.cache))
    facts = Facts(paths)
    rows = read_list(args.list)
    ports, found, failures, stale = check(facts, rows)
    if args.report:
        with open(args.report, "w", newline="", encoding="utf-8") as f:
            w = csv.writer(f)
            w.writerow(["rule", "name", "where", "what"])
            for x in found:
                w.writerow([x["rule"], x["name"], x["where"], x["what"]])
    if args.ports:
        with open(args.ports, "w", encoding="utf-8") as f:
            for p in sorted(ports):
                f.write(f"{p}\t{facts.classes[p]['loc']}\n")
    by_rule = collections.Counter(x["rule"] for x in found)
    log(f"{len(ports)} ports; findings: " + ", ".join(f"{r} {by_rule[r]}" for r in RULES if by_rule[r]) +
        f"; {len(rows)} rows in the reviewed list")
    for x in failures:
        print(f"{x['where']}: {x['rule']}: {x['name']}: {x['what']}")
    for rule, name in stale:
        print(f"{os.path.relpath(args.list, root)}: stale row: {rule},{name}: it finds nothing any more; remove it")
    if failures or stale:
        log(f"{len(failures)} findings not in the reviewed list, {len(stale)} stale rows")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
