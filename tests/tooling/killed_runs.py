#!/usr/bin/env python3
"""Kills `verlanto` runs part way and checks that nothing is lost or mixed up.

Three runs are killed with strace's fault injection: the first start (which delivers the packaged
library and patterns), `create` over an existing project folder and `library add` to an existing
library. Each is killed at every rename (rename, renameat, renameat2, linkat: the steps that put
files and folders in place) and at `--between` points spread evenly over its writes. After each
kill:
- the project, library or delivered content equals the state before the run or the state after
  an uninterrupted run, byte for byte (hidden staging folders of the killed run aside: the next
  run clears them);
- the next run succeeds and leaves the state after an uninterrupted run.

    killed_runs.py VERLANTO [--between 20] [--renames N] [--work DIR]

--renames N kills at N renames per run, spread evenly from the first to the last, instead of at
every one: the test run takes a fixed small selection (--between 2 --renames 5).
"""
import argparse
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

STAGING = re.compile(r"^\..*(\.saving-|-unpacking-|\.old-)[A-Za-z0-9]{6}$")
RENAMES = "rename,renameat,renameat2,linkat"
SAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../content/samples")


def tree(root, leave_out_staging=True):
    """Relative path -> sha256 of every file below root (folders as entries of their own)."""
    state = {}
    if not os.path.exists(root):
        return state
    for folder, dirs, files in os.walk(root):
        if leave_out_staging:
            dirs[:] = [d for d in dirs if not STAGING.match(d)]
        rel = os.path.relpath(folder, root)
        state[rel + "/"] = ""
        for name in files:
            if leave_out_staging and STAGING.match(name):
                continue
            with open(os.path.join(folder, name), "rb") as f:
                state[os.path.join(rel, name)] = hashlib.sha256(f.read()).hexdigest()
    return state


def library_state(folder):
    """The library as its data file says: imagelib.dat and the pictures of its tiles."""
    data_file = os.path.join(folder, "imagelib.dat")
    if not os.path.exists(data_file):
        return None
    with open(data_file, "rb") as f:
        data = f.read()
    state = {"imagelib.dat": hashlib.sha256(data).hexdigest()}
    count = struct.unpack_from("<i", data, 796)[0] if len(data) >= 800 else 0
    for i in range(max(0, min(count, 10001))):
        length = data[800 + i * 17652]
        name = data[801 + i * 17652:801 + i * 17652 + length].decode("utf-8", "replace")
        for sub in ("ready", "source"):
            path = os.path.join(folder, sub, name)
            state[sub + "/" + name] = hashlib.sha256(open(path, "rb").read()).hexdigest() \
                if os.path.exists(path) else None
    return state


def delivered_state(home):
    """What the first start delivers, each delivery whole or missing."""
    user = os.path.join(home, "Verlanto Standard")
    state = {}
    for name in ("Dovhelp.pdf", "Patterns.zip", "Tilelibs/CapsLib2020_6R.zip"):
        path = os.path.join(user, name)
        state[name] = hashlib.sha256(open(path, "rb").read()).hexdigest() \
            if os.path.exists(path) else None
    patterns = os.path.join(user, "Patterns")
    # The patterns count as delivered when their mark is there.
    state["Patterns"] = tree(patterns) if os.path.exists(
        os.path.join(patterns, "20_Ellipse.pat")) else None
    state["library"] = tree(os.path.join(user, "Tilelibs", "CapsLib2020_6R"))
    return state


def each_delivery_whole_or_missing(state, final):
    return all(value in (None, {}, final[key]) for key, value in state.items())


class Scenario:
    def __init__(self, name, command, prepare, state, accept=None):
        self.name, self.command, self.prepare, self.state = name, command, prepare, state
        self.accept = accept  # state -> bool, else: equals before or after


