#!/usr/bin/env python3
"""A user's long session in the host program: N frames drawn one by one with the plug-in's tool.

Runs `zorlat-host run` on a script that drags out N frames, one drag each, saving the document
at a few points on the way, and measures the plug-in's rebuild alone on each saved document (the
document opened, then selection changes, each of which rebuilds the list) while the session
waits for its next lines: the session and the rebuilds alone are timed in turns, under the same
load of a shared machine. Prints the run's time (its pauses left out) against the sum of the
rebuilds it performs, and its peak memory against the resident memory of the document opened
alone.

    bench/script_run.py HOST N [--points K] [--work DIR] [--instructions]

With --instructions every run is counted by callgrind instead of timed: the same figures in
instructions (peak memory is then valgrind's, not compared).
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

POLL_SECONDS = 0.002  # how often a paused session is looked at for the document it saves
COUNTED = []  # with --instructions: the folder for callgrind's files
COUNTS = [0]


def launched(command):
    """The command as run: under callgrind when instructions are counted."""
    if not COUNTED:
        return command
    COUNTS[0] += 1
    out = os.path.join(COUNTED[0], f"callgrind.{COUNTS[0]}")
    return ["valgrind", "--tool=callgrind", "--quiet", f"--callgrind-out-file={out}"] + command


def measured(seconds):
    """What a run measured: its seconds, or the instructions callgrind counted for it."""
    if not COUNTED:
        return seconds
    with open(os.path.join(COUNTED[0], f"callgrind.{COUNTS[0]}"), encoding="utf-8") as out:
        for line in out:
            if line.startswith("summary:") or line.startswith("totals:"):
                return float(line.split()[1])
    sys.exit("callgrind wrote no total")

COLUMNS = 100  # frames of 8 x 8 points on a 10-point lattice, a hundred to a row


def drawing_lines(frames, snapshots):
    """The drawing script's lines, each a list ending with a save-as (and the last with a dump)."""
    parts, lines = [], ["new", "snap off", "tool"]
    for i in range(frames):
        x, y = (i % COLUMNS) * 10, (i // COLUMNS) * 10
        lines.append(f"drag {x} {y + 8} {x + 8} {y}")
        if i + 1 in snapshots:
            lines.append(f"save-as {snapshots[i + 1]}")
            parts.append(lines)
            lines = []
    lines.append("dump")
    parts.append(lines)
    return parts


def drawing_script(frames, snapshots):
    return "".join(line + "\n" for part in drawing_lines(frames, snapshots) for line in part)


def session(host, parts, work, pause):
    """Runs the script `parts` from a pipe; after each part but the last, once the document that
    part saves is in place, calls pause(i) with the session waiting. Answers (seconds without
    the pauses, peak resident KiB, dump lines)."""
    dumps = os.path.join(work, "draw.dumps.jsonl")
    command = [host, "run", "-", "--dumps", dumps, "--prefs", os.path.join(work, "prefs.json")]
    paused = 0.0
    start = time.perf_counter()
    child = subprocess.Popen(launched(command), stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
    session_count = COUNTS[0]
    for i, part in enumerate(parts):
        child.stdin.write("".join(line + "\n" for line in part).encode())
        child.stdin.flush()
        if i + 1 == len(parts):
            break
        saved = part[-1].split(" ", 1)[1]
        while not os.path.exists(saved):
            if child.poll() is not None:
                sys.exit(f"zorlat-host failed\n{child.stderr.read().decode(errors='replace')}")
            time.sleep(POLL_SECONDS)
        began = time.perf_counter()
        pause(i)
        paused += time.perf_counter() - began
    child.stdin.close()
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start - paused
    errors = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"draw: zorlat-host failed\n{errors}")
    if COUNTED:  # the runs made in the pauses came after the session's own count was named
        count, COUNTS[0] = COUNTS[0], session_count
        seconds = measured(seconds)
        COUNTS[0] = count
    with open(dumps, encoding="utf-8") as lines:
        return seconds, usage.ru_maxrss, [json.loads(line) for line in lines]


def run(host, script_text, work, name):
    """Runs a script; answers (seconds, peak resident KiB, dump lines)."""
    script = os.path.join(work, name + ".script")
    dumps = os.path.join(work, name + ".dumps.jsonl")
    with open(script, "w", encoding="utf-8") as out:
        out.write(script_text)
    command = [host, "run", script, "--dumps", dumps, "--prefs", os.path.join(work, "prefs.json")]
    start = time.perf_counter()
    child = subprocess.Popen(launched(command), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = measured(time.perf_counter() - start)
    errors = child.stderr.read().decode(errors="replace")
    child.stderr.close()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{name}: zorlat-host failed\n{errors}")
    with open(dumps, encoding="utf-8") as lines:
        return seconds, usage.ru_maxrss, [json.loads(line) for line in lines]


def rows_and_rebuilds(dump):
    """Rows sent and rebuilds made since the previous dump (the dump keeps the newest events)."""
    clears = sum(1 for event in dump["sent"] if event["type"].endswith(".ZorlatClearZorlat"))
    return len(dump["sent"]) + dump["sent_dropped"], clears


def rebuild_alone(host, document, work, name, changes):
    """Seconds per rebuild on the saved document: opened, then `changes` selection changes."""
    opened = f"open {document}\ndump\n"
    pairs = "select-frame 1\ndeselect\n" * (changes // 2)
    # The quickest of three runs each: a shared machine only ever adds time.
    base = min(run(host, opened, work, name + "-open")[0] for _ in range(3))
    timed = [run(host, opened + pairs + "dump\n", work, name + "-rebuilds") for _ in range(3)]
    seconds = min(result[0] for result in timed)
    dumps = timed[0][2]
    sent, _ = rows_and_rebuilds(dumps[-1])
    frames = len(dumps[0]["frames"])
    # Each selection change is one rebuild: a clear and a row per frame.
    rebuilds = round(sent / (frames + 2)) if frames else changes
    return max(seconds - base, 0.0) / max(rebuilds, 1), frames


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("host")
    parser.add_argument("frames", type=int)
    parser.add_argument("--points", type=int, default=5, help="documents saved on the way")
    parser.add_argument("--changes", type=int, default=100, help="rebuilds timed per document")
    parser.add_argument("--work", help="folder for the scripts and documents (default: temporary)")
    parser.add_argument("--instructions", action="store_true",
                        help="count every run's instructions with callgrind instead of timing it")
    args = parser.parse_args()

    work = args.work or tempfile.mkdtemp(prefix="zorlat-script-run-")
    os.makedirs(work, exist_ok=True)
    if args.instructions:
        COUNTED.append(work)
    try:
        measure(args, work)
    finally:
        if not args.work:
            shutil.rmtree(work, ignore_errors=True)


def measure(args, work):
    counts = sorted({max(1, args.frames * (i + 1) // args.points) for i in range(args.points)})
    snapshots = {k: os.path.join(work, f"frames-{k}.json") for k in counts}

    # The rebuild after the k-th frame costs T(k); T is measured at the saved points, each while
    # the session waits just after saving it, and taken as linear between them (and from no
    # frames to the first point).
    points = [(0, 0.0)]

    def measure_alone(i):
        k = counts[i]
        per_rebuild, frames = rebuild_alone(args.host, snapshots[k], work, f"alone-{k}",
                                            args.changes)
        if frames != k:
            sys.exit(f"the document saved after {k} frames holds {frames}")
        points.append((k, per_rebuild))

    seconds, peak, dumps = session(args.host, drawing_lines(args.frames, snapshots), work,
                                   measure_alone)
    made = len(dumps[-1]["frames"])
    if made != args.frames:
        sys.exit(f"the run made {made} frames, not {args.frames}")
    rows, _ = rows_and_rebuilds(dumps[-1])
    # Rebuilds per drawn frame, counted on a short run with a dump after every frame (the long
    # run's dump keeps only the newest events); the rows the long run sent must agree with it.
    _, _, calibration = run(args.host, drawing_script(10, {}).replace("\ndrag", "\ndump\ndrag"),
                            work, "calibration")
    tenth_events, per_frame = rows_and_rebuilds(calibration[-1])
    others = tenth_events - per_frame * 10  # clears and item messages of one frame's rebuilds
    expected_rows = per_frame * args.frames * (args.frames + 1) // 2 + others * args.frames
    rebuilds = per_frame * args.frames

    total = 0.0
    for (k0, t0), (k1, t1) in zip(points, points[1:]):
        for k in range(k0 + 1, k1 + 1):
            total += t0 + (t1 - t0) * (k - k0) / (k1 - k0)
    total *= per_frame

    alone_peak = min(run(args.host, f"open {snapshots[counts[-1]]}\nopen-panel\ndump\n", work,
                         "opened-alone")[1] for _ in range(3))

    print(f"frames drawn one by one      {args.frames}")
    print(f"rebuilds in the run          {rebuilds} ({per_frame} per frame; events sent {rows}, "
          f"expected {expected_rows})")
    scale, unit, small = (1e-6, "M instructions", "M") if COUNTED else (1.0, "s", "ms")
    print("rebuild alone, by frames     " +
          ", ".join(f"{k}: {t * scale * (1 if COUNTED else 1e3):.3f} {small}"
                    for k, t in points[1:]))
    print(f"the run                      {seconds * scale:.1f} {unit}, "
          f"peak resident {peak / 1024:.1f} MiB")
    print(f"sum of its rebuilds alone    {total * scale:.1f} {unit}  "
          f"(run / rebuilds = {seconds / total:.2f})"
          if total > 0 else "sum of its rebuilds alone    0")
    print(f"the document opened alone    peak resident {alone_peak / 1024:.1f} MiB  "
          f"(run / alone = {peak / alone_peak:.2f})")


if __name__ == "__main__":
    main()
