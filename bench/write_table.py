#!/usr/bin/env python3
"""Turns the benchmark results into docs/bench.md and the README's copy of it.

write_table.py RESULTS_DIR BENCH_MD README_MD
"""
import json
import os
import platform
import re
import statistics
import sys
from datetime import date

ROWS = [
    ("BM_Open", "Open command: read, decode (UTF-8), count the lines"),
    ("BM_Convert", "Convert 25 → 29.97 DF"),
    ("BM_Write", "Write command: the new list's text"),
    ("BM_Save", "Save command (UTF-8, synced to the disk)"),
    ("BM_OpenConvertWriteSave", "The four commands in a row"),
    ("BM_OpenConvertShowSave", "Open, Convert, result window, Save As (offscreen)"),
    ("BM_ListFieldTakesTheList", "Of that, for comparison: Qt's plain-text field taking the list once"),
]
# The rows measured without windows, where time per line is a target.
CORE_ROWS = {"BM_Open", "BM_Convert", "BM_Write", "BM_Save", "BM_OpenConvertWriteSave"}
LENGTHS = [1000, 10000, 100000, 1000000]


def best_runs(path):
    """{(benchmark, lines): (seconds per run, bytes per second, CPU seconds of the
    benchmark's thread per run)} from a JSON file: the fastest of the repetitions of
    each benchmark."""
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
            continue
        m = re.match(r"(\w+)/(\d+)", b["name"])
        if not m:
            continue
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b.get("time_unit", "ns")]
        key = (m.group(1), int(m.group(2)))
        run = (b["real_time"] * scale, b.get("bytes_per_second", 0), b["cpu_time"] * scale)
        if key not in out or run[0] < out[key][0]:
            out[key] = run
    return out


def warm_repetitions(paths):
    """How many runs of each warm benchmark the table took the best of (the
    fewest any benchmark had)."""
    counts = {}
    for path in paths:
        with open(path) as f:
            for b in json.load(f)["benchmarks"]:
                if b.get("run_type", "iteration") == "iteration" and not b.get("error_occurred"):
                    counts[b["name"]] = counts.get(b["name"], 0) + 1
    return min(counts.values()) if counts else 0


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown CPU"


def memory_gb():
    try:
        with open("/proc/meminfo") as f:
            for line in f:
                if line.startswith("MemTotal:"):
                    return round(int(line.split()[1]) / 1024 / 1024)
    except OSError:
        pass
    return "?"


def huge_pages():
    """The kernel's transparent huge page mode ("madvise", "always", "never")."""
    try:
        with open("/sys/kernel/mm/transparent_hugepage/enabled") as f:
            m = re.search(r"\[(\w+)\]", f.read())
            return m.group(1) if m else "unknown"
    except OSError:
        return "unknown"


def fmt_time(s):
    return f"{s * 1e3:.1f} ms" if s < 10 else f"{s:.1f} s"


def fmt_rate(lines_per_s):
    return f"{lines_per_s / 1e6:.2f} M" if lines_per_s >= 1e6 else f"{lines_per_s / 1e3:.0f} k"


def growth_row(label, per_line):
    """Time per line at 10,000 and at 1,000,000 lines, and the change between them."""
    first, last = per_line[0], per_line[-1]
    return (f"| {label} | {first * 1e9:.0f} ns → {last * 1e9:.0f} ns "
            f"({(last / first - 1) * 100:+.0f} %) |")


def median(runs, key):
    return statistics.median(run[key] for run in runs) if runs else None


def fmt_seconds(s):
    return f"{s:.2f} s"


def fmt_mb(b):
    return f"{b / 1e6:.0f} MB"


