#!/usr/bin/env python3
"""Peak memory of the costliest lists the program takes, through the windows.

list_memory.py [--offscreen] BUILD_BENCH_DIR [CAP_GB]

Writes each list file just under the bounds (128 MiB, 1,000,000 lines) and
two just over them into a temporary folder, then runs bench_list_memory on
each, one at a time, every run a process of its own that opens the list in
the main window, converts it and shows the result window. The windows are
shown as users see them: on a virtual X display (Xvfb) with a window manager
(openbox), both started here and stopped at the end, on Qt's xcb platform.
--offscreen measures on Qt's offscreen platform instead. Each
run is capped to CAP_GB of address space (default 6), so a list that costs
more fails instead of taking the machine down. Prints a Markdown table: the
largest resident set (VmHWM) and the largest address space (VmPeak, which
holds the heap's room kept for lists) of each run.
"""
import contextlib
import os
import re
import select
import shutil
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


def stand_in_lines(lines, body):
    """Subtitle lines whose text is `body`, in UTF-8 with a byte-order mark."""
    line = "00:00:01:00\t,\t00:00:02:00\t,\t" + body + "\n"
    return b"\xef\xbb\xbf" + (line * lines).encode("utf-8")


def in_turn(chars, pairs):
    """Each of `chars` taken in turn with a letter, `pairs` times."""
    return "".join(chars[i % len(chars)] + "a" for i in range(pairs))


# 2,400 stand-ins in turn with letters a line (9,629 bytes), as many lines as
# fit into 128 MiB: the field shows every line whole.
STAND_IN_LINES = (LARGEST_BYTES - 3) // 9629

