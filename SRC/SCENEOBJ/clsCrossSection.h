// What the cross-section drawings of primitives and meshes share: the texture matrix that
// takes a surface point, through world space, into a volume's texture cube, and the colour
// that the material's alpha gives the section.
#pragma once

class CrossSection_cls {
public:
    // The texture matrix (column-major) for a shape of the primitive type (1 box, 2 sphere,
    // 3 plane, 4 cone, 5 cylinder; meshes pass 1) with model matrix shape and a volume with
    // model matrix volume: 0.5 * (volume^-1 * shape * t + 1); the plane turns its texture
    // coordinates (u, v) into (2u - 1, 2v - 1, 0) first; any other type reads the volume as
    // its own unit cube. False, with out untouched, when the volume's matrix has no inverse.
    static bool GetTexMatrix(int type, const double* shape, const double* volume, double* out);
    // (1, 1, 1, alpha) for an alpha up to 1; above it (alpha, alpha, alpha, 1).
    static void GetColor(float alpha, float* rgba);
};
