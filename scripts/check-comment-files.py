#!/usr/bin/env python3
"""Fails when a comment in the project's C++ sources names a .h or .cpp file that no folder
holds, listing each such comment with its file and line.

A name with folders ("map/Map.h") must be the tail of a file's path; a bare name ("Map.h") must
be some file's name. Scanned: core2/, kaz-source/, tests/, bench/, fuzz/ and tools/. Names in
#include lines are the compiler's to check and are skipped, as are string literals.
Run with a list of files to check only those (the tree still supplies the names that exist).
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCANNED = ["core2", "kaz-source", "tests", "bench", "fuzz", "tools"]
# Folders whose files exist but are not the project's own sources: they still count as holders.
HOLDERS = SCANNED + ["dependencies", "cmake", "scripts"]
SKIP_DIRS = {".git", "build", "__pycache__"}
SOURCE_EXT = (".h", ".cpp", ".hpp", ".inl", ".c")
NAME = re.compile(r"(?<![\w./-])((?:[\w.-]+/)*[\w-]+(?:\.[\w-]+)*\.(?:h|cpp))(?![\w])")


def walk(top):
    for dirpath, dirnames, filenames in os.walk(top):
        dirnames[:] = [d for d in dirnames if d not in SKIP_DIRS and not d.startswith("build")]
        for f in filenames:
            yield os.path.relpath(os.path.join(dirpath, f), ROOT).replace(os.sep, "/")


TOKEN = re.compile(
    r'R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"'  # raw string: its body may hold anything
    r'|"(?:\\.|[^"\\\n])*"'
    r"|'(?:\\.|[^'\\\n])*'"
    r"|//[^\n]*"
    r"|/\*.*?(?:\*/|\Z)",
    re.S,
)


def comments(text):
    """Yields (line number, comment text) for every // and /* */ comment outside literals."""
    for m in TOKEN.finditer(text):
        tok = m.group(0)
        if not tok.startswith("/"):
            continue
        line = text.count("\n", 0, m.start()) + 1
        for k, part in enumerate(tok[2:].split("\n")):
            yield line + k, part


def main(argv):
    # Every tail of every path: "a/b/c.h" gives "c.h", "b/c.h" and "a/b/c.h".
    tails = set()
    for top in HOLDERS:
        if os.path.isdir(os.path.join(ROOT, top)):
            for rel in walk(os.path.join(ROOT, top)):
                parts = rel.split("/")
                for k in range(len(parts)):
                    tails.add("/".join(parts[k:]))

    if argv:
        files = [os.path.relpath(os.path.abspath(a), ROOT).replace(os.sep, "/") for a in argv]
    else:
        files = sorted(
            rel
            for top in SCANNED
            if os.path.isdir(os.path.join(ROOT, top))
            for rel in walk(os.path.join(ROOT, top))
            if rel.endswith(SOURCE_EXT)
        )

    bad = []
    for rel in files:
        with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        for line, body in comments(text):
            for m in NAME.finditer(body):
                if m.group(1) not in tails:
                    bad.append(f"{rel}:{line}: names {m.group(1)}, which no folder holds")
    for b in bad:
        print(b, file=sys.stderr)
    if bad:
        print(f"check-comment-files: {len(bad)} comment(s) name missing files", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