def fresh_section(fresh):
    """The table of the fresh-process runs and their targets (two lists of lines)."""
    if not fresh:
        return [], []
    lengths = sorted(fresh["lengths"], key=int)
    runs = fresh.get("runs", 5)
    out = [f"**Fresh**: the median of {runs} runs, each a process of its own that has not "
           "touched its memory yet, as a user's first list in a program just started. Wall "
           "time of the whole process, measured from outside; peak memory is its largest "
           "resident set. The commands' road is the program's own, without windows: the open "
           "command reads the file (decoded as it is read) and counts its lines at 25 fps, "
           "Convert counts them at 29.97 DF, the write command builds the new list's text, "
           "which stays held as the result window holds it, and the save command writes that "
           "text (UTF-8, through a temporary file that is synced and renamed) (`bench_fresh`). "
           "For comparison, ffmpeg's STL demuxer turning the same "
           "file into SRT in the same runs, taking turns with it"
           + (f" ({fresh['ffmpeg'].split(' Copyright')[0]})" if fresh.get("ffmpeg") else "")
           + ". Through the windows: the open dialog, Convert, the result window and Save As, "
           "from a started program (the start not counted). Transparent huge pages on this "
           f"machine: {huge_pages()} (the program asks for them for its heap's room for lists). "
           "The fresh memory of a long list (the decoded text, the reader's arrays, the new "
           "timecodes) is faulted in on a second thread ahead of the work, so the kernel's "
           "zeroing of it runs beside the reading (wall time and peak memory are the whole "
           "process's, that thread included).", ""]
    out.append("| Fresh | " + " | ".join(f"{int(n):,} lines" for n in lengths) + " |")
    out.append("|---|" + "---:|" * len(lengths))

    def row(label, cell):
        out.append(f"| {label} | " + " | ".join(cell(fresh["lengths"][n]) for n in lengths)
                   + " |")

    def timed(kind, key="wall_seconds"):
        def cell(e):
            t = median(e[kind], key)
            return "–" if t is None else fmt_seconds(t)
        return cell

    def peak(kind):
        def cell(e):
            b = median(e[kind], "peak_bytes")
            return "–" if b is None else f"{fmt_mb(b)} ({b / e['file_bytes']:.1f} × the file)"
        return cell

    row("File", lambda e: fmt_mb(e["file_bytes"]))
    row("Commands' road, wall time", timed("commands"))
    row("Commands' road, peak memory", peak("commands"))
    row("ffmpeg STL demuxer to SRT, wall time", timed("ffmpeg"))
    row("ffmpeg STL demuxer to SRT, peak memory", peak("ffmpeg"))

    def ratio(e):
        a, b = median(e["commands"], "wall_seconds"), median(e["ffmpeg"], "wall_seconds")
        return "–" if not a or not b else f"{b / a:.1f} ×"
    row("Commands' road faster than ffmpeg by", ratio)
    row("Through the windows, road time", timed("windows", "road_seconds"))
    row("Through the windows, peak memory", peak("windows"))
    out.append("")

    def verdict(ok):
        return "met" if ok else "**missed**"

    targets = []
    big = fresh["lengths"].get("1000000")
    if big and big["commands"]:
        t = median(big["commands"], "wall_seconds")
        targets.append(f"| Fresh: the commands' road for 1,000,000 lines under 1 s | "
                       f"{fmt_seconds(t)} | {verdict(t < 1.0)} |")
        if big["ffmpeg"]:
            f = median(big["ffmpeg"], "wall_seconds")
            targets.append(f"| Fresh: the commands' road at least 10 × faster than ffmpeg's STL "
                           f"demuxer (1,000,000 lines) | {f / t:.1f} × ({fmt_seconds(f)} against "
                           f"{fmt_seconds(t)}) | {verdict(f / t >= 10)} |")
        else:
            targets.append("| Fresh: the commands' road at least 10 × faster than ffmpeg's STL "
                           "demuxer (1,000,000 lines) | not measured (no ffmpeg) | – |")
        b = median(big["commands"], "peak_bytes")
        ratio_b = b / big["file_bytes"]
        for bound in (4, 6):
            targets.append(f"| Fresh: peak memory of the commands' road for 1,000,000 lines "
                           f"under {bound} × the file | {fmt_mb(b)} for "
                           f"{fmt_mb(big['file_bytes'])} ({ratio_b:.1f} ×) | "
                           f"{verdict(ratio_b < bound)} |")
    small = fresh["lengths"].get("100000")
    if small and small["windows"]:
        t = median(small["windows"], "road_seconds")
        targets.append(f"| Fresh: through the windows for 100,000 lines under 1 s | "
                       f"{fmt_seconds(t)} | {verdict(t < 1.0)} |")
    return out, targets


