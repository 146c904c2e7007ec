#!/usr/bin/python3
"""Particle reading against pandas and numpy, interleaved, on the same files, at 10 thousand,
100 thousand, 1 million and 10 million particles.

Ours: build/bench/bench_ParticleRead --peer, a process of its own that this script drives line
by line: it makes (once) a text file of 10 million "x y z type size" lines and the same
particles as 20-byte binary records, and files of their first 10 thousand, 100 thousand and 1
million particles, and on each request reads one as a particle viewer reads a frame: "text" and
"binary" on demand into new arrays, "next" as the next frame of a sequence read ahead under a
memory budget of one frame, which takes the arrays of the frame it releases. Ours runs twice in
every round: on one thread ("ours 1") and on all ("ours N"); the peers use one thread.

The peers are what a user would pick to read such files in Python:
- pandas.read_csv (C engine, whitespace separator) on the text file, a new frame each time;
- numpy.fromfile plus a copy into new position, type and size arrays on the binary file;
- for the next frame, the same file read into one record buffer kept from round to round and
  copied into position, type and size arrays kept too, as ours reuses its arrays.

Every round takes one read of each side, the side that goes first turning from round to round,
so that a busy stretch of the shared machine falls on all alike; the figures are the medians of
the rounds' times and of their ratios, with the ratios' range (never best against best). The
first round of each kind and size is untimed (page cache, threads). Needs Debian's
python3-numpy and python3-pandas; run from the source folder after a build:

    /usr/bin/python3 bench/particle_peers.py [--rounds 11] [--sizes 10000,100000,1000000,10000000]
        [--kinds text,binary,next]
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import time

import numpy as np
import pandas as pd

parser = argparse.ArgumentParser()
parser.add_argument("--rounds", type=int, default=11, help="rounds at 10 million; more at smaller sizes")
parser.add_argument("--sizes", default="10000,100000,1000000,10000000")
parser.add_argument("--kinds", default="text,binary,next")
args = parser.parse_args()

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
exe = os.path.join(root, "build", "bench", "bench_ParticleRead")
ours = subprocess.Popen([exe, "--peer"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
words = ours.stdout.readline().split()
if not words or words[0] != "files":
    sys.exit("bench_ParticleRead --peer gave no file list")
paths = {int(words[i]): (words[i + 1], words[i + 2]) for i in range(2, len(words), 3)}


def run_ours(what, count, threads):
    ours.stdin.write(f"read {what} {count} {threads}\n")
    ours.stdin.flush()
    m = re.match(r"^ours (-?[0-9.]+) (\d+)$", ours.stdout.readline())
    if not m or float(m.group(1)) < 0 or int(m.group(2)) != count:
        sys.exit(f"our {what} read of {count} failed")
    return float(m.group(1))


def timed(fn, count):
    t = time.perf_counter()
    n = fn()
    t = time.perf_counter() - t
    if n != count:
        sys.exit(f"the peer read {n} particles, not {count}")
    return t


record = np.dtype([("xyz", "<f4", 3), ("type", "<i4"), ("size", "<f4")])


def pandas_text(path):
    def read():
        frame = pd.read_csv(path, sep=r"\s+", header=None, engine="c")
        return len(frame)
    return read


def numpy_binary(path):
    def read():
        a = np.fromfile(path, dtype=record)
        xyz = np.empty((len(a), 3), np.float32)
        kind = np.empty(len(a), np.uint8)
        size = np.empty(len(a), np.float32)
        xyz[:] = a["xyz"]
        kind[:] = a["type"]
        size[:] = a["size"]
        return len(size)
    return read


class Reused:
    """The binary file into buffers kept from round to round."""

    def __init__(self, path, count):
        self.path = path
        self.records = np.empty(count, dtype=record)
        self.xyz = np.empty((count, 3), np.float32)
        self.kind = np.empty(count, np.uint8)
        self.size = np.empty(count, np.float32)

    def __call__(self):
        with open(self.path, "rb", buffering=0) as f:
            got = f.readinto(memoryview(self.records).cast("B"))
        self.xyz[:] = self.records["xyz"]
        self.kind[:] = self.records["type"]
        self.size[:] = self.records["size"]
        return got // record.itemsize


def ms(t):
    return f"{1000 * t:.2f}"


def compare(label, what, count, peer_name, peer, rounds):
    sides = [("ours 1", lambda: run_ours(what, count, 1)), ("ours N", lambda: run_ours(what, count, 0)),
             (peer_name, lambda: timed(peer, count))]
    for _, fn in sides:
        fn()  # untimed
    times = {name: [] for name, _ in sides}
    for r in range(rounds):
        for k in range(len(sides)):
            name, fn = sides[(r + k) % len(sides)]
            times[name].append(fn())
    load = os.getloadavg()[0]
    med = {name: statistics.median(t) for name, t in times.items()}
    print(f"{label}, {count} particles, {rounds} rounds, load {load:.2f}: median ms "
          + ", ".join(f"{name} {ms(med[name])}" for name, _ in sides))
    for name in ("ours 1", "ours N"):
        ratio = [p / o for o, p in zip(times[name], times[peer_name])]
        m = statistics.median(ratio)
        print(f"  {name} against {peer_name}: peer time / ours, median of the rounds {m:.2f}x "
              f"(range {min(ratio):.2f}-{max(ratio):.2f}); ours {'faster' if m >= 1 else 'slower'} by "
              f"{m if m >= 1 else 1 / m:.2f}x")
    sys.stdout.flush()


def rounds_for(count):
    # Small frames take little time: more rounds there.
    return max(args.rounds, {10000: 41, 100000: 31, 1000000: 21}.get(count, args.rounds))


sizes = [int(x) for x in args.sizes.split(",")]
kinds = args.kinds.split(",")
if any(n not in paths for n in sizes):
    sys.exit(f"sizes must be among {sorted(paths)}")
print(f"{os.cpu_count()} processors; load {os.getloadavg()[0]:.2f}")
print("fair: same files and particle count (checked), both sides make new arrays for a frame read on demand "
      "and reuse theirs for the next frame; rounds take turns, the first side turning; the peers run on one "
      "thread, ours on one (ours 1) and on all (ours N)")
for n in sizes:
    text_path, binary_path = paths[n]
    if "text" in kinds:
        compare("text", "text", n, "pandas.read_csv", pandas_text(text_path), max(5, rounds_for(n) // 2))
    if "binary" in kinds:
        compare("binary", "binary", n, "numpy.fromfile + copy", numpy_binary(binary_path), rounds_for(n))
    if "next" in kinds:
        compare("binary, next frame of a sequence (arrays reused)", "next", n, "numpy readinto + copy (reused)",
                Reused(binary_path, n), rounds_for(n))
ours.stdin.close()
ours.wait()
