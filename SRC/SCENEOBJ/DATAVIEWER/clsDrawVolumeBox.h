// The slices of one draw pass of a volume box: flat polygons perpendicular to the view that cut
// the volume's cube [-0.5, 0.5]^3 from the farthest to the nearest, each with the number of
// slice positions it stands for. Thin-out schemes merge positions away from the centre (or
// from the near side) into fewer, heavier slices. The texture coordinate of a corner is the
// corner plus 0.5. The polygons are drawn by DRAW/clsVolumeBoxDraw.
#pragma once
#include <vector>

#include "CORE/clsPosition.h"

// A polygon corner while the corners are put in order: its place in the list of crossings and
// its sort key.
class PositionEX_cls : public Position_cls {
public:
    PositionEX_cls(double x, double y, double z, unsigned int index) : Position_cls(x, y, z), mIndex(index) {}
    PositionEX_cls(const PositionEX_cls&) = default;
    PositionEX_cls& operator=(const PositionEX_cls&) = default;

    unsigned int mIndex;
    double mKey = 0.0;
};

bool operator<(const PositionEX_cls& a, const PositionEX_cls& b);

class DrawVolumeBox_cls {
public:
    // Rebuilds the slices for the view frame (target, top and right in the volume's unit
    // cube, already scaled), its target's length, the quality (slice positions across the
    // cube), the box corners in texture coordinates, the ensemble offset and the thin-out
    // scheme (type 0 more at the centre, 1 more near the viewer; levels up to 4; criterion).
    // Returns the slice interval 2 / quality.
    float CalcAllSlices(Direction_cls view, double length, int quality, const double* lower, const double* upper,
                        float offset, int thinType, int thinLevels, float thinCrit);
    // Appends the polygon where the plane through point, perpendicular to the view's target,
    // cuts the box; 1 when it did, 0 when the plane misses the box.
    int CalcSingleSlice(Direction_cls view, const double* point, const double* lower, const double* upper, float weight);
    // The colour factor and the opacity of a slice of weight 1 for the material's alpha: the
    // opacity of alpha / quality * 8, its excess above 1 as a brightening factor.
    static void GetSliceColor(float alpha, int quality, float& factor, float& opacity);
    // The shift of ensemble sample k of `samples` in slice positions: k / S - 0.5 + 0.5 / S,
    // so that the samples' slices lie 1 / S apart around each position.
    static float GetEnsembleOffset(int k, int samples);

    std::vector<std::vector<Position_cls>> mVVCSlice;  // farthest first
    std::vector<float> mVWeight;                        // parallel to the slices: 1 to 4
    int mShaderIndex = -1;                               // program bound for the pass, -1 none
};
