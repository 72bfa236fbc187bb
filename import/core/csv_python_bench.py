#!/usr/bin/env python3
"""Parses a CSV file with Python's csv module, as the import benchmark compares against:
decodes the bytes and reads every row. Prints the seconds of the best of --repeat runs."""
import csv
import io
import sys
import time


def parse(data):
    rows = 0
    for _ in csv.reader(io.StringIO(data.decode("latin-1"), newline="")):
        rows += 1
    return rows


def main():
    path = sys.argv[1]
    repeat = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    with open(path, "rb") as f:
        data = f.read()
    best = None
    for _ in range(repeat):
        start = time.perf_counter()
        parse(data)
        took = time.perf_counter() - start
        best = took if best is None else min(best, took)
    print(f"{best:.6f}")


if __name__ == "__main__":
    main()
