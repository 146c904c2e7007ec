#!/usr/bin/python3
"""Runs the marching-cubes benchmark and VTK's two contour filters on the same field and prints
triangle counts and time ratios.

Ours: build/bench/bench_MarchingCube (a 256^3 16-bit field, a sum of Gaussian blobs, contoured
at half the full range by the isosurface's extraction: 512 blocks on at most 12 workers). It
writes the field as raw samples; the peers read those samples into a vtkImageData and contour
them at the same level: vtkFlyingEdges3D (threaded through vtkSMPTools, as many threads as its
backend takes) and vtkMarchingCubes (one thread). Both peers compute normals, as ours does.
Each side's best run is compared. Needs Debian's python3-vtk9 (and python3-numpy, which it
brings); run from the source folder after a build:

    /usr/bin/python3 bench/marching_cubes_peers.py
"""
import os
import re
import subprocess
import sys
import time

import numpy as np
import vtk
from vtkmodules.util import numpy_support

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
exe = os.path.join(root, "build", "bench", "bench_MarchingCube")

out = subprocess.run([exe], check=True, capture_output=True, text=True).stdout
print(out)
field = re.search(r"^field (\S+) (\d+) (\d+) (\d+) uint16 level ([0-9.]+)$", out, re.M)
path, nx, ny, nz, level = field.group(1), int(field.group(2)), int(field.group(3)), int(field.group(4)), float(field.group(5))
ours_triangles = int(re.search(r"^triangles (\d+)$", out, re.M).group(1))
ours = {m.group(1): float(m.group(2)) for m in re.finditer(r"^best seconds (BM_\w+) ([0-9.]+)$", out, re.M)}

samples = np.fromfile(path, dtype="<u2")
image = vtk.vtkImageData()
image.SetDimensions(nx, ny, nz)
image.GetPointData().SetScalars(numpy_support.numpy_to_vtk(samples, deep=True, array_type=vtk.VTK_UNSIGNED_SHORT))


def best(runs, make):
    times, triangles = [], 0
    for _ in range(runs):
        f = make()
        f.SetInputData(image)
        f.SetValue(0, level)
        f.ComputeNormalsOn()
        f.ComputeScalarsOff()
        t = time.perf_counter()
        f.Update()
        times.append(time.perf_counter() - t)
        triangles = f.GetOutput().GetNumberOfPolys()
    return min(times), triangles


smp = vtk.vtkSMPTools()
t_fe, n_fe = best(7, vtk.vtkFlyingEdges3D)
t_mc, n_mc = best(5, vtk.vtkMarchingCubes)
t_ours = ours["BM_MarchingCubes"]


def ratio(peer):
    return f"ours faster by {peer / t_ours:.2f}x" if peer >= t_ours else f"ours slower by {t_ours / peer:.2f}x"


print(f"VTK {vtk.vtkVersion.GetVTKVersion()}, SMP backend {smp.GetBackend()} "
      f"({smp.GetEstimatedNumberOfThreads()} threads), load {os.getloadavg()[0]:.2f}")
print(f"triangles: ours {ours_triangles}, vtkFlyingEdges3D {n_fe}, vtkMarchingCubes {n_mc}")
print(f"vtkFlyingEdges3D: ours {t_ours * 1e3:.1f} ms, peer {t_fe * 1e3:.1f} ms: {ratio(t_fe)} "
      f"(goal: within 1.5x, i.e. peer / ours at least 0.67; now {t_fe / t_ours:.2f})")
print(f"vtkMarchingCubes: ours {t_ours * 1e3:.1f} ms, peer {t_mc * 1e3:.1f} ms: {ratio(t_mc)} (goal: faster)")
sys.stdout.flush()
