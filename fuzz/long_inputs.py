#!/usr/bin/env python3
"""Writes long inputs for the fuzz targets: lists of megabytes whose subtitle
texts are full of the characters the list fields show as stand-ins (U+2028,
U+2029, U+FDD0, U+FDD1), each alone and mixed, taken in turn with letters and
in runs, and one line of megabytes without a line end. The fuzzers mutate
inputs of at most 4,096 bytes; these reach the lengths of real hostile files.

long_inputs.py FOLDER    writes FOLDER/<target>/<name> for every target
"""
import os
import sys

STAND_INS = ["\u2028", "\u2029", "\ufdd0", "\ufdd1"]
HEAD = "00:00:01:00\t,\t00:00:02:00\t,\t"


def in_turn(chars, pairs):
    return "".join(chars[i % len(chars)] + "a" for i in range(pairs))


def lines_of(body, megabytes):
    line = HEAD + body + "\n"
    return line * max(1, megabytes * 1_000_000 // len(line.encode("utf-8")))


def bodies():
    for i, c in enumerate(STAND_INS):
        yield f"in_turn_{i}", lines_of(in_turn(c, 2400), 1)
        yield f"in_runs_{i}", lines_of(c * 600 + "b" * 600, 1)
    yield "mixed_in_turn", lines_of(in_turn("".join(STAND_INS), 2400), 2)
    yield "mixed_one_line", in_turn("".join(STAND_INS), 500_000)


# The bytes each target reads before the list (see the target's input).
HEADERS = {
    "read": [bytes([1, 2, 0]), bytes([2, 7, 200])],  # UTF-8 and UTF-16, rate, piece length
    "convert": [bytes([2, 5, 3]) + (90000).to_bytes(8, "little")],  # 25 -> 29.97 DF, subtracted
    "write": [bytes([0, 6, 0x11, 0])],  # 23.98 -> 59.94 DF, converted, offset applied
    "tape_offset": [bytes([2, 0]) + bytes(8) + bytes(4)],
}


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    for target, headers in HEADERS.items():
        folder = os.path.join(sys.argv[1], target)
        os.makedirs(folder, exist_ok=True)
        for name, body in bodies():
            for k, head in enumerate(headers):
                utf16 = target == "read" and head[0] == 2
                data = body.encode("utf-16-be") if utf16 else body.encode("utf-8")
                with open(os.path.join(folder, f"{name}_{k}"), "wb") as f:
                    f.write(head + (b"\xfe\xff" if utf16 else b"") + data)


if __name__ == "__main__":
    main()
