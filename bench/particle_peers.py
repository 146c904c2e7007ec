#!/usr/bin/python3
"""Particle reading against pandas and numpy, interleaved, on the same files.

Ours: build/bench/bench_ParticleRead --peer, a process of its own that this script drives line
by line: it makes (once) a text file of 10 million "x y z type size" lines and the same
particles as 20-byte binary records, and on each request reads one as a particle viewer reads a
frame: "text" and "binary" on demand into new arrays, "next" as the next frame of a sequence
read ahead under a memory budget of one frame, which takes the arrays of the frame it releases.

The peers are what a user would pick to read such files in Python:
- pandas.read_csv (C engine, whitespace separator) on the text file, a new frame each time;
- numpy.fromfile plus a copy into new position, type and size arrays on the binary file;
- for the next frame, the same file read into one record buffer kept from round to round and
  copied into position, type and size arrays kept too, as ours reuses its arrays.

Every round takes one read of ours and one of the peer, who goes first alternating, so that a
busy stretch of the shared machine falls on both alike; the figure is the median of the rounds'
ratios with their range (never best against best). The first round of each kind is untimed
(page cache, threads). Needs Debian's python3-pandas; run from the source folder after a build:

    /usr/bin/python3 bench/particle_peers.py [--rounds-text 5] [--rounds-binary 11]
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
parser.add_argument("--rounds-text", type=int, default=5)
parser.add_argument("--rounds-binary", type=int, default=11)
args = parser.parse_args()

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
exe = os.path.join(root, "build", "bench", "bench_ParticleRead")
ours = subprocess.Popen([exe, "--peer"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
files = re.match(r"^files (\S+) (\S+) (\d+)$", ours.stdout.readline())
text_path, binary_path, count = files.group(1), files.group(2), int(files.group(3))


def run_ours(what):
    ours.stdin.write(f"read {what}\n")
    ours.stdin.flush()
    m = re.match(r"^ours (-?[0-9.]+) (\d+)$", ours.stdout.readline())
    if float(m.group(1)) < 0 or int(m.group(2)) != count:
        sys.exit(f"our {what} read failed")
    return float(m.group(1))


def timed(fn):
    t = time.perf_counter()
    n = fn()
    t = time.perf_counter() - t
    if n != count:
        sys.exit(f"the peer read {n} particles, not {count}")
    return t


def pandas_text():
    frame = pd.read_csv(text_path, sep=r"\s+", header=None, engine="c")
    return len(frame)


record = np.dtype([("xyz", "<f4", 3), ("type", "<i4"), ("size", "<f4")])


def numpy_binary():
    a = np.fromfile(binary_path, dtype=record)
    xyz = np.empty((len(a), 3), np.float32)
    kind = np.empty(len(a), np.uint8)
    size = np.empty(len(a), np.float32)
    xyz[:] = a["xyz"]
    kind[:] = a["type"]
    size[:] = a["size"]
    return len(size)


class Reused:
    """The binary file into buffers kept from round to round."""

    def __init__(self):
        self.records = np.empty(count, dtype=record)
        self.xyz = np.empty((count, 3), np.float32)
        self.kind = np.empty(count, np.uint8)
        self.size = np.empty(count, np.float32)

    def __call__(self):
        with open(binary_path, "rb", buffering=0) as f:
            got = f.readinto(memoryview(self.records).cast("B"))
        self.xyz[:] = self.records["xyz"]
        self.kind[:] = self.records["type"]
        self.size[:] = self.records["size"]
        return got // record.itemsize


def compare(label, what, peer_name, peer, rounds):
    run_ours(what), timed(peer)  # untimed
    t_ours, t_peer = [], []
    for r in range(rounds):
        if r % 2:
            t_peer.append(timed(peer))
            t_ours.append(run_ours(what))
        else:
            t_ours.append(run_ours(what))
            t_peer.append(timed(peer))
    ratio = [p / o for o, p in zip(t_ours, t_peer)]
    m = statistics.median(ratio)
    print(f"{label}, {rounds} rounds, load {os.getloadavg()[0]:.2f}:")
    print(f"  ours s:  {' '.join(f'{t:.3f}' for t in t_ours)}")
    print(f"  {peer_name} s: {' '.join(f'{t:.3f}' for t in t_peer)}")
    print(f"  median ours {statistics.median(t_ours):.3f} s ({min(t_ours):.3f}-{max(t_ours):.3f}), "
          f"{peer_name} {statistics.median(t_peer):.3f} s ({min(t_peer):.3f}-{max(t_peer):.3f}); "
          f"peer time / ours, median of the rounds: {m:.2f}x (range {min(ratio):.2f}-{max(ratio):.2f}); "
          f"ours {'faster' if m >= 1 else 'slower'} by {m if m >= 1 else 1 / m:.2f}x")
    sys.stdout.flush()


print(f"{count} particles; files {text_path} {binary_path}; load {os.getloadavg()[0]:.2f}")
print("fair: same files and particle count (checked), both sides make new arrays for a frame read on demand "
      "and reuse theirs for the next frame; rounds take turns, first side alternating")
compare("text", "text", "pandas.read_csv", pandas_text, args.rounds_text)
compare("binary", "binary", "numpy.fromfile + copy", numpy_binary, args.rounds_binary)
compare("binary, next frame of a sequence (arrays reused)", "next", "numpy readinto + copy (reused)", Reused(),
        args.rounds_binary)
ours.stdin.close()
ours.wait()
