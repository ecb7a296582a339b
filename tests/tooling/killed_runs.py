#!/usr/bin/env python3
"""Kills `verlanto` runs part way and checks that nothing is lost or mixed up.

Runs are killed with strace's fault injection: the first start (which delivers the packaged
library and patterns), `create` over an existing project folder, `library add` and `library stock
--set` on an existing library, `export xlsx` over an earlier workbook and `content install
--replace` over an installed library (from a content server of the script's own). strace counts
each system call kind separately, and each thread separately, so the kill points are chosen per
call kind: at every rename (rename, renameat, renameat2, linkat: the steps that put files and
folders in place) and at `--between` points spread evenly over the writes of the busiest thread.
A run counts as interrupted only when it really ended by SIGKILL; runs that finished before the
point came are counted apart. After each kill:
- the project, library, workbook or delivered content equals the state before the run or the
  state after an uninterrupted run, byte for byte (hidden staging folders of the killed run aside:
  the next run clears them);
- the next run succeeds and leaves the state after an uninterrupted run.

Then two processes at once: two `library add` and two `library stock --set` on one library and two
`create` into one folder, `--rounds` times each, must keep both changes (or, for `create`, one
whole project); and a `library add` killed while a second one waits for the library leaves the
second's tiles and either all or none of the first's.

    killed_runs.py VERLANTO [--between 20] [--renames N] [--rounds 5] [--work DIR]

--renames N kills at N renames of each kind per run, spread evenly from the first to the last,
instead of at every one: the test run takes a fixed small selection (--between 2 --renames 3
--rounds 2).
"""
import argparse
import collections
import functools
import hashlib
import http.server
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import zipfile

STAGING = re.compile(r"^\..*(\.saving-|-unpacking-|\.old-)[A-Za-z0-9]{6}$")
RENAMES = ("rename", "renameat", "renameat2", "linkat")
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


def library_names(folder):
    """The tile names imagelib.dat lists, or None when the library is not sound: a listed tile
    without its ready picture."""
    state = library_state(folder)
    if state is None or any(v is None for k, v in state.items() if k.startswith("ready/")):
        return None
    return {k[len("ready/"):] for k in state if k.startswith("ready/")}


def workbook_state(path):
    """The sheets and parts of a workbook by content, leaving out its creation time; None when
    there is none, "BROKEN" when it is not a whole zip archive."""
    if not os.path.exists(path):
        return None
    try:
        with zipfile.ZipFile(path) as z:
            if z.testzip() is not None:
                return "BROKEN"
            return {i.filename: i.CRC for i in z.infolist() if i.filename != "docProps/core.xml"}
    except (zipfile.BadZipFile, OSError):
        return "BROKEN"


class Scenario:
    def __init__(self, name, command, prepare, state, accept=None):
        self.name, self.command, self.prepare, self.state = name, command, prepare, state
        self.accept = accept  # state -> bool, else: equals before or after