def run(cmd, env, strace=None):
    full = (["strace", "-f", "-qq", "-o", "/dev/null"] + strace + ["--"] if strace else []) + cmd
    return subprocess.run(full, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def count_calls(cmd, env, calls, work):
    log = os.path.join(work, "strace.log")
    subprocess.run(["strace", "-f", "-qq", "-o", log, "-e", "trace=" + calls, "--"] + cmd, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(log) as f:
        return sum(1 for line in f if "resumed>" not in line)


def spread(count, most):
    """1..count, or most of them spread evenly from the first to the last when most is less."""
    if not most or count <= most:
        return list(range(1, count + 1))
    if most == 1:
        return [1]
    return sorted({1 + (count - 1) * k // (most - 1) for k in range(most)})


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("verlanto")
    parser.add_argument("--between", type=int, default=20)
    parser.add_argument("--renames", type=int, default=0)
    parser.add_argument("--work")
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="verlanto-kill-")
    v = args.verlanto
    home = os.path.join(work, "home")
    base = dict(os.environ, VERLANTO_HOME=home, QT_QPA_PLATFORM="offscreen")
    project = os.path.join(work, "project")
    library = os.path.join(work, "library")
    photos = [os.path.join(SAMPLES, n) for n in sorted(os.listdir(SAMPLES)) if n.endswith(".png")]

    def fresh_home():
        shutil.rmtree(home, ignore_errors=True)

    def old_project():
        shutil.rmtree(project, ignore_errors=True)
        subprocess.run([v, "create", photos[0], "--out", project, "--grid", "10x8", "--cap-size",
                        "24", "--seed", "1"], env=base, check=True, stdout=subprocess.DEVNULL)

    def old_library():
        shutil.rmtree(library, ignore_errors=True)
        subprocess.run([v, "library", "create", library, "--name", "Kill test", "--unit", "pixel",
                        "--width", "60", "--height", "60"], env=base, check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run([v, "library", "add", library] + photos[:1], env=base, check=True,
                       stdout=subprocess.DEVNULL)

    final_delivery = {}
    scenarios = [
        Scenario("first start", [v, "libraries"], fresh_home, lambda: delivered_state(home),
                 lambda s: each_delivery_whole_or_missing(s, final_delivery)),
        Scenario("create over a project", [v, "create", photos[1], "--out", project, "--grid",
                                           "12x9", "--cap-size", "20", "--seed", "2"],
                 old_project, lambda: tree(project)),
        Scenario("library add", [v, "library", "add", library] + photos[1:], old_library,
                 lambda: library_state(library)),
    ]
    failures = 0
    for sc in scenarios:
        if sc.name != "first start":
            run([v, "libraries"], base)  # the packaged content is in place
        sc.prepare()
        before = sc.state()
        ran = run(sc.command, base)
        after = sc.state()
        if ran.returncode != 0:
            print(f"{sc.name}: the uninterrupted run failed: {ran.stderr.decode()}")
            return 1
        if sc.name == "first start":
            final_delivery.update(after)
        sc.prepare()
        renames = count_calls(sc.command, base, RENAMES, work)
        sc.prepare()
        writes = count_calls(sc.command, base, "write", work)
        points = [("rename", RENAMES, n) for n in spread(renames, args.renames)]
        points += [("write", "write", max(1, writes * k // (args.between + 1)))
                   for k in range(1, args.between + 1)]
        bad = 0
        for what, calls, n in points:
            sc.prepare()
            killed = run(sc.command, base, ["-e", f"inject={calls}:signal=KILL:when={n}"])
            state = sc.state()
            sound = sc.accept(state) if sc.accept else state in (before, after)
            rerun = run(sc.command, base)
            again = sc.state()
            if not sound or rerun.returncode != 0 or again != after:
                bad += 1
                print(f"{sc.name}: killed at {what} {n} (exit {killed.returncode}): "
                      f"state {'sound' if sound else 'MIXED'}, next run exit {rerun.returncode}, "
                      f"{'complete' if again == after else 'NOT COMPLETE'} "
                      f"{rerun.stderr.decode()[-300:]}", flush=True)
        kills_at_renames = sum(1 for what, _, _ in points if what == "rename")
        print(f"{sc.name}: {kills_at_renames} of {renames} renames and "
              f"{len(points) - kills_at_renames} points between "
              f"({writes} writes): {len(points) - bad} of {len(points)} kills left a sound state "
              f"and a next run that succeeds", flush=True)
        failures += bad
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
