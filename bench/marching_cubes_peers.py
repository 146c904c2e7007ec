#!/usr/bin/python3
"""Marching cubes against VTK, interleaved, on the same fields.

Ours: build/bench/bench_MarchingCube --peer, a process of its own that this script drives line
by line: it makes two 16-bit fields at each of 64^3, 128^3 and 256^3, a sparse one (a sum of Gaussian blobs) and a dense
one (the product of three sines of period 32 voxels, cut everywhere), writes the samples, and on
each request extracts the surface at half the full range as the isosurface does (512 blocks,
culled by their minima and maxima, at most WORKERS of them at once), welded or not, into a new
extractor: new output arrays every round, as VTK's filters make a new output every run.

The peers are what a user would pick: VTK's vtkFlyingEdges3D (threaded by VTK's SMP backend
with as many threads as ours has workers) and vtkMarchingCubes (one thread), each a new filter
every round, at the same level, normals on, gradients and scalars off. Ours treats the volume as
periodic across its upper faces (the last layer of cubes takes its upper corners from the first
layer); VTK is given the same samples with that layer wrapped on (257^3), so that both contour
the same cubes. Both make welded, shared-vertex output with a unit normal per vertex; ours welds
each block apart (vertices sorted by x + y + z, neighbours within 1e-7 merged), so an edge on a
face between two blocks has a vertex in each and a few edges keep two (VTK has one per edge).

Every round times each side once (ours welded, ours unwelded, flying edges, marching cubes), the
order rotating from round to round, so that a busy stretch of the shared machine falls on all
alike; each field and thread count starts with an untimed round of each. The figures are the
medians of the rounds' ratios (ours over the peer's) with their range, never best against best.
VTK's filters are timed around Update(); ours in its process around the extraction. Each side
starts after a rest (--gap, 0.2 s): VTK's TBB workers spin for a while after a parallel run, and
the side after them lost processors to them (ours then took twice its time on four threads).

Needs Debian's python3-vtk9; run from the source folder after a build, pinned as wanted:

    taskset -c 2-5 /usr/bin/python3 bench/marching_cubes_peers.py [--rounds 7] [--threads 1,4] [--sizes 64,128,256]
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import time

import numpy as np
import vtk
from vtkmodules.util import numpy_support

parser = argparse.ArgumentParser()
parser.add_argument("--rounds", type=int, default=7)
parser.add_argument("--threads", default="1,4")
parser.add_argument("--fields", default="blobs,sines")
parser.add_argument("--sizes", default="64,128,256", help="edge lengths of the cubic fields (64, 128, 256)")
parser.add_argument("--small-rounds", type=int, default=21, help="rounds for the fields below 256^3")
parser.add_argument("--warmup", type=int, default=1, help="untimed rounds first, per field and thread count")
parser.add_argument("--exe", default=None, help="our bench program (default build/bench/bench_MarchingCube)")
parser.add_argument("--gap", type=float, default=0.2, help="seconds of rest before each timed side")
args = parser.parse_args()

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
exe = args.exe or os.path.join(root, "build", "bench", "bench_MarchingCube")
ours = subprocess.Popen([exe, "--peer"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
fields = {}
for line in iter(ours.stdout.readline, "ready\n"):
    m = re.match(r"^field (\S+) (\S+) (\d+) (\d+) (\d+) uint16 level ([0-9.]+)$", line)
    name, path, nx, ny, nz, level = m.group(1), m.group(2), int(m.group(3)), int(m.group(4)), int(m.group(5)), \
        float(m.group(6))
    samples = np.fromfile(path, dtype="<u2").reshape(nz, ny, nx)
    wrapped = np.pad(samples, ((0, 1), (0, 1), (0, 1)), mode="wrap")
    image = vtk.vtkImageData()
    image.SetDimensions(nx + 1, ny + 1, nz + 1)
    image.GetPointData().SetScalars(
        numpy_support.numpy_to_vtk(wrapped.ravel(), deep=True, array_type=vtk.VTK_UNSIGNED_SHORT))
    fields[name] = (image, level, nx)
sizes = [int(n) for n in args.sizes.split(",")]
smp = vtk.vtkSMPTools()


def run_ours(field, weld, workers):
    ours.stdin.write(f"run {field} {1 if weld else 0} {workers}\n")
    ours.stdin.flush()
    m = re.match(r"^ours ([0-9.]+) (\d+) (\d+)$", ours.stdout.readline())
    return float(m.group(1)), int(m.group(2)), int(m.group(3))


def run_peer(make, field):
    image, level, _ = fields[field]
    f = make()
    f.SetInputData(image)
    f.SetValue(0, level)
    f.ComputeNormalsOn()
    f.ComputeScalarsOff()
    if hasattr(f, "ComputeGradientsOff"):
        f.ComputeGradientsOff()
    t = time.perf_counter()
    f.Update()
    t = time.perf_counter() - t
    out = f.GetOutput()
    return t, out.GetNumberOfPolys(), out.GetNumberOfPoints()


def ms(ts):
    return " ".join(f"{t * 1e3:.1f}" for t in ts)


def summary(label, mine, theirs):
    ratio = [a / b for a, b in zip(mine, theirs)]
    m = statistics.median(ratio)
    return (f"{label}: ours {statistics.median(mine) * 1e3:.1f} ms, peer {statistics.median(theirs) * 1e3:.1f} ms; "
            f"ours takes {m:.2f}x its time (median of the rounds' ratios, range {min(ratio):.2f}-{max(ratio):.2f})")


cpus = sorted(os.sched_getaffinity(0))
print(f"VTK {vtk.vtkVersion.GetVTKVersion()}, SMP backend {smp.GetBackend()}; processors {cpus}; fields "
      f"{args.fields} at {args.sizes} cubed, uint16 at half the range; {args.rounds} rounds at 256^3, "
      f"{args.small_rounds} below; load {os.getloadavg()[0]:.2f}")
print("fair: same samples (VTK's with the periodic layer wrapped on) and level, welded output with normals, a new "
      "output every round on every side, same processors, rounds rotating the order of the sides")
for field in [f + str(n) for n in sizes for f in args.fields.split(",")]:
    rounds = args.rounds if fields[field][2] >= 256 else args.small_rounds
    for threads in [int(t) for t in args.threads.split(",")]:
        smp.Initialize(threads)
        sides = {
            "ours welded": lambda: run_ours(field, True, threads),
            "ours unwelded": lambda: run_ours(field, False, threads),
            "vtkFlyingEdges3D": lambda: run_peer(vtk.vtkFlyingEdges3D, field),
            "vtkMarchingCubes": lambda: run_peer(vtk.vtkMarchingCubes, field),
        }
        names = list(sides)
        for _ in range(args.warmup):
            for name in names:
                sides[name]()
        times = {name: [] for name in names}
        counts = {}
        for r in range(rounds):
            order = names[r % len(names):] + names[:r % len(names)]
            for name in order:
                # VTK's TBB workers spin for a while after a parallel run and took processors
                # from the side that came next; a rest lets them sleep first.
                time.sleep(args.gap)
                t, tri, vert = sides[name]()
                times[name].append(t)
                counts[name] = (tri, vert)
        print(f"{field}, {threads} thread(s) (VTK estimates {smp.GetEstimatedNumberOfThreads()}; vtkMarchingCubes runs "
              f"on one), load {os.getloadavg()[0]:.2f}:")
        for name in names:
            print(f"  {name:17s} ms: {ms(times[name])}  ({counts[name][0]} triangles, {counts[name][1]} vertices)")
        for peer in ("vtkFlyingEdges3D", "vtkMarchingCubes"):
            print("  " + summary(f"ours welded against {peer}", times["ours welded"], times[peer]))
            print("  " + summary(f"ours unwelded against {peer}", times["ours unwelded"], times[peer]))
        sys.stdout.flush()

ours.stdin.close()
ours.wait()
