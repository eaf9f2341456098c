#!/usr/bin/env python3
"""Peak memory of the costliest lists the program takes, through the windows.

list_memory.py BUILD_BENCH_DIR [CAP_GB]

Writes each list file just under the bounds (128 MiB, 1,000,000 lines) and
two just over them into a temporary folder, then runs bench_list_memory on
each, one at a time, every run a process of its own that opens the list in
the main window, converts it and shows the result window (offscreen). Each
run is capped to CAP_GB of address space (default 6), so a list that costs
more fails instead of taking the machine down. Prints a Markdown table: the
largest resident set (VmHWM) and the largest address space (VmPeak, which
holds the heap's room kept for lists) of each run.
"""
import os
import re
import subprocess
import sys
import tempfile
import time

MIB = 1024 * 1024
LARGEST_BYTES = 128 * MIB
LARGEST_LINES = 1000000


def subtitle_lines(lines, bytes_per_line):
    """Subtitle lines of exactly bytes_per_line bytes (line end included)."""
    out = bytearray()
    for i in range(lines):
        s = i % 86400
        h, m, sec = s // 3600, (s // 60) % 60, s % 60
        head = b"%02d:%02d:%02d:00 , %02d:%02d:%02d:12 , " % (h, m, sec, h, m, sec)
        out += head + b"x" * (bytes_per_line - 1 - len(head)) + b"\n"
    return bytes(out)


# What each list is, and how to make its bytes.
CASES = [
    ("1,000,000 subtitle lines of 134 bytes (128 MiB)",
     lambda: subtitle_lines(LARGEST_LINES, (LARGEST_BYTES - 1) // LARGEST_LINES)),
    ("13,421 lines of 9,999 characters, the longest shown whole (128 MiB)",
     lambda: (b"y" * 9999 + b"\n") * ((LARGEST_BYTES - 1) // 10000)),
    ("One line of 128 MiB (shown cut)", lambda: b"z" * (LARGEST_BYTES - 1)),
    ("1,000,000 short lines (\"a\")", lambda: b"a\n" * LARGEST_LINES),
    ("1,000,000 empty lines", lambda: b"\n" * LARGEST_LINES),
    ("1,000,001 empty lines (refused)", lambda: b"\n" * (LARGEST_LINES + 1)),
    ("128 MiB of empty lines, 134 million (refused)", lambda: b"\n" * (LARGEST_BYTES - 1)),
]


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    program = os.path.join(sys.argv[1], "bench_list_memory")
    cap = int(float(sys.argv[2]) * 1e9) if len(sys.argv) > 2 else 6 * 10**9
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    rows = []
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "list.stl")
        for name, make in CASES:
            with open(path, "wb") as f:
                f.write(make())
            size = os.path.getsize(path)
            start = time.perf_counter()
            run = subprocess.run(["prlimit", f"--as={cap}", program, path], env=env,
                                 capture_output=True, text=True)
            wall = time.perf_counter() - start
            if run.returncode != 0:
                rows.append((name, size, None, None, wall, f"failed ({run.returncode})"))
                continue
            fields = dict(re.findall(r"(\w+)=(\S+)", run.stdout.split(" messages=")[0]))
            outcome = ("loaded, converted" if fields["loaded"] == "1" and
                       int(fields["result_blocks"]) > 0 else "refused")
            rows.append((name, size, int(fields["peak_bytes"]),
                         int(fields["peak_address_space_bytes"]), wall, outcome))
            print(f"{name}: {run.stdout.strip()}", file=sys.stderr)
    print("| List | File | Peak memory | Address space | Wall time | |")
    print("|---|---:|---:|---:|---:|---|")
    for name, size, peak, space, wall, outcome in rows:
        peak_text = "–" if peak is None else f"{peak / 1e9:.2f} GB"
        space_text = "–" if space is None else f"{space / 1e9:.2f} GB"
        print(f"| {name} | {size / 1e6:.1f} MB | {peak_text} | {space_text} | {wall:.0f} s "
              f"| {outcome} |")


if __name__ == "__main__":
    main()
