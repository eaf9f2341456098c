#!/usr/bin/env python3
"""Turns the benchmark results into docs/bench.md and the README's copy of it.

write_table.py RESULTS_DIR BENCH_MD README_MD
"""
import json
import os
import platform
import re
import sys
from datetime import date

ROWS = [
    ("BM_Decode", "Decoding the file (UTF-8)"),
    ("BM_Reader", "Reader"),
    ("BM_Conversion", "Conversion 25 → 29.97 DF"),
    ("BM_Writer", "Writer"),
    ("BM_ReadConvertWrite", "Reader, conversion, writer in a row"),
    ("BM_OpenConvertShow", "Open, Convert, result window (offscreen)"),
    ("BM_ListFieldTakesTheList", "Of that, for comparison: Qt's plain-text field taking the list once"),
]
# The rows measured without windows, where time per line is a target.
CORE_ROWS = {"BM_Decode", "BM_Reader", "BM_Conversion", "BM_Writer", "BM_ReadConvertWrite"}
LENGTHS = [1000, 10000, 100000, 1000000]


def best_runs(path):
    """{(benchmark, lines): (seconds per run, bytes per second)} from a JSON file: the
    fastest of the repetitions of each benchmark."""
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
        run = (b["real_time"] * scale, b.get("bytes_per_second", 0))
        if key not in out or run[0] < out[key][0]:
            out[key] = run
    return out


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown CPU"


def fmt_time(s):
    return f"{s * 1e3:.1f} ms" if s < 10 else f"{s:.1f} s"


def fmt_rate(lines_per_s):
    return f"{lines_per_s / 1e6:.2f} M" if lines_per_s >= 1e6 else f"{lines_per_s / 1e3:.0f} k"


def growth_row(label, per_line):
    """Time per line at 10,000 and at 1,000,000 lines, and the change between them."""
    first, last = per_line[0], per_line[-1]
    return (f"| {label} | {first * 1e9:.0f} ns → {last * 1e9:.0f} ns "
            f"({(last / first - 1) * 100:+.0f} %) |")


def main():
    results, bench_md, readme = sys.argv[1], sys.argv[2], sys.argv[3]
    r = {}
    for name in ("core.json", "windows.json"):
        p = os.path.join(results, name)
        if os.path.exists(p):
            r.update(best_runs(p))
    peak = {}
    p = os.path.join(results, "peak_memory.txt")
    if os.path.exists(p):
        with open(p) as f:
            peak = dict(kv.split("=", 1) for kv in f.read().split())

    load = os.getloadavg()[0]
    p = os.path.join(results, "load-at-start")
    if os.path.exists(p):
        with open(p) as f:
            load = float(f.read().strip() or load)
    lines = []
    machine = (f"{cpu_model()}, nproc {len(os.sched_getaffinity(0))}, "
               f"Linux {platform.release()}; Release build; "
               f"load average at the start {load:.1f}; {date.today().isoformat()}")
    lines.append(f"Measured with `scripts/bench` on: {machine}.")
    lines.append("")
    lines.append("Best of five runs (the machine is shared: other loads only add time); time "
                 "for one whole list, lines per second in brackets. "
                 "The generated lists hold comments, tags, two-line subtitles and non-ASCII "
                 "text, about 86 bytes a line (1,000,000 lines: 86 MB).")
    lines.append("")
    lines.append("| | " + " | ".join(f"{n:,} lines" for n in LENGTHS) + " |")
    lines.append("|---|" + "---:|" * len(LENGTHS))
    for key, label in ROWS:
        cells = []
        for n in LENGTHS:
            if (key, n) in r:
                t, _ = r[(key, n)]
                cells.append(f"{fmt_time(t)} ({fmt_rate(n / t)})")
            else:
                cells.append("–")
        lines.append(f"| {label} | " + " | ".join(cells) + " |")
    lines.append("")

    def verdict(ok):
        return "met" if ok else "**missed**"

    targets = []
    t3 = r.get(("BM_ReadConvertWrite", 1000000))
    if t3:
        targets.append(f"| Reader, conversion, writer for 1,000,000 lines under 1 s | "
                       f"{fmt_time(t3[0])} | {verdict(t3[0] < 1.0)} |")
    tw = r.get(("BM_OpenConvertShow", 100000))
    if tw:
        targets.append(f"| Through the windows for 100,000 lines under 1 s | {fmt_time(tw[0])} | "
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
                    f"| {label}: time per line from 10,000 to 1,000,000 lines within 25 % | "
                    f"{measured} | {verdict(spread <= 0.25)} |")
            else:
                growth.append(growth_row(label, per_line))
    if peak:
        ratio = float(peak["peak_per_file_byte"])
        targets.append(
            f"| Peak memory of the three in a row for 1,000,000 lines under 6 × the file | "
            f"{int(peak['peak_bytes']) / 1e6:.0f} MB for {int(peak['file_bytes']) / 1e6:.0f} MB "
            f"({ratio:.1f} ×) | {verdict(ratio < 6)} |")
    if targets:
        lines.append("| Target | Measured | |")
        lines.append("|---|---|---|")
        lines.extend(targets)
        lines.append("")
    if growth:
        lines.append("Through the windows the time per line grows with the list: Qt's text "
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
