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
                 constant;
  unreached      a function written under src/ that the program never
                 reaches from main: walked over what each function names,
                 the objects it makes (their classes' in-class initialisers
                 and destructors with them) and, for a virtual method, a call
                 through it or a method it overrides on an object of a class
                 that inherits it (see Reach).

A finding that stands in the reviewed list (tools/seamcheck/accepted/*.csv,
a file for each source folder: the rule, the name, the reason) is accepted;
every other one fails the check, and so does a row of the list that no longer
finds anything (the list only shrinks).

An unreached function not yet read against what asks for it stands in
tools/seamcheck/unread.csv (name, file): it is counted, not failed, until it
is wired, removed or moved to the reviewed list with its reason. That list
only shrinks too: a row that finds nothing fails, and a function that turns
unreached later is not added to it. Exit status: 0 clean, 1 findings, 2 the facts could not be made.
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

RULES = ("port-body", "constant-answer", "write-only", "read-only", "unreached", "not-a-port")

# An unreached function stays only as one of these, said at the start of its
# row's reason: a hook of the tests (the reason names the tests that use it),
# or a function asked for whose caller is not there yet (the reason says what
# asks for it).
UNREACHED_KINDS = ("test hook:", "asked for, no caller:")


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
    tool_hash = "".join(file_hash(os.path.join(HERE, name))
                        for name in ("SeamFacts.cpp", "ReachFacts.cpp", "ReachFacts.h"))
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
        self.reach = Reach()
        for path in paths:
            with open(path, encoding="utf-8") as f:
                d = json.load(f)
            if "reach" in d:
                self.reach.add(d["reach"])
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


# --- what the program reaches ------------------------------------------------------

DEFINED, VIRTUAL, CONSTRUCTOR, DESTRUCTOR, OVERRIDES_OUTSIDE = 1, 2, 4, 8, 16


class Reach:
    """Every unit's reach facts joined into one graph, keyed by the nodes'
    keys (a function's, a class's, a variable's USR; "<root>" for what runs
    at start-up: main, the variables made by code, the file-scope constants;
    "!" before a virtual method called by its qualified name)."""

    def __init__(self):
        self.ids = {}
        self.keys = []
        self.edges = []
        self.functions = {}   # id -> [name, sig, loc, flags, class id, set of overridden ids]
        self.classes = {}     # id -> [name, loc, set of base ids, a base outside src/]
        self.vars = {}        # id -> [name, loc]

    def id(self, key):
        i = self.ids.get(key)
        if i is None:
            i = self.ids[key] = len(self.keys)
            self.keys.append(key)
            self.edges.append(set())
        return i

    def add(self, r):
        local = [self.id(k) for k in r["keys"]]
        for n, name, sig, loc, flags, cls, overrides in r["functions"]:
            g = local[n]
            f = self.functions.get(g)
            if f is None:
                f = self.functions[g] = [name, sig, loc, 0, -1, set()]
            if flags & DEFINED and not f[3] & DEFINED:
                f[0], f[1], f[2] = name, sig, loc
            f[3] |= flags
            if cls >= 0 and f[4] < 0:
                f[4] = local[cls]
            f[5].update(local[o] for o in overrides)
        for n, name, loc, bases, outside in r["classes"]:
            c = self.classes.setdefault(local[n], [name, loc, set(), False])
            c[2].update(local[b] for b in bases)
            c[3] = c[3] or outside
        for n, name, loc, _root in r["vars"]:
            self.vars.setdefault(local[n], [name, loc])
        for edge in r["edges"]:
            self.edges[local[edge[0]]].update(local[t] for t in edge[1:])

    def reached(self):
        """The nodes the program reaches from "<root>"."""
        if "<root>" not in self.ids:
            return set()
        functions, classes = self.functions, self.classes
        reached, constructed, called = set(), set(), set()
        work = []

        def visit(n):
            if n not in reached:
                reached.add(n)
                work.append(n)

        # The methods each one overrides, however far up.
        above = {}

        def overridden(m):
            if m not in above:
                above[m] = set()
                out = set()
                for o in functions.get(m, (0, 0, 0, 0, -1, ()))[5]:
                    out.add(o)
                    out |= overridden(o)
                above[m] = out
            return above[m]

        virtuals = collections.defaultdict(list)   # class -> its virtual methods and destructor
        for m, f in functions.items():
            if f[4] >= 0 and f[3] & (VIRTUAL | DESTRUCTOR):
                virtuals[f[4]].append(m)

        def ancestors(c, seen):
            if c in seen:
                return
            seen.add(c)
            for b in classes.get(c, (0, 0, ()))[2]:
                ancestors(b, seen)

        live = set()      # constructed classes and every class they derive from
        finals = set()    # the virtual methods that some constructed object runs for its slot
        done = set()
        visit(self.ids["<root>"])
        while True:
            while work:
                n = work.pop()
                for t in self.edges[n]:
                    key = self.keys[t]
                    if key.startswith("!"):
                        visit(self.id(key[1:]))
                    elif key.startswith("K"):
                        constructed.add(t)
                        visit(t)
                    elif t in functions and functions[t][3] & VIRTUAL and not functions[t][3] & DESTRUCTOR:
                        called.add(t)
                    else:
                        visit(t)
            for c in constructed - done:
                done.add(c)
                family = set()
                ancestors(c, family)
                live |= family
                methods = [m for a in family for m in virtuals.get(a, ())]
                hidden = set()
                for m in methods:
                    hidden |= overridden(m)
                finals.update(m for m in methods if m not in hidden)
            before = len(reached)
            for c in live:
                for m in virtuals.get(c, ()):
                    if m in reached:
                        continue
                    f = functions[m]
                    if f[3] & DESTRUCTOR:
                        visit(m)
                    elif m in finals and (m in called or f[3] & OVERRIDES_OUTSIDE or
                                          any(o in called or functions.get(o, (0, 0, 0, 0))[3] & OVERRIDES_OUTSIDE
                                              for o in overridden(m))):
                        visit(m)
            if len(reached) == before and not work:
                return reached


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


def unreached(facts):
    """The functions written under src/ that main never reaches. An overload
    is named with its type where its name alone would name two findings."""
    reach = facts.reach
    if "<root>" not in reach.ids or not any(f[0] == "main" for f in reach.functions.values()):
        return []
    reached = reach.reached()
    missed = [(f[0], f[1], f[2]) for n, f in reach.functions.items()
              if f[3] & DEFINED and n not in reached and f[2].startswith("src/")]
    names = collections.Counter(name for name, _, _ in missed)
    out = []
    for name, sig, loc in sorted(missed, key=lambda x: (x[2], x[0])):
        shown = f"{name}{sig[sig.find('('):] if '(' in sig else ''}" if names[name] > 1 else name
        out.append(finding("unreached", shown, loc, f"never reached from main; {sig}"))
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
                if row[0] == "unreached" and not row[2].startswith(UNREACHED_KINDS):
                    raise SystemExit(f"seamcheck: {name}:{i + 1}: an unreached row's reason starts with one of "
                                     f"{UNREACHED_KINDS}")
                rows.append((row[0], row[1], row[2]))
    return rows


def read_unread(path):
    """The unreached functions still to be read: (name, file) rows."""
    if not os.path.exists(path):
        return set()
    with open(path, newline="", encoding="utf-8") as f:
        return {(row[0], row[1]) for i, row in enumerate(csv.reader(f))
                if row and not row[0].startswith("#") and not (i == 0 and row[0] == "name")}


def check(facts, rows, unread=frozenset()):
    not_ports = {name for rule, name, _ in rows if rule == "not-a-port"}
    ports = ports_of(facts, not_ports)
    found = port_bodies(facts, ports) + constant_answers(facts, ports) + dead_members(facts) + unreached(facts)
    accepted = {(rule, name) for rule, name, _ in rows}
    def file_of(f):
        return f["where"].rsplit(":", 1)[0]
    waiting = [f for f in found if f["rule"] == "unreached" and (f["name"], file_of(f)) in unread]
    failures = [f for f in found if (f["rule"], f["name"]) not in accepted and f not in waiting]
    present = {(f["rule"], f["name"]) for f in found}
    found_unread = {(f["name"], file_of(f)) for f in waiting}
    # A not-a-port row holds while the class would be a port without it.
    would_be = ports_of(facts, set())
    stale = [(rule, name) for rule, name, _ in rows
             if (rule == "not-a-port" and name not in would_be) or (rule != "not-a-port" and (rule, name) not in present)]
    stale += [("unread", f"{name} ({where})") for name, where in sorted(unread) if (name, where) not in found_unread]
    return ports, found, failures, stale, waiting


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build folder (compile_commands.json)")
    ap.add_argument("--root", default=ROOT, help="the project's root")
    ap.add_argument("--tool", help="the seamfacts program (default: BUILD/tools/seamcheck/seamfacts)")
    ap.add_argument("--cache", help="where the units' facts are kept (default: BUILD/seamcheck); a folder given "
                    "here may be shared by several checkouts, and nothing is removed from it")
    ap.add_argument("--list", default=os.path.join(HERE, "accepted"),
                    help="the reviewed list: a CSV file or a folder of them (default: tools/seamcheck/accepted)")
    ap.add_argument("--unread", default=os.path.join(HERE, "unread.csv"),
                    help="the unreached functions still to be read (default: tools/seamcheck/unread.csv)")
    ap.add_argument("--write-unread", action="store_true",
                    help="write every unreached function outside the reviewed list to the --unread file "
                    "(to start the list; afterwards it only shrinks)")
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
    if args.write_unread:
        accepted = {(rule, name) for rule, name, _ in rows}
        with open(args.unread, "w", newline="", encoding="utf-8") as f:
            w = csv.writer(f, lineterminator="\n")
            w.writerow(["name", "file"])
            for x in unreached(facts):
                if ("unreached", x["name"]) not in accepted:
                    w.writerow([x["name"], x["where"].rsplit(":", 1)[0]])
    ports, found, failures, stale, waiting = check(facts, rows, read_unread(args.unread))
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
        f"; {len(rows)} rows in the reviewed list; {len(waiting)} unreached functions still to be read")
    for x in failures:
        print(f"{x['where']}: {x['rule']}: {x['name']}: {x['what']}")
    for rule, name in stale:
        where = args.unread if rule == "unread" else args.list
        print(f"{os.path.relpath(where, root)}: stale row: {rule},{name}: it finds nothing any more; remove it")
    if failures or stale:
        log(f"{len(failures)} findings not in the reviewed list, {len(stale)} stale rows")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
