/*
 * Builds the slice polygons of one volume-box pass. CalcAllSlices steps through the slice indices
 * that the view length and quality allow. It may thin them out, which skips indices and raises the
 * weight of the slice that covers them. For each slice it places a point along the negated target
 * and asks CalcSingleSlice for the cut. CalcSingleSlice intersects that plane with the box edges
 * and sorts the crossings around their leftmost one, giving a fan-ordered polygon. The last two
 * helpers give the slice colour and the ensemble offset.
 */
#include "SCENEOBJ/DATAVIEWER/clsDrawVolumeBox.h"

#include <algorithm>
#include <cmath>

// std::sort orders the polygon corners by this key.
bool operator<(const PositionEX_cls& a, const PositionEX_cls& b)
{
    return a.mKey < b.mKey;
}

namespace {

double Dot3(const double* a, const double* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// One thin-out level: a slice outside the level's band moves one index on and weighs one more.
void ThinStep(bool outside, int& s, float& w)
{
    if (!outside) return;
    s++;
    w += 1.0f;
}

}  // namespace

float DrawVolumeBox_cls::CalcAllSlices(Direction_cls view, double length, int quality, const double* lower,
                                       const double* upper, float offset, int thinType, int thinLevels, float thinCrit)
{
    mVVCSlice.clear();
    mVWeight.clear();
    // For example, quality 64 gives an interval of 0.03125.
    const double interval = 2.0 / quality;
    // For example, quality 100 and length 1 give iMax = (int)52.2 = 52 and iMin = -52.
    const int iMax = (int)(quality * 0.87 * length * 0.6);
    const int iMin = (int)((-quality) * 0.87 * length * 0.6);
    // Without a view length or a slice count no plane is defined.
    if (iMin > iMax || quality <= 0 || !(length > 0.0)) return (float)interval;
    const int levels = std::min(thinLevels, 4);
    const double* t = view.mTarget;
    bool found = false;
    int first = 0;
    for (int i = iMin; i <= iMax;) {
        int s = i;
        float w = 1.0f;
        // Level k of K runs for K > k; it tests the index as moved by the levels before it.
        if (levels >= 2 && (thinType == 0 || (thinType == 1 && found))) {
            for (int k = 1; k < levels; k++) {
                const float cur = (float)s;
                const float band = (float)k * thinCrit;
                // Worked example for type 0 with crit 0.5, range -52..52 and levels 3. Index -40
                // lies outside the level-1 band of ±26, so it moves to -39 with weight 2. At level
                // 2 the band is ±52 and nothing changes. One slice of weight 2 is drawn at -39,
                // and the walk resumes at -38.
                const bool outside = thinType == 0 ? (band * (float)iMin > cur || cur > band * (float)iMax)
                                                   : (band * (float)iMin - (float)first > cur);
                ThinStep(outside, s, w);
            }
        }
        const float tau = (float)s + w * offset;
        // The plane point is -target * interval * tau / length².
        const double point[3] = {-t[0] * (interval / length) * tau / length, -t[1] * (interval / length) * tau / length,
                                 -t[2] * (interval / length) * tau / length};
        if (CalcSingleSlice(view, point, lower, upper, w) && !found) {
            found = true;
            first = s;
        }
        // The walk resumes after the index the slice moved to, so the indices it skipped are never
        // drawn on their own.
        i = s + 1;
    }
    return (float)interval;
}

int DrawVolumeBox_cls::CalcSingleSlice(Direction_cls view, const double* p, const double* lower, const double* upper,
                                       float weight)
{
    // The box limits are shifted by -0.5 into the cube around the origin.
    const double lo[3] = {lower[0] - 0.5, lower[1] - 0.5, lower[2] - 0.5};
    const double hi[3] = {upper[0] - 0.5, upper[1] - 0.5, upper[2] - 0.5};
    const double* t = view.mTarget;
    std::vector<Position_cls> points;
    // Edges parallel to axis a at the fixed coordinates (eb, ec) of axes b and c.
    auto edge = [&](int a, int b, int c, double eb, double ec) {
        // Solves the plane equation target · (q - p) = 0 for coordinate a on this edge.
        const float cross = (float)(p[a] + (t[b] * (p[b] - eb) + t[c] * (p[c] - ec)) / t[a]);
        // Crossings that fall outside the open edge, including its end points, are dropped.
        if (!(lo[a] < cross && cross < hi[a])) return;
        double q[3];
        q[a] = cross;
        q[b] = eb;
        q[c] = ec;
        points.emplace_back(q[0], q[1], q[2]);
    };
    // An axis with a zero target component is skipped, since its edges would divide by zero.
    if (t[2] != 0) {
        edge(2, 0, 1, lo[0], lo[1]);
        edge(2, 0, 1, hi[0], lo[1]);
        edge(2, 0, 1, hi[0], hi[1]);
        edge(2, 0, 1, lo[0], hi[1]);
    }
    if (t[0] != 0) {
        edge(0, 1, 2, lo[1], lo[2]);
        edge(0, 1, 2, hi[1], lo[2]);
        edge(0, 1, 2, hi[1], hi[2]);
        edge(0, 1, 2, lo[1], hi[2]);
    }
    if (t[1] != 0) {
        edge(1, 0, 2, lo[0], lo[2]);
        edge(1, 0, 2, lo[0], hi[2]);
        edge(1, 0, 2, hi[0], hi[2]);
        edge(1, 0, 2, hi[0], lo[2]);
    }
    if (points.empty()) return 0;

    std::vector<PositionEX_cls> corners;
    corners.reserve(points.size());
    for (size_t j = 0; j < points.size(); j++) {
        const double q[3] = {points[j].x, points[j].y, points[j].z};
        // Each crossing is projected onto the view's right and top axes for a 2-D ordering.
        corners.emplace_back((float)Dot3(view.mRight, q), (float)Dot3(view.mTop, q), 0.0, (unsigned int)j);
    }
    size_t pivot = 0;
    // The leftmost crossing becomes the pivot, so every other corner has an x of at least 0
    // relative to it.
    for (size_t j = 1; j < corners.size(); j++)
        if (corners[j].x < corners[pivot].x) pivot = j;
    const float pu = (float)corners[pivot].x, pv = (float)corners[pivot].y;
    for (size_t j = 0; j < corners.size(); j++) {
        if (j == pivot) continue;
        corners[j].x = (float)((float)corners[j].x - pu);
        corners[j].y = (float)((float)corners[j].y - pv);
    }
    corners[pivot].x = corners[pivot].y = 0.0;
    corners[pivot].mKey = -9.99e9;
    for (size_t j = 0; j < corners.size(); j++) {
        if (j == pivot) continue;
        PositionEX_cls& c = corners[j];
        if (c.x != 0) {
            // For x > 0 the slope grows with the angle around the pivot, so sorting by it gives a
            // fan order.
            c.mKey = (float)c.y / (float)c.x;
        } else if (c.y < 0) {
            // Straight below the pivot: this corner comes first and the pivot last.
            c.mKey = -9.99e9;
            corners[pivot].mKey = 9.99e9;
        } else {
            c.mKey = 9.9e9;
        }
    }
    std::sort(corners.begin(), corners.end());
    std::vector<Position_cls> polygon;
    polygon.reserve(corners.size());
    // mIndex maps each sorted corner back to its 3-D crossing.
    for (const PositionEX_cls& c : corners) polygon.push_back(points[c.mIndex]);
    mVVCSlice.push_back(std::move(polygon));
    mVWeight.push_back(weight);
    return 1;
}

void DrawVolumeBox_cls::GetSliceColor(float alpha, int quality, float& factor, float& opacity)
{
    // For example, alpha 4 at quality 64 gives a = 0.5, so factor 1 and opacity 0.5; alpha 16
    // gives a = 2, so factor 2 and opacity 1.
    const float a = alpha / (float)quality * 8.0f;
    if (a > 1.0f) {
        factor = a;
        opacity = 1.0f;
    } else {
        factor = 1.0f;
        opacity = a;
    }
}

float DrawVolumeBox_cls::GetEnsembleOffset(int k, int samples)
{
    // A sample count below 1 counts as 1. With 4 samples, k = 0 gives -0.375 and k = 3 gives
    // 0.375.
    const float s = (float)(samples < 1 ? 1 : samples);
    return (float)k / s - 0.5f + 0.5f / s;
}