def run(cmd, env, strace=None):
    full = (["strace", "-f", "-qq", "-o", "/dev/null"] + strace + ["--"] if strace else []) + cmd
    return subprocess.run(full, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def calls_per_kind(cmd, env, work):
    """call kind -> the most calls of that kind one thread makes (strace's count for when=)."""
    log = os.path.join(work, "strace.log")
    subprocess.run(["strace", "-f", "-qq", "-o", log, "-e",
                    "trace=" + ",".join(RENAMES + ("write",)), "--"] + cmd, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    counts = collections.Counter()
    call = re.compile(r"^(\d+)\s+(?:<\.\.\. )?(\w+)")
    with open(log) as f:
        for line in f:
            m = call.match(line)
            if m and "resumed>" not in line:
                counts[(m.group(2), m.group(1))] += 1
    most = collections.Counter()
    for (kind, _), n in counts.items():
        most[kind] = max(most[kind], n)
    return most


def spread(count, most):
    """1..count, or most of them spread evenly from the first to the last when most is less."""
    if not most or count <= most:
        return list(range(1, count + 1))
    if most == 1:
        return [1]
    return sorted({1 + (count - 1) * k // (most - 1) for k in range(most)})


def kill_points(counts, renames, between):
    points = [(kind, n) for kind in RENAMES for n in spread(counts[kind], renames)]
    writes = counts["write"]
    points += [("write", n) for n in sorted({max(1, writes * k // (between + 1))
                                             for k in range(1, between + 1)})]
    return points


def check_killed_runs(sc, base, work, args):
    """Kills sc at each of its points; the number of failures."""
    if sc.name != "first start":
        run(sc.command[:1] + ["libraries"], base)  # the packaged content is in place
    sc.prepare()
    before = sc.state()
    ran = run(sc.command, base)
    after = sc.state()
    if ran.returncode != 0:
        print(f"{sc.name}: the uninterrupted run failed: {ran.stderr.decode()}")
        return 1
    sc.prepare()
    counts = calls_per_kind(sc.command, base, work)
    points = kill_points(counts, args.renames, args.between)
    bad, killed_by_kind, finished = 0, collections.Counter(), 0
    for kind, n in points:
        sc.prepare()
        killed = run(sc.command, base, ["-e", f"inject={kind}:signal=KILL:when={n}"])
        state = sc.state()
        if killed.returncode == -9:
            killed_by_kind[kind] += 1
            sound = sc.accept(before, after, state) if sc.accept else state in (before, after)
        elif killed.returncode == 0:
            finished += 1  # the point never came: a whole run, which must leave the new state
            sound = state == after
        else:
            sound = False
        rerun = run(sc.command, base)
        again = sc.state()
        if not sound or rerun.returncode != 0 or again != after:
            bad += 1
            print(f"{sc.name}: killed at {kind} {n} (exit {killed.returncode}): "
                  f"state {'sound' if sound else 'MIXED'}, next run exit {rerun.returncode}, "
                  f"{'complete' if again == after else 'NOT COMPLETE'} "
                  f"{rerun.stderr.decode()[-300:]}", flush=True)
    kinds = ", ".join(f"{k} {killed_by_kind[k]} of {counts[k]}" for k in RENAMES + ("write",)
                      if counts[k])
    print(f"{sc.name}: {sum(killed_by_kind.values())} runs interrupted by SIGKILL ({kinds}; "
          f"calls per thread), {finished} of {len(points)} points not reached; "
          f"{len(points) - bad} of {len(points)} left a sound state and a next run that "
          f"succeeds", flush=True)
    return bad


def at_once(first, second, env):
    """Runs both commands at the same time; their results."""
    a = subprocess.Popen(first, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    b = subprocess.Popen(second, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    return [(p.wait(), p.stderr.read().decode()) for p in (a, b)]


class ContentServer:
    """A content server on this machine serving one list and one library package."""

    def __init__(self, folder):
        self.folder = folder
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *_):
                pass

        handler = functools.partial(Quiet, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.address = f"http://127.0.0.1:{self.server.server_address[1]}"

    def offer_library(self, name, library):
        """Packs the library folder as NAME/... and lists it with target Tilelibs."""
        base = os.path.join(self.folder, "dlc", "qdrn7")
        os.makedirs(base, exist_ok=True)
        package = os.path.join(base, "library.zip")
        with zipfile.ZipFile(package, "w", zipfile.ZIP_DEFLATED) as z:
            for folder, _, files in os.walk(library):
                for f in sorted(files):
                    full = os.path.join(folder, f)
                    z.write(full, os.path.join(name, os.path.relpath(full, library)))
        size = os.path.getsize(package)
        with open(os.path.join(base, "cld.txt"), "w", newline="") as f:
            f.write(f"[Main]\r\nver=1\r\nCount=1\r\n[Item0]\r\nname={name}\r\n"
                    f"content=library.zip\r\nsize={size}\r\ntarget=Tilelibs\r\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("verlanto")
    parser.add_argument("--between", type=int, default=20)
    parser.add_argument("--renames", type=int, default=0)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--work")
    args = parser.parse_args()
    work = args.work or tempfile.mkdtemp(prefix="verlanto-kill-")
    v = args.verlanto
    home = os.path.join(work, "home")
    served = ContentServer(os.path.join(work, "server"))
    base = dict(os.environ, VERLANTO_HOME=home, QT_QPA_PLATFORM="offscreen",
                VERLANTO_DLC_SERVER=served.address)
    project = os.path.join(work, "project")
    library = os.path.join(work, "library")
    workbook = os.path.join(work, "counts.xlsx")
    installed = os.path.join(home, "Verlanto Standard", "Tilelibs", "Kill package")
    photos = [os.path.join(SAMPLES, n) for n in sorted(os.listdir(SAMPLES)) if n.endswith(".png")]

    def verlanto(*arguments):
        done = subprocess.run([v] + list(arguments), env=base, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE)
        if done.returncode != 0:
            raise RuntimeError(f"{arguments}: {done.stderr.decode()}")

    def fresh_home():
        shutil.rmtree(home, ignore_errors=True)

    def make_project(folder, picture, grid, seed):
        shutil.rmtree(folder, ignore_errors=True)
        verlanto("create", picture, "--out", folder, "--grid", grid, "--cap-size", "24",
                 "--seed", seed)

    def make_library(folder, pictures):
        shutil.rmtree(folder, ignore_errors=True)
        verlanto("library", "create", folder, "--name", "Kill test", "--unit", "pixel", "--width",
                 "60", "--height", "60")
        verlanto("library", "add", folder, *pictures)

    def old_workbook():
        shutil.copyfile(os.path.join(work, "old.xlsx"), workbook)

    def old_installed_library():
        make_library(installed, photos[:1])
        verlanto("library", "stock", installed, "--set", "0=4")

    # What the runs start from and work on, made once.
    run([v, "libraries"], base)
    make_project(os.path.join(work, "other"), photos[2], "7x5", "3")
    verlanto("export", os.path.join(work, "other", "Mosaic.Prj"), "xlsx", "--out",
             os.path.join(work, "old.xlsx"))
    make_project(project, photos[1], "12x9", "2")
    make_library(os.path.join(work, "package"), photos[1:])
    served.offer_library("Kill package", os.path.join(work, "package"))

    scenarios = [
        Scenario("first start", [v, "libraries"], fresh_home, lambda: delivered_state(home),
                 lambda before, after, s: each_delivery_whole_or_missing(s, after)),
        Scenario("create over a project", [v, "create", photos[1], "--out", project, "--grid",
                                           "12x9", "--cap-size", "20", "--seed", "2"],
                 lambda: make_project(project, photos[0], "10x8", "1"), lambda: tree(project)),
        Scenario("library add", [v, "library", "add", library] + photos[1:],
                 lambda: make_library(library, photos[:1]), lambda: library_state(library)),
        Scenario("library stock --set", [v, "library", "stock", library, "--set", "0=7"],
                 lambda: make_library(library, photos[:2]), lambda: tree(library)),
        Scenario("export xlsx", [v, "export", os.path.join(project, "Mosaic.Prj"), "xlsx",
                                 "--out", workbook],
                 old_workbook, lambda: workbook_state(workbook)),
        Scenario("content install --replace", [v, "content", "install", "Kill package",
                                               "--replace"],
                 old_installed_library, lambda: tree(installed)),
    ]
    failures = 0
    for sc in scenarios:
        failures += check_killed_runs(sc, base, work, args)
    failures += check_two_at_once(v, base, work, photos, args.rounds, make_library, library,
                                  project)
    served.server.shutdown()
    return 1 if failures else 0


def copies(photos, prefix, work):
    """The photographs copied under names of their own: prefix-0.png and so on."""
    folder = os.path.join(work, prefix)
    os.makedirs(folder, exist_ok=True)
    made = []
    for i, photo in enumerate(photos):
        made.append(os.path.join(folder, f"{prefix}-{i}.png"))
        shutil.copyfile(photo, made[-1])
    return made


def check_two_at_once(v, env, work, photos, rounds, make_library, library, project):
    """Two writers of one library or project folder at once; the number of failures."""
    bad = 0
    first, second = copies(photos, "first", work), copies(photos, "second", work)
    for r in range(rounds):
        make_library(library, photos[:1])
        results = at_once([v, "library", "add", library] + first,
                          [v, "library", "add", library] + second, env)
        names = library_names(library)
        want = {os.path.basename(p) for p in photos[:1] + first + second}
        if any(code != 0 for code, _ in results) or names != want:
            bad += 1
            print(f"two library adds, round {r + 1}: exits {[c for c, _ in results]}, "
                  f"tiles {sorted(names or [])}", flush=True)

        results = at_once([v, "library", "stock", library, "--set", f"0={r + 1}"],
                          [v, "library", "stock", library, "--set", f"1={r + 20}"], env)
        listed = subprocess.run([v, "library", "stock", library], env=env,
                                capture_output=True, text=True).stdout
        if any(code != 0 for code, _ in results) or f"\n0,{r + 1}," not in listed or \
                f"\n1,{r + 20}," not in listed:
            bad += 1
            print(f"two stock changes, round {r + 1}: exits {[c for c, _ in results]}\n{listed}",
                  flush=True)

        shutil.rmtree(project, ignore_errors=True)
        create = [v, "create", photos[r % len(photos)], "--out", project, "--grid", "8x6",
                  "--cap-size", "20"]
        results = at_once(create, create, env)
        whole = subprocess.run([v, "score", os.path.join(project, "Mosaic.Prj")], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        leftovers = [n for n in os.listdir(work) if n.startswith(".project")]
        if any(code != 0 for code, _ in results) or whole.returncode != 0 or leftovers:
            bad += 1
            print(f"two creates into one folder, round {r + 1}: exits "
                  f"{[c for c, _ in results]}, score exit {whole.returncode}, "
                  f"left {leftovers}", flush=True)

        # The first add killed while the second waits for the library.
        make_library(library, photos[:1])
        counts = calls_per_kind([v, "library", "add", library] + first, env, work)
        make_library(library, photos[:1])
        n = max(1, counts["write"] * (r + 1) // (rounds + 1))
        results = at_once(["strace", "-f", "-qq", "-o", "/dev/null", "-e",
                           f"inject=write:signal=KILL:when={n}", "--", v, "library", "add",
                           library] + first, [v, "library", "add", library] + second, env)
        names = library_names(library)
        old = {os.path.basename(photos[0])}
        with_second = old | {os.path.basename(p) for p in second}
        if results[1][0] != 0 or names not in (with_second,
                                                with_second | {os.path.basename(p) for p in first}):
            bad += 1
            print(f"library add killed at write {n} beside a second: exits "
                  f"{[c for c, _ in results]}, tiles {sorted(names or [])}", flush=True)
    print(f"two processes at once: {rounds} rounds of two adds, two stock changes, two creates "
          f"and an add killed beside a second; {bad} failed", flush=True)
    return bad


if __name__ == "__main__":
    sys.exit(main())
