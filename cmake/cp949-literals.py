#!/usr/bin/env python3
"""Compiles a C++ source with its narrow literals in CP949, for clang.

The system's narrow strings are CP949 (gcc compiles them so with
-fexec-charset=CP949); clang keeps them in UTF-8 and knows no other execution
character set. This launcher stands before clang in the clang build: it
preprocesses the source, writes every non-ASCII character of a plain narrow
string or character literal as its CP949 bytes (octal escapes; a raw string
that holds one becomes an ordinary literal of the same bytes), and compiles
the result. Literals with a prefix (u8, u, U, L) stay as they are; a
character CP949 does not have becomes "?", as gcc's TRANSLIT does for what it
cannot transliterate.

Usage: cp949-literals.py [--cache PROGRAM] COMPILER ARGS...
A command that is not the compile of one C++ source, or whose preprocessed
source holds no non-ASCII byte, runs unchanged (through the cache when one is
named).
"""
import os
import re
import subprocess
import sys

CXX_SUFFIXES = (".cpp", ".cc", ".cxx", ".c++", ".C")
# Options of the compile that only the preprocessor reads, and those of them
# that take their value as the next argument.
PREPROCESSOR_JOINED = ("-D", "-U", "-I", "-MF", "-MT", "-MQ")
PREPROCESSOR_SEPARATE = {"-D", "-U", "-I", "-isystem", "-iquote", "-idirafter", "-include", "-imacros", "-MF", "-MT",
                         "-MQ", "-isysroot"}
PREPROCESSOR_FLAGS = {"-MD", "-MMD", "-MP", "-M", "-MM", "-MG"}

TOKEN = re.compile(
    rb'(?P<raw>(?P<rprefix>u8|[uUL])?R"(?P<delim>[^()\\\s]{0,16})\(.*?\)(?P=delim)")'
    rb'|(?P<string>(?P<sprefix>u8|[uUL])?"(?:\\.|[^"\\\n])*")'
    rb"|(?P<char>(?P<cprefix>u8|[uUL])?'(?:\\.|[^'\\\n])*')"
    rb"|(?P<number>\.?[0-9](?:[eEpP][+-]|['\w.])*)"
    rb"|(?P<word>[A-Za-z_]\w*)"
    rb"|(?P<other>[^\"'A-Za-z_0-9.]+|.)",
    re.S,
)


class ConversionError(Exception):
    pass


def convert_literal(token: bytes, where: str) -> bytes:
    try:
        text = token.decode("utf-8")
    except UnicodeDecodeError as error:
        raise ConversionError(f"{where}: a literal that is not UTF-8 ({error})")
    out = []
    for ch in text:
        if ord(ch) < 0x80:
            out.append(ch.encode("ascii"))
            continue
        try:
            encoded = ch.encode("cp949")
        except UnicodeEncodeError:
            encoded = b"?"
        out.append(b"".join(b"\\%03o" % byte for byte in encoded))
    return b"".join(out)


def convert_raw(token: bytes, delim: bytes, where: str) -> bytes:
    """A raw string as an ordinary literal of the same bytes, its non-ASCII
    characters in CP949 (a raw string cannot hold escapes)."""
    body = token[len(b'R"') + len(delim) + 1 : -(len(delim) + 2)]
    out = [b'"']
    for byte in body:
        if byte == 0x5C:
            out.append(b"\\\\")
        elif byte == 0x22:
            out.append(b'\\"')
        elif byte == 0x0A:
            out.append(b"\\n")
        elif byte == 0x0D:
            out.append(b"\\r")
        else:
            out.append(bytes([byte]))
    out.append(b'"')
    return convert_literal(b"".join(out), where)


def convert(source: bytes, name: str) -> bytes:
    """The preprocessed source with its plain narrow literals in CP949."""
    if b'R"' in source:
        return convert_part(source, name, 1)
    # Without raw strings no literal spans lines: only the lines with a
    # non-ASCII byte are looked at.
    lines = source.split(b"\n")
    for number, text in enumerate(lines):
        if not text.isascii():
            lines[number] = convert_part(text, name, number + 1)
    return b"\n".join(lines)


def convert_part(source: bytes, name: str, line: int) -> bytes:
    out = []
    for match in TOKEN.finditer(source):
        token = match.group(0)
        kind = match.lastgroup
        if kind in ("sprefix", "cprefix", "rprefix", "delim"):
            kind = "string" if match.group("string") else "char" if match.group("char") else "raw"
        if not token.isascii():
            where = f"{name}: preprocessed line {line}"
            if kind == "string" and not match.group("sprefix"):
                token = convert_literal(token, where)
            elif kind == "char" and not match.group("cprefix"):
                token = convert_literal(token, where)
            elif kind == "raw" and not match.group("rprefix"):
                token = convert_raw(token, match.group("delim"), where)
            elif kind not in ("string", "char", "raw"):
                raise ConversionError(f"{where}: a non-ASCII character outside a literal")
        line += match.group(0).count(b"\n")
        out.append(token)
    return b"".join(out)


def run(command):
    return subprocess.call(command)


def main(argv):
    cache = None
    while argv and argv[0].startswith("--"):
        if argv[0] == "--cache" and len(argv) > 1:
            cache, argv = argv[1], argv[2:]
        else:
            print(f"cp949-literals: unknown option {argv[0]}", file=sys.stderr)
            return 2
    if not argv:
        print("cp949-literals: no compiler given", file=sys.stderr)
        return 2
    compiler, args = argv[0], argv[1:]
    cached = ([cache] if cache else []) + [compiler]

    sources = [a for a in args if not a.startswith("-") and a.endswith(CXX_SUFFIXES)]
    if "-c" not in args or "-E" in args or len(sources) != 1 or "-o" not in args:
        return run(cached + args)
    source = sources[0]
    output = args[args.index("-o") + 1]

    # Preprocess (writing the dependency file the compile would write).
    preprocess = [a for a in args if a != "-c"]
    at = preprocess.index("-o")
    del preprocess[at : at + 2]
    result = subprocess.run([compiler] + preprocess + ["-E"], stdout=subprocess.PIPE)
    if result.returncode != 0:
        return result.returncode
    text = result.stdout
    if text.isascii():
        return run(cached + args)
    try:
        converted = convert(text, source)
    except ConversionError as error:
        print(f"cp949-literals: {error}", file=sys.stderr)
        return 1

    # The converted source keeps the original's path under the object's
    # folder, so that a source-file pattern of a sanitizer or coverage list
    # still matches it.
    absolute = os.path.abspath(source)
    converted_path = output + ".cp949" + absolute
    os.makedirs(os.path.dirname(converted_path), exist_ok=True)
    with open(converted_path, "wb") as handle:
        handle.write(converted)

    compile_args = []
    skip = False
    for a in args:
        if skip:
            skip = False
            continue
        if a in PREPROCESSOR_SEPARATE:
            skip = True
            continue
        if a in PREPROCESSOR_FLAGS or a.startswith(PREPROCESSOR_JOINED) or a == source:
            continue
        compile_args.append(a)
    return run(cached + compile_args + ["-x", "c++-cpp-output", converted_path])


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
