#!/usr/bin/python3
"""Runs the particle reading benchmark and its peers on the same files and prints the ratios.

Ours: build/bench/bench_ParticleRead (a text file of 10 million "x y z type size" lines and
the same particles as 20-byte binary records, each read as a frame is read on demand, and the
binary file also as the next frame of a sequence that takes the arrays of the frame it
releases; it also prints the ID-sort ratio against single-thread std::sort). Peers:
pandas.read_csv (C engine, whitespace separator) on the text file, and numpy.fromfile plus a
copy into position, type and size arrays on the binary file. Each side's best run is compared.
Needs Debian's python3-pandas; run from the source folder:

    /usr/bin/python3 bench/particle_peers.py
"""
import os
import re
import subprocess
import sys
import time

import numpy as np
import pandas as pd

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
exe = os.path.join(root, "build", "bench", "bench_ParticleRead")
data = os.environ.get("HV_PARTICLE_BENCH_DIR", "/tmp/hv-particle-bench")
env = dict(os.environ, HV_PARTICLE_BENCH_DIR=data)

out = subprocess.run([exe], env=env, check=True, capture_output=True, text=True).stdout
print(out)
ours = {m.group(1): float(m.group(2)) for m in re.finditer(r"^best seconds (BM_\w+) ([0-9.]+)$", out, re.M)}


def best(runs, fn):
    times = []
    for _ in range(runs):
        t = time.perf_counter()
        fn()
        times.append(time.perf_counter() - t)
    return min(times)


def pandas_text():
    pd.read_csv(os.path.join(data, "particles.txt"), sep=r"\s+", header=None, engine="c")


record = np.dtype([("xyz", "<f4", 3), ("type", "<i4"), ("size", "<f4")])


def numpy_binary():
    a = np.fromfile(os.path.join(data, "particles.bin"), dtype=record)
    xyz = np.empty((len(a), 3), np.float32)
    kind = np.empty(len(a), np.uint8)
    size = np.empty(len(a), np.float32)
    xyz[:] = a["xyz"]
    kind[:] = a["type"]
    size[:] = a["size"]


t_pandas = best(3, pandas_text)
t_numpy = best(5, numpy_binary)
print(f"best against best (peer time / ours; above 1 ours is faster), load {os.getloadavg()[0]:.2f}")
print(f"text:   ours {ours['BM_ReadText']:.3f} s, pandas.read_csv {t_pandas:.3f} s: "
      f"{t_pandas / ours['BM_ReadText']:.2f}x (goal 2x)")
print(f"binary: ours {ours['BM_ReadBinary']:.3f} s, numpy.fromfile + copy {t_numpy:.3f} s: "
      f"{t_numpy / ours['BM_ReadBinary']:.2f}x (goal 0.9x)")
if "BM_ReadBinaryNextFrame" in ours:
    print(f"binary, next frame of a sequence (arrays reused): ours {ours['BM_ReadBinaryNextFrame']:.3f} s: "
          f"{t_numpy / ours['BM_ReadBinaryNextFrame']:.2f}x numpy.fromfile + copy")
sys.stdout.flush()
