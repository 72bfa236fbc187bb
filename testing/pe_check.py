#!/usr/bin/env python3
"""Checks one built deliverable's PE headers, imports and exports (read with objdump).

Fails when the file is not PE32 for i386, imports a DLL that is not Windows' own, imports
a function that Windows XP lacks, exports anything but the expected names, or (when asked)
has another subsystem or subsystem version."""
import argparse
import re
import subprocess
import sys

SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "comdlg32.dll",
    "comctl32.dll", "shell32.dll", "winspool.drv", "msvcrt.dll", "ole32.dll",
    "oleaut32.dll", "version.dll", "shlwapi.dll",
}
# Functions that appeared after Windows XP; a deliverable importing one cannot load there.
NOT_ON_XP = re.compile(
    r"^(GetTickCount64|InitializeConditionVariable|SleepConditionVariable(CS|SRW)|"
    r"WakeConditionVariable|WakeAllConditionVariable|InitializeSRWLock|"
    r"(Try)?Acquire(SRW)?Lock(Shared|Exclusive)|ReleaseSRWLock(Shared|Exclusive)|"
    r"InitOnce\w*|Fls(Alloc|Free|GetValue|SetValue)|GetCurrentProcessorNumber|"
    r"CreateSymbolicLink\w*|GetFinalPathNameByHandle\w*|\w+Ex2)$")


def objdump(path):
    return subprocess.run(["objdump", "-p", path], check=True, capture_output=True,
                          text=True).stdout


def imports(dump):
    """Maps each imported DLL to the names it is asked for."""
    result, current = {}, None
    for line in dump.splitlines():
        m = re.match(r"\s*DLL Name: (\S+)", line)
        if m:
            current = m.group(1).lower()
            result.setdefault(current, [])
        elif current is not None and not line.strip():
            current = None
        elif current is not None:
            m = re.match(r"\s*[0-9a-f]+\s+\d+\s+(\S+)", line)
            if m:
                result[current].append(m.group(1))
    return result


def exports(dump):
    """Returns (ordinal base, number of slots, {ordinal: name or ''})."""
    base = int(re.search(r"Ordinal Base\s+(\d+)", dump).group(1)) if "Ordinal Base" in dump else 0
    m = re.search(r"\[Ordinal/Name Pointer\] Table\s*\n((?:\s+\[\s*\d+\].*\n)*)", dump)
    names = {}
    if m:
        for line in m.group(1).splitlines():
            mm = re.match(r"\s+\[\s*(\d+)\]\s+(\S+)", line)
            if mm:
                names[int(mm.group(1)) + base] = mm.group(2)
    # objdump lists only the filled slots of the address table; the number of slots is the
    # table's own count under "Number in:".
    cm = re.search(r"Number in:\s*\n\s*Export Address Table\s+([0-9a-f]+)", dump)
    slots = int(cm.group(1), 16) if cm else 0
    am = re.search(r"Export Address Table -- Ordinal Base \d+\s*\n((?:\s+\[\s*\d+\].*\n)*)", dump)
    filled = {}
    if am:
        for line in am.group(1).splitlines():
            mm = re.match(r"\s+\[\s*(\d+)\]\s+\+base\[\s*(\d+)\]\s+([0-9a-f]+)", line)
            if mm:
                filled[int(mm.group(2))] = int(mm.group(3), 16) != 0
    return base, slots, names, filled


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--file", required=True)
    ap.add_argument("--exports", default="", help="expected export names, ';' or ',' separated")
    ap.add_argument("--no-imports", action="store_true", help="the file imports no DLL at all")
    ap.add_argument("--ordinals", help="FIRST-LAST: export table slots with base FIRST")
    ap.add_argument("--subsystem", help="KIND:MAJOR.MINOR, KIND console or windows: the "
                    "subsystem and its version")
    a = ap.parse_args()

    dump = objdump(a.file)
    errors = []
    if "file format pei-i386" not in dump:
        errors.append("not a PE32 i386 file")
    m = re.search(r"^Magic\s+(\w+)", dump, re.M)
    if not m or m.group(1) != "010b":
        errors.append("optional header is not PE32 (magic 010b)")

    if a.subsystem:
        kind, version = a.subsystem.split(":")
        want_id = {"windows": 2, "console": 3}[kind]
        fields = {k: v for k, v in re.findall(r"^(\w+)\s+(\S+)", dump, re.M)}
        got_id = int(fields.get("Subsystem", "0"), 16)
        got_version = f"{fields.get('MajorSubsystemVersion')}.{fields.get('MinorSubsystemVersion')}"
        if got_id != want_id or got_version != version:
            errors.append(f"subsystem {got_id} version {got_version}, expected {want_id} "
                          f"({kind}) version {version}")

    imp = imports(dump)
    if a.no_imports and any(imp.values()):
        errors.append(f"imports {sorted(imp)} but must import nothing")
    for dll, funcs in imp.items():
        if dll not in SYSTEM_DLLS:
            errors.append(f"imports non-system DLL {dll}")
        for f in funcs:
            if NOT_ON_XP.match(f):
                errors.append(f"imports {dll}!{f}, which Windows XP lacks")

    want = sorted(x for x in re.split(r"[;,]", a.exports) if x)
    base, slots, names, filled = exports(dump)
    got = sorted(names.values())
    if got != want:
        errors.append(f"exports {got}, expected {want}")
    if a.ordinals:
        first, last = (int(x) for x in a.ordinals.split("-"))
        if base != first or slots != last - first + 1:
            errors.append(f"export table has base {base} and {slots} slots, "
                          f"expected base {first} and {last - first + 1}")
        named = set(names)
        for ordinal, is_filled in filled.items():
            if is_filled and ordinal not in named:
                errors.append(f"ordinal {ordinal} is filled but has no expected name")

    for e in errors:
        print(f"{a.file}: {e}")
    if not errors:
        print(f"{a.file}: PE32 i386, imports {sorted(imp) or 'nothing'}, exports {want}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
