#!/usr/bin/env python3
"""Feeds damaged projects to every command that reads a project and counts what went wrong.

A small project is made with `verlanto create`; then byte-flipped copies of its Mosaic.Prj (1 to 8
bytes flipped, half of the flips in the 3424-byte header), field-edited copies (one field of the
settings record set to a value no wizard makes) and copies cut short are opened by `render` in
each view mode, `score` and `export` of each output. Each run must end with exit code 0 (written)
or 1 (refused, with exactly one line on standard error) within the time limit and stay under the
memory limit; a project cut short must be refused by every command.

    damaged_projects.py VERLANTO [--flipped 1000] [--edited 100] [--cut 20] [--seed 1] [--work DIR]
"""
import argparse
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import time

MODES = [0, 10, 20, 30, 31, 35, 40, 41, 50, 51, 60]
HEADER = 3424
TIMEOUT = 120
MEMORY_LIMIT = 1 << 30  # bytes

# (offset, format) of the settings record's fields.
FIELDS = [(252, "<i"), (256, "<i"), (260, "<i"), (264, "<i"), (268, "<i"), (272, "<i")] + \
    [(o, "<d") for o in range(280, 320, 8)] + [(320, "<i")] + \
    [(o, "<d") for o in range(328, 400, 8)] + [(400, "<i")] + \
    [(o, "<d") for o in range(408, 464, 8)] + [(464, "<i"), (472, "<d"), (480, "<i"), (484, "<i")] + \
    [(o, "<d") for o in range(488, 520, 8)] + [(520, "<B")]
ODD_DOUBLES = [0.0, -1.0, float("nan"), float("inf"), -float("inf"), 1e300, 1e-300, 20000.0,
               40000.0, 100.0, 8000.5, 1e9]
ODD_INTS = [0, -1, 101, 10001, 2**31 - 1, -2**31, 1000000, 7]


def peak_of(cmd, env):
    """Runs cmd; returns (exit code or -signal, None after a hang), stderr, peak resident bytes
    and seconds."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    deadline = start + TIMEOUT
    err = b""
    while True:
        pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
        if pid:
            err = proc.stderr.read()
            proc.stderr.close()
            proc.returncode = os.waitstatus_to_exitcode(status)
            return proc.returncode, err, usage.ru_maxrss * 1024, time.monotonic() - start
        if time.monotonic() > deadline:
            proc.kill()
            os.wait4(proc.pid, 0)
            return None, b"", 0, TIMEOUT
        time.sleep(0.01)


def flipped(data, rng):
    data = bytearray(data)
    for _ in range(rng.randint(1, 8)):
        pos = rng.randrange(HEADER) if rng.random() < 0.5 else rng.randrange(len(data))
        data[pos] ^= 1 << rng.randrange(8)
    return bytes(data)


def edited(data, rng):
    data = bytearray(data)
    offset, fmt = rng.choice(FIELDS)
    value = rng.choice(ODD_DOUBLES) if fmt == "<d" else \
        (rng.randrange(2, 256) if fmt == "<B" else rng.choice(ODD_INTS))
    struct.pack_into(fmt, data, offset, value)
    return bytes(data), f"{offset}={value}"


def commands(project, out):
    """What each run does with the project: (name, arguments)."""
    runs = [(f"render mode {m}", ["render", project, "--mode", str(m), "--out",
                                  os.path.join(out, "view.png")]) for m in MODES]
    runs.append(("score", ["score", project, "--worst", "5"]))
    for kind, target in (("workplan", "plan"), ("stats", "stats.jpg"), ("xlsx", "counts.xlsx"),
                         ("cards", "cards"), ("robot", "robot")):
        runs.append((f"export {kind}", ["export", project, kind, "--out",
                                        os.path.join(out, target)]))
    return runs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("verlanto")
    parser.add_argument("--flipped", type=int, default=1000)
    parser.add_argument("--edited", type=int, default=100)
    parser.add_argument("--cut", type=int, default=20)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--work")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    work = args.work or tempfile.mkdtemp(prefix="verlanto-damage-")
    env = dict(os.environ, VERLANTO_HOME=os.path.join(work, "home"), QT_QPA_PLATFORM="offscreen")
    samples = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../content/samples")
    good = os.path.join(work, "good")
    if not os.path.exists(os.path.join(good, "Mosaic.Prj")):
        subprocess.run([args.verlanto, "create", os.path.join(samples, "coffee.png"), "--out", good,
                        "--grid", "12x9", "--cap-size", "20", "--seed", "1"], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    original = open(os.path.join(good, "Mosaic.Prj"), "rb").read()

    cases = [("flip", flipped(original, rng)) for _ in range(args.flipped)]
    for _ in range(args.edited):
        data, what = edited(original, rng)
        cases.append(("edit " + what, data))
    for _ in range(args.cut):
        cases.append(("cut", original[:rng.randrange(len(original))]))

    folder = os.path.join(work, "damaged")
    if os.path.exists(folder):
        shutil.rmtree(folder)
    shutil.copytree(good, folder)
    out = os.path.join(work, "out")
    os.makedirs(out, exist_ok=True)
    runs = commands(os.path.join(folder, "Mosaic.Prj"), out)
    counts = {"written": 0, "refused": 0, "crash": 0, "hang": 0, "over memory": 0,
              "long message": 0, "cut and not refused": 0}
    peak, slowest = 0, 0.0
    for index, (what, data) in enumerate(cases):
        with open(os.path.join(folder, "Mosaic.Prj"), "wb") as f:
            f.write(data)
        for name, arguments in runs:
            code, err, rss, seconds = peak_of([args.verlanto] + arguments, env)
            peak, slowest = max(peak, rss), max(slowest, seconds)
            lines = [l for l in err.decode(errors="replace").splitlines()
                     if l.startswith("verlanto:")]
            if code is None:
                counts["hang"] += 1
                print(f"HANG case {index} ({what}) {name}", flush=True)
            elif code == 0:
                counts["written"] += 1
                if what == "cut":
                    counts["cut and not refused"] += 1
                    print(f"CUT case {index} {name} was not refused", flush=True)
            elif code == 1:
                counts["refused"] += 1
                if len(lines) != 1:
                    counts["long message"] += 1
                    print(f"MESSAGE case {index} ({what}) {name}: {err!r}", flush=True)
            else:
                counts["crash"] += 1
                print(f"CRASH {code} case {index} ({what}) {name}: {err[-300:]!r}", flush=True)
            if rss > MEMORY_LIMIT:
                counts["over memory"] += 1
                print(f"MEMORY {rss >> 20} MB case {index} ({what}) {name}", flush=True)
        if (index + 1) % 50 == 0:
            print(f"{index + 1}/{len(cases)} projects: {counts}", flush=True)
    print(f"projects {len(cases)} ({args.flipped} byte-flipped, {args.edited} field-edited, "
          f"{args.cut} cut short), runs {len(cases) * len(runs)}: {counts}; peak memory "
          f"{peak >> 20} MB; slowest run {slowest:.1f} s")
    return 0 if counts["crash"] == counts["hang"] == counts["over memory"] == \
        counts["long message"] == counts["cut and not refused"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
