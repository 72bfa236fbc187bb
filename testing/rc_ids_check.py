#!/usr/bin/env python3
"""Fails when one module's resource script defines a string id or dialog id twice for the
same language. The resource compiler accepts such a script silently and keeps one of the
texts, so two parts of a module that pick the same id would overwrite each other."""
import argparse
import re
import subprocess
import sys


def preprocess(rc, includes, defines):
    cmd = ["i686-w64-mingw32-gcc", "-E", "-P", "-xc", "-DRC_INVOKED", "-D_WIN32"]
    cmd += [f"-I{i}" for i in includes if i] + [f"-D{d}" for d in defines if d] + [rc]
    run = subprocess.run(cmd, capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"{rc}: the preprocessor failed:\n{run.stderr}")
    return run.stdout


def number(text):
    text = text.strip().strip("()").strip()
    try:
        return int(eval(text, {"__builtins__": {}}))  # ids are plain integer expressions
    except Exception:
        return None


def scan(source):
    seen, duplicates = {}, []
    language = None
    in_strings, depth = False, 0
    for line in source.splitlines():
        s = line.strip()
        m = re.match(r"LANGUAGE\s+([^,]+),\s*(.+)$", s)
        if m and not in_strings:
            language = (number(m.group(1)), number(m.group(2)))
            continue
        if re.match(r"STRINGTABLE\b", s):
            in_strings, depth = True, 0
            continue
        if in_strings:
            if s in ("BEGIN", "{"):
                depth += 1
            elif s in ("END", "}"):
                depth -= 1
                in_strings = depth > 0
            else:
                m = re.match(r"([^\s,\"]+)\s*,?\s*\"", s)
                if m and (n := number(m.group(1))) is not None:
                    key = ("string", language, n)
                    if key in seen:
                        duplicates.append(f"string {n} (language {language}) twice")
                    seen[key] = True
            continue
        m = re.match(r"(\S+)\s+(DIALOG|DIALOGEX)\b", s)
        if m and (n := number(m.group(1))) is not None:
            key = ("dialog", language, n)
            if key in seen:
                duplicates.append(f"dialog {n} (language {language}) twice")
            seen[key] = True
    return len(seen), duplicates


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--rc", required=True)
    ap.add_argument("-I", dest="includes", action="append", default=[])
    ap.add_argument("-D", dest="defines", action="append", default=[])
    a = ap.parse_args()
    count, duplicates = scan(preprocess(a.rc, a.includes, a.defines))
    for d in duplicates:
        print(f"{a.rc}: {d}")
    if not duplicates:
        print(f"{a.rc}: {count} string and dialog ids, each defined once")
    return 1 if duplicates or count == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
