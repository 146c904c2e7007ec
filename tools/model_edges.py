#!/usr/bin/env python3
"""Lists the include edges between model folders (headers and .cpp), one line per edge with
the including lines, so a circle between folders shows at a glance.
    tools/model_edges.py [source root] [--folders SCENEOBJ SIMDATA MODIFIER] [--sub] [--base]
--sub keeps first-level subfolders apart (SCENEOBJ/DATAVIEWER, SIMDATA/READTHREAD...).
--base puts the scene base files (HV_SCENE_BASE_FILES in cmake/HvLayers.cmake) in a folder
"BASE" of their own, as the layer check sees them. DRAW folders are views code and are left out."""
import os, re, sys, collections

MODEL = ["CORE", "FILEIO", "PARAMETER", "TIME", "PREFERENCE", "SCRIPT", "SCENEOBJ", "SIMDATA",
         "MODIFIER", "FILTER"]
INC = re.compile(r'^\s*#\s*include\s*"([^"]+)"')

BASE = set()

def read_base(root):
    text = open(os.path.join(root, "cmake", "HvLayers.cmake")).read()
    m = re.search(r"set\(HV_SCENE_BASE_FILES([^)]*)\)", text)
    return set(m.group(1).split()) if m else set()

def folder_of(rel, sub):
    if rel in BASE:
        return "BASE"
    parts = rel.split("/")
    if len(parts) < 3 or parts[0] != "SRC" or parts[1] not in MODEL or "DRAW" in parts:
        return None
    if sub and len(parts) > 3:
        return parts[1] + "/" + parts[2]
    return parts[1]

def resolve(root, d, inc):
    for base in (d, "SRC", ""):
        p = os.path.normpath(os.path.join(base, inc))
        if os.path.isfile(os.path.join(root, p)):
            return p
    return None

def main():
    args = sys.argv[1:]
    sub = "--sub" in args
    base = "--base" in args
    args = [a for a in args if a not in ("--sub", "--base")]
    only = None
    if "--folders" in args:
        i = args.index("--folders")
        only = set(args[i + 1:])
        args = args[:i]
    root = args[0] if args else "."
    if base:
        BASE.update(read_base(root))
    edges = collections.defaultdict(list)
    for dp, _, fs in os.walk(os.path.join(root, "SRC")):
        for f in fs:
            if not f.endswith((".h", ".cpp")):
                continue
            rel = os.path.relpath(os.path.join(dp, f), root)
            a = folder_of(rel, sub)
            if a is None:
                continue
            with open(os.path.join(root, rel), errors="replace") as fh:
                for n, line in enumerate(fh, 1):
                    m = INC.match(line)
                    if not m:
                        continue
                    t = resolve(root, os.path.dirname(rel), m.group(1))
                    b = folder_of(t, sub) if t else None
                    if b is None or b == a:
                        continue
                    keep = lambda f: f == "BASE" or f.split("/")[0] in only
                    if only and not (keep(a) and keep(b)):
                        continue
                    edges[(a, b)].append(f"{rel}:{n}: {m.group(1)}")
    for (a, b) in sorted(edges):
        back = " <-> circle" if (b, a) in edges else ""
        print(f"{a} -> {b}  ({len(edges[(a, b)])}){back}")
        for l in edges[(a, b)]:
            print("    " + l)

if __name__ == "__main__":
    main()