def main():
    results, bench_md, readme = sys.argv[1], sys.argv[2], sys.argv[3]
    r = {}
    warm_files = [os.path.join(results, n) for n in ("core.json", "windows.json")
                  if os.path.exists(os.path.join(results, n))]
    for p in warm_files:
        r.update(best_runs(p))
    fresh = None
    p = os.path.join(results, "fresh.json")
    if os.path.exists(p):
        with open(p) as f:
            fresh = json.load(f)

    load = os.getloadavg()[0]
    p = os.path.join(results, "load-at-start")
    if os.path.exists(p):
        with open(p) as f:
            load = float(f.read().strip() or load)
    load_end = None
    p = os.path.join(results, "load-at-end")
    if os.path.exists(p):
        with open(p) as f:
            load_end = float(f.read().strip() or 0)
    lines = []
    machine = (f"{cpu_model()}, nproc {len(os.sched_getaffinity(0))}, {memory_gb()} GB, "
               f"Linux {platform.release()}; Release build; "
               f"load average at the start {load:.1f}"
               + (f", at the end {load_end:.1f}" if load_end is not None else "")
               + f"; {date.today().isoformat()}")
    lines.append(f"Measured with `scripts/bench` on: {machine}.")
    lines.append("")
    lines.append("The generated lists hold comments, tags, two-line subtitles and non-ASCII "
                 "text, about 86 bytes a line (1,000,000 lines: 86 MB).")
    lines.append("")
    reps = warm_repetitions(warm_files)
    fresh_lines, fresh_targets = fresh_section(fresh)
    lines.extend(fresh_lines)
    lines.append(f"**Warm**: the best of {reps} runs inside one process that keeps the memory "
                 "it freed, as a program does for its second and later lists (the machine is "
                 "shared: other loads only add time); time for one whole list, lines per second "
                 "and the CPU time of the thread that ran it in brackets (on a busy machine "
                 "the wall time is the longer by the time the thread waited for a processor).")
    lines.append("")
    lines.append("| Warm | " + " | ".join(f"{n:,} lines" for n in LENGTHS) + " |")
    lines.append("|---|" + "---:|" * len(LENGTHS))
    for key, label in ROWS:
        cells = []
        for n in LENGTHS:
            if (key, n) in r:
                t, _, cpu = r[(key, n)]
                cells.append(f"{fmt_time(t)} ({fmt_rate(n / t)}; CPU {fmt_time(cpu)})")
            else:
                cells.append("–")
        lines.append(f"| {label} | " + " | ".join(cells) + " |")
    lines.append("")

    def verdict(ok):
        return "met" if ok else "**missed**"

    targets = list(fresh_targets)
    t3 = r.get(("BM_OpenConvertWriteSave", 1000000))
    if t3:
        targets.append(f"| Warm: the four commands for 1,000,000 lines under 1 s | "
                       f"{fmt_time(t3[0])} (CPU {fmt_time(t3[2])}) | {verdict(t3[0] < 1.0)} |")
    tw = r.get(("BM_OpenConvertShowSave", 100000))
    if tw:
        targets.append(f"| Warm: through the windows for 100,000 lines under 1 s | "
                       f"{fmt_time(tw[0])} (CPU {fmt_time(tw[2])}) | "
                       f"{verdict(tw[0] < 1.0)} |")
    growth = []
    for key, label in ROWS:
        per_line = [r[(key, n)][0] / n for n in (10000, 100000, 1000000) if (key, n) in r]
        if len(per_line) == 3:
            spread = max(per_line) / min(per_line) - 1
            measured = (f"{min(per_line) * 1e9:.0f} to {max(per_line) * 1e9:.0f} ns "
                        f"(+{spread * 100:.0f} %)")
            if key in CORE_ROWS:
                targets.append(
                    f"| Warm: {label}: time per line from 10,000 to 1,000,000 lines within 25 % | "
                    f"{measured} | {verdict(spread <= 0.25)} |")
            else:
                growth.append(growth_row(label, per_line))
    if targets:
        lines.append("| Target | Measured | |")
        lines.append("|---|---|---|")
        lines.extend(targets)
        lines.append("")
    if growth:
        lines.append("Warm, through the windows the time per line grows with the list: Qt's text "
                     "document, which both list fields are, takes longer per line the longer "
                     "the list is. Time per line at 10,000 and at 1,000,000 lines:")
        lines.append("")
        lines.append("| | Measured |")
        lines.append("|---|---|")
        lines.extend(growth)
        lines.append("")

    table = "\n".join(lines)
    with open(bench_md, "w") as f:
        f.write("# Performance\n\n" + table)

    # The README quotes the same text between its two markers.
    with open(readme) as f:
        text = f.read()
    begin, end = "<!-- bench:begin -->", "<!-- bench:end -->"
    if begin in text and end in text:
        head, rest = text.split(begin, 1)
        _, tail = rest.split(end, 1)
        with open(readme, "w") as f:
            f.write(head + begin + "\n" + table + end + tail)


if __name__ == "__main__":
    main()