# What each list is, and how to make its bytes. The lists are read as
# UTF-8; those of plain ASCII that cost the most are read a second time in
# MacRoman, the encoding the import settings name at the first start, whose
# decoding costs more.
MACROMAN = 0
CASES = [
    ("1,000,000 subtitle lines of 134 bytes (128 MiB)",
     lambda: subtitle_lines(LARGEST_LINES, (LARGEST_BYTES - 1) // LARGEST_LINES)),
    ("1,000,000 subtitle lines of 134 bytes (128 MiB), MacRoman",
     lambda: subtitle_lines(LARGEST_LINES, (LARGEST_BYTES - 1) // LARGEST_LINES), MACROMAN),
    ("13,421 subtitle lines of 9,999 characters, the longest shown whole (128 MiB)",
     lambda: subtitle_lines((LARGEST_BYTES - 1) // 10000, 10000)),
    ("13,421 subtitle lines of 9,999 characters (128 MiB), MacRoman",
     lambda: subtitle_lines((LARGEST_BYTES - 1) // 10000, 10000), MACROMAN),
    ("One subtitle line of 128 MiB (shown cut)", lambda: subtitle_lines(1, LARGEST_BYTES - 1)),
    ("One subtitle line of 128 MiB (shown cut), MacRoman",
     lambda: subtitle_lines(1, LARGEST_BYTES - 1), MACROMAN),
    ("1,000,000 short lines (\"a\")", lambda: b"a\n" * LARGEST_LINES),
    ("1,000,000 empty lines", lambda: b"\n" * LARGEST_LINES),
    ("33 million U+2029 taken in turn with letters (128 MiB)",
     lambda: stand_in_lines(STAND_IN_LINES, in_turn("\u2029", 2400))),
    ("33 million U+2028 taken in turn with letters (128 MiB)",
     lambda: stand_in_lines(STAND_IN_LINES, in_turn("\u2028", 2400))),
    ("33 million U+FDD0 taken in turn with letters (128 MiB)",
     lambda: stand_in_lines(STAND_IN_LINES, in_turn("\ufdd0", 2400))),
    ("33 million U+FDD1 taken in turn with letters (128 MiB)",
     lambda: stand_in_lines(STAND_IN_LINES, in_turn("\ufdd1", 2400))),
    ("33 million stand-ins of all four kinds, mixed, in turn with letters (128 MiB)",
     lambda: stand_in_lines(STAND_IN_LINES, in_turn("\u2028\u2029\ufdd0\ufdd1", 2400))),
    ("12 million U+2029 taken in turn with letters (48 MB), the most a field takes",
     lambda: stand_in_lines(5000, in_turn("\u2029", 2400))),
    ("33 million U+2029 in runs of 4,800 between letters (128 MiB)",
     lambda: stand_in_lines((LARGEST_BYTES - 3) // 19229, "\u2029" * 4800 + "a" * 4800)),
    ("1,000,001 empty lines", lambda: b"\n" * (LARGEST_LINES + 1)),
    ("128 MiB of empty lines, 134 million", lambda: b"\n" * (LARGEST_BYTES - 1)),
    ("128 MiB of empty lines, 134 million, MacRoman", lambda: b"\n" * (LARGEST_BYTES - 1),
     MACROMAN),
]


def read_line(fd, seconds):
    """One line from fd, or "" when none comes within `seconds`."""
    data = b""
    deadline = time.monotonic() + seconds
    while not data.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            return ""
        chunk = os.read(fd, 64)
        if not chunk:
            break
        data += chunk
    return data.decode().strip()


@contextlib.contextmanager
def virtual_display(folder):
    """A virtual X display with openbox managing it; yields its name (":N")."""
    for tool in ("Xvfb", "openbox"):
        if not shutil.which(tool):
            raise SystemExit(f"{tool} is not installed (scripts/setup --bench installs it)")
    processes = []
    try:
        # Xvfb writes the number of the display it chose once it answers.
        read_end, write_end = os.pipe()
        processes.append(subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24",
             "-nolisten", "tcp"], pass_fds=[write_end], stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL))
        os.close(write_end)
        number = read_line(read_end, 60)
        os.close(read_end)
        if not number:
            raise SystemExit("the virtual X display did not start")
        display = f":{number}"
        # openbox runs its start command once it manages the screen.
        ready = os.path.join(folder, "ready")
        os.mkfifo(ready)
        ready_fd = os.open(ready, os.O_RDWR | os.O_NONBLOCK)
        processes.append(subprocess.Popen(
            ["openbox", "--sm-disable", "--startup", f"sh -c 'echo up >{ready}'"],
            env=dict(os.environ, DISPLAY=display), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL))
        up = read_line(ready_fd, 60)
        os.close(ready_fd)
        if up != "up":
            raise SystemExit("the window manager did not start")
        yield display
    finally:
        for process in reversed(processes):
            process.terminate()
            process.wait()


def main():
    args = sys.argv[1:]
    offscreen = "--offscreen" in args
    args = [a for a in args if a != "--offscreen"]
    if not args:
        raise SystemExit(__doc__)
    program = os.path.join(args[0], "bench_list_memory")
    cap = int(float(args[1]) * 1e9) if len(args) > 1 else 6 * 10**9
    with tempfile.TemporaryDirectory() as folder:
        if offscreen:
            measure(program, cap, folder, dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        else:
            with virtual_display(folder) as display:
                measure(program, cap, folder,
                        dict(os.environ, QT_QPA_PLATFORM="xcb", DISPLAY=display))


def measure(program, cap, folder, env):
    """Runs every list of CASES and prints the table."""
    rows = []
    path = os.path.join(folder, "list.stl")
    for name, make, *encoding in CASES:
        with open(path, "wb") as f:
            f.write(make())
        size = os.path.getsize(path)
        start = time.perf_counter()
        options = ["--encoding", str(encoding[0])] if encoding else []
        run = subprocess.run(["prlimit", f"--as={cap}", program, *options, path], env=env,
                             capture_output=True, text=True)
        wall = time.perf_counter() - start
        if run.returncode != 0:
            rows.append((name, size, None, None, wall, f"failed ({run.returncode})"))
            continue
        fields = dict(re.findall(r"(\w+)=(\S+)", run.stdout.split(" messages=")[0]))
        if fields["loaded"] != "1":
            outcome = "refused"
        elif int(fields["result_blocks"]) > 0:
            outcome = "converted"
        else:
            outcome = "loaded; no subtitle line to convert"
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
