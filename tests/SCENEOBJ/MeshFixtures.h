// Small closed meshes as OBJ text, and loading them into a mesh store without a file.
#pragma once
#include <cmath>
#include <string>

#include "SCENEOBJ/clsMeshBase2.h"

namespace meshfix {

// The cube [-1, 1]^3 as six quads, counter-clockwise seen from outside (clockwise when asked).
inline std::string CubeObj(bool clockwise = false)
{
    std::string s =
        "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\n"
        "v -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n";
    const char* ccw[6] = {"1 4 3 2", "5 6 7 8", "1 2 6 5", "3 4 8 7", "1 5 8 4", "2 3 7 6"};
    const char* cw[6] = {"2 3 4 1", "8 7 6 5", "5 6 2 1", "7 8 4 3", "4 8 5 1", "6 7 3 2"};
    for (int i = 0; i < 6; ++i) s += std::string("f ") + (clockwise ? cw[i] : ccw[i]) + "\n";
    return s;
}

// A bipyramid over a regular hexagon in z = 0 with apexes (0, 0, 1) and (0, 0, -1): each apex is
// shared by six triangles.
inline std::string BipyramidObj()
{
    std::string s;
    char line[96];
    for (int k = 0; k < 6; ++k) {
        const double a = k * 3.14159265358979 / 3.0;
        std::snprintf(line, sizeof line, "v %.9g %.9g 0\n", std::cos(a), std::sin(a));
        s += line;
    }
    s += "v 0 0 1\nv 0 0 -1\n";
    for (int k = 0; k < 6; ++k) {
        const int e0 = k + 1, e1 = (k + 1) % 6 + 1;
        std::snprintf(line, sizeof line, "f %d %d 7\nf %d %d 8\n", e0, e1, e1, e0);
        s += line;
    }
    return s;
}

// A closed latitude-longitude sphere of radius 1 (poles shared by a fan each).
inline std::string SphereObj(int rings, int segments)
{
    std::string s;
    char line[96];
    s += "v 0 0 1\n";
    for (int r = 1; r < rings; ++r) {
        const double th = 3.14159265358979 * r / rings;
        for (int k = 0; k < segments; ++k) {
            const double ph = 2 * 3.14159265358979 * k / segments;
            std::snprintf(line, sizeof line, "v %.9g %.9g %.9g\n", std::sin(th) * std::cos(ph),
                          std::sin(th) * std::sin(ph), std::cos(th));
            s += line;
        }
    }
    s += "v 0 0 -1\n";
    const int south = 2 + (rings - 1) * segments;
    auto ring = [&](int r, int k) { return 2 + (r - 1) * segments + (k % segments); };
    for (int k = 0; k < segments; ++k) {
        std::snprintf(line, sizeof line, "f 1 %d %d\n", ring(1, k), ring(1, k + 1));
        s += line;
        std::snprintf(line, sizeof line, "f %d %d %d\n", south, ring(rings - 1, k + 1),
                      ring(rings - 1, k));
        s += line;
    }
    for (int r = 1; r + 1 < rings; ++r)
        for (int k = 0; k < segments; ++k) {
            std::snprintf(line, sizeof line, "f %d %d %d %d\n", ring(r, k), ring(r + 1, k),
                          ring(r + 1, k + 1), ring(r, k + 1));
            s += line;
        }
    return s;
}

// Reads the text as if from a file of that name, so that the box and tree are built for it.
inline void Load(MeshBase2_cls& mesh, const std::string& obj, const char* name = "fixture.obj")
{
    mesh.ReadObjText(obj.data(), obj.data() + obj.size(), "", 0, false);
    mesh.mstrPath = name;
}

}  // namespace meshfix
