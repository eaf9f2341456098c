#!/usr/bin/env python3
"""Runs the fresh-process benchmarks: every run is a process of its own, as a
user's first list in a program just started.

fresh_runs.py BUILD_BENCH_DIR RESULTS_DIR [RUNS]

For 100,000 and 1,000,000 lines: a generated list file; then, RUNS times
(default 5) and taking turns so that the machine's load falls on each alike,
the program's commands from the open command to the save command
(bench_fresh), ffmpeg's STL demuxer turning the same file into SRT, and at
100,000 lines the same road through the windows (bench_windows_fresh). Wall time is the whole process measured from outside;
peak memory is the process's largest resident set (wait4). Every run goes to
RESULTS_DIR/fresh.json; write_table.py takes the medians.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

LENGTHS = [100000, 1000000]
WINDOW_LENGTHS = [100000]


def run_measured(argv):
    """Wall time, peak resident memory and page faults of one process, and
    what it printed."""
    start = time.perf_counter()
    pid = os.posix_spawnp(argv[0], argv, os.environ,
                          file_actions=[(os.POSIX_SPAWN_OPEN, 0, os.devnull, os.O_RDONLY, 0),
                                        (os.POSIX_SPAWN_OPEN, 1, RUN_OUT, os.O_WRONLY |
                                         os.O_CREAT | os.O_TRUNC, 0o644),
                                        (os.POSIX_SPAWN_OPEN, 2, RUN_ERR, os.O_WRONLY |
                                         os.O_CREAT | os.O_TRUNC, 0o644)])
    _, status, usage = os.wait4(pid, 0)
    wall = time.perf_counter() - start
    with open(RUN_OUT) as f:
        out = f.read()
    with open(RUN_ERR) as f:
        err = f.read()
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        raise SystemExit(f"{argv[0]} failed ({code}): {err.strip()}")
    return {"wall_seconds": wall, "peak_bytes": usage.ru_maxrss * 1024,
            "minor_faults": usage.ru_minflt, "output": out.strip()}


def fields(line):
    return dict(kv.split("=", 1) for kv in line.split())


def main():
    global RUN_OUT, RUN_ERR
    bench_dir, results = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    fresh = os.path.join(bench_dir, "bench_fresh")
    windows = os.path.join(bench_dir, "bench_windows_fresh")
    ffmpeg = shutil.which("ffmpeg")
    work = tempfile.mkdtemp(prefix="kadrello-fresh-")
    RUN_OUT, RUN_ERR = os.path.join(work, "stdout"), os.path.join(work, "stderr")
    data = {"runs": runs, "ffmpeg": None, "lengths": {}}
    if ffmpeg:
        version = subprocess.run([ffmpeg, "-version"], capture_output=True, text=True).stdout
        data["ffmpeg"] = version.splitlines()[0] if version else "ffmpeg"
    try:
        for lines in LENGTHS:
            path = os.path.join(work, f"list-{lines}.stl")
            made = subprocess.run([fresh, "generate", str(lines), path], check=True,
                                  capture_output=True, text=True).stdout
            entry = {"file_bytes": int(fields(made)["file_bytes"]), "commands": [],
                     "ffmpeg": [], "windows": []}
            saved = os.path.join(work, "saved.stl")
            srt = os.path.join(work, "out.srt")
            for i in range(runs):
                r = run_measured([fresh, "road", path, saved])
                r.update({k: float(v) for k, v in fields(r.pop("output")).items()})
                entry["commands"].append(r)
                if ffmpeg:
                    r = run_measured([ffmpeg, "-nostdin", "-v", "error", "-f", "stl", "-i", path,
                                      "-y", srt])
                    r.pop("output")
                    entry["ffmpeg"].append(r)
                if lines in WINDOW_LENGTHS:
                    r = run_measured([windows, path, saved])
                    r.update({k: float(v) for k, v in fields(r.pop("output")).items()})
                    entry["windows"].append(r)
                print(f"  {lines:>9,} lines, run {i + 1} of {runs}: commands "
                      f"{entry['commands'][-1]['wall_seconds']:.2f} s"
                      + (f", ffmpeg {entry['ffmpeg'][-1]['wall_seconds']:.2f} s"
                         if entry["ffmpeg"] else "")
                      + (f", windows {entry['windows'][-1]['road_seconds']:.2f} s"
                         if entry["windows"] else ""), flush=True)
            os.remove(path)
            data["lengths"][str(lines)] = entry
    finally:
        shutil.rmtree(work, ignore_errors=True)
    with open(os.path.join(results, "fresh.json"), "w") as f:
        json.dump(data, f, indent=1)


if __name__ == "__main__":
    main()
