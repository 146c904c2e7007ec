#!/usr/bin/python3
"""Marching cubes against VTK's vtkFlyingEdges3D, interleaved, on the same field.

Ours: build/bench/bench_MarchingCube --peer, a process of its own that this script drives line
by line: it makes a 256^3 16-bit field (a sum of Gaussian blobs), writes the samples, and on
each request extracts the surface at half the full range as the isosurface does (512 blocks,
culled by their minima and maxima, at most WORKERS of them at once), welded or not. VTK: the
same samples in a vtkImageData, vtkFlyingEdges3D at the same level, normals on, threaded by
VTK's SMP backend with as many threads as ours has workers. The two take turns round by round
(who goes first alternates), on the processors this script runs on, so that a busy stretch of
the shared machine falls on both alike. Both make welded, shared-vertex output with a unit
normal per vertex; ours welds each block apart (vertices sorted by x + y + z, neighbours within
1e-7 merged), so an edge on a face between two blocks has a vertex in each and a few edges keep
two (VTK has one per edge). vtkMarchingCubes (one thread)
is timed once after the rounds, for reference. Each thread count starts with an untimed round
of each side (threads, pages and caches of both made ready). Ratios are of medians.

Needs Debian's python3-vtk9; run from the source folder after a build, pinned as wanted:

    taskset -c 2-5 /usr/bin/python3 bench/marching_cubes_peers.py [--rounds 7] [--threads 1,4]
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
parser.add_argument("--warmup", type=int, default=1, help="untimed rounds first, per thread count")
args = parser.parse_args()

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
exe = os.path.join(root, "build", "bench", "bench_MarchingCube")
ours = subprocess.Popen([exe, "--peer"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
field = re.match(r"^field (\S+) (\d+) (\d+) (\d+) uint16 level ([0-9.]+)$", ours.stdout.readline())
path, nx, ny, nz, level = field.group(1), int(field.group(2)), int(field.group(3)), int(field.group(4)), float(field.group(5))

samples = np.fromfile(path, dtype="<u2")
image = vtk.vtkImageData()
image.SetDimensions(nx, ny, nz)
image.GetPointData().SetScalars(numpy_support.numpy_to_vtk(samples, deep=True, array_type=vtk.VTK_UNSIGNED_SHORT))
smp = vtk.vtkSMPTools()


def run_ours(weld, workers):
    ours.stdin.write(f"run {1 if weld else 0} {workers}\n")
    ours.stdin.flush()
    m = re.match(r"^ours ([0-9.]+) (\d+) (\d+)$", ours.stdout.readline())
    return float(m.group(1)), int(m.group(2)), int(m.group(3))


def run_peer(make):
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


cpus = sorted(os.sched_getaffinity(0))
print(f"VTK {vtk.vtkVersion.GetVTKVersion()}, SMP backend {smp.GetBackend()}; processors {cpus}; "
      f"field {nx}x{ny}x{nz} uint16, level {level:.1f}; {args.rounds} rounds, load {os.getloadavg()[0]:.2f}")
print(f"fair: same samples and level, both welded with normals, same processors, {args.warmup} untimed round(s) "
      "first, then rounds taking turns (first side alternating); ours timed in its process around the "
      "extraction, VTK around Update()")
for threads in [int(t) for t in args.threads.split(",")]:
    smp.Initialize(threads)
    for _ in range(args.warmup):
        run_ours(True, threads), run_peer(vtk.vtkFlyingEdges3D), run_ours(False, threads)
    t_ours, t_fe, t_plain = [], [], []
    for r in range(args.rounds):
        sides = [("ours", True), ("fe", None), ("plain", False)]
        if r % 2:
            sides.reverse()
        for name, weld in sides:
            if name == "fe":
                t, n_fe, v_fe = run_peer(vtk.vtkFlyingEdges3D)
                t_fe.append(t)
            elif weld:
                t, n_ours, v_ours = run_ours(True, threads)
                t_ours.append(t)
            else:
                t, n_plain, v_plain = run_ours(False, threads)
                t_plain.append(t)
    m_ours, m_fe, m_plain = statistics.median(t_ours), statistics.median(t_fe), statistics.median(t_plain)
    print(f"{threads} thread(s) (VTK estimates {smp.GetEstimatedNumberOfThreads()}), load {os.getloadavg()[0]:.2f}:")
    print(f"  triangles: ours {n_ours}, vtkFlyingEdges3D {n_fe}; vertices: ours welded {v_ours} (per block), "
          f"vtkFlyingEdges3D {v_fe}; ours unwelded {v_plain} vertices")
    print(f"  ours welded   ms: {' '.join(f'{t * 1e3:.1f}' for t in t_ours)}")
    print(f"  flying edges  ms: {' '.join(f'{t * 1e3:.1f}' for t in t_fe)}")
    print(f"  ours unwelded ms: {' '.join(f'{t * 1e3:.1f}' for t in t_plain)}")
    verdict = "met" if m_ours <= 1.5 * m_fe else "not met"
    print(f"  median: ours welded {m_ours * 1e3:.1f} ms, vtkFlyingEdges3D {m_fe * 1e3:.1f} ms: ours takes "
          f"{m_ours / m_fe:.2f}x its time (goal at most 1.5x: {verdict}); unwelded {m_plain * 1e3:.1f} ms "
          f"({m_plain / m_fe:.2f}x)")
    sys.stdout.flush()

smp.Initialize(1)
t_mc, n_mc, v_mc = run_peer(vtk.vtkMarchingCubes)
print(f"vtkMarchingCubes (one thread, once): {t_mc * 1e3:.1f} ms, {n_mc} triangles, {v_mc} vertices")
ours.stdin.close()
ours.wait()
