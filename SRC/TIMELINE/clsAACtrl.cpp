/*
 * Holds the displayed frame range and ruler mode as config items, read back clamped to int. It
 * answers the normalized time and working-area positions, returning mdDraggingNT for whichever
 * value miDragMode names. SetRegion stores a range's end offsets from its centre, which are used
 * while the whole area is dragged. Expand rescales the displayed range around a frame and writes
 * it to the items.
 */
#include "TIMELINE/clsAACtrl.h"

#include <algorithm>
#include <climits>

#include "TIME/clsTimeCtrl.h"

namespace {
int ClampInt(long long v)
{
    return (int)std::clamp<long long>(v, INT_MIN, INT_MAX);
}

// The integer centre of a range, the sum taken in 64 bits.
int Centre(int a, int b)
{
    return (int)(((long long)a + (long long)b) / 2);
}
}  // namespace

int AACtrl_cls::GetAAMin() const
{
    return ClampInt(mCAAMin.GetBodyINT());
}

int AACtrl_cls::GetAAMax() const
{
    return ClampInt(mCAAMax.GetBodyINT());
}

int AACtrl_cls::GetTicMode() const
{
    return ClampInt(mCTicMode.GetBodyINT());
}

// The fraction of the scene length: 30 frames of 300 give 0.1. It returns 0 when there is no time
// control or the frame max is 0, instead of dividing by zero.
double AACtrl_cls::FramesAsNT(int frames)
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const int fm = time ? time->GetFrameMax() : 0;
    return fm == 0 ? 0.0 : (double)frames / (double)fm;
}

double AACtrl_cls::GetTimeNormalized()
{
    if (miDragMode == AA_DRAG_SLIDER) return mdDraggingNT;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    return time ? time->GetCurrentNT(false) : 0.0;
}

double AACtrl_cls::GetWAMinNormalized()
{
    if (miDragMode == AA_DRAG_WA_MIN) return mdDraggingNT;
    // While the whole area is dragged, mdDraggingNT holds its centre, and each end follows at the
    // offset SetRegion stored.
    if (miDragMode == AA_DRAG_WA_REGION) return mdDraggingNT - FramesAsNT(miRegionLow);
    TimeCtrl_cls* time = GetPCTimeCtrl();
    return time ? time->GetNormalizedWAMin() : 0.0;
}

double AACtrl_cls::GetWAMaxNormalized()
{
    if (miDragMode == AA_DRAG_WA_MAX) return mdDraggingNT;
    if (miDragMode == AA_DRAG_WA_REGION) return mdDraggingNT + FramesAsNT(miRegionHigh);
    TimeCtrl_cls* time = GetPCTimeCtrl();
    return time ? time->GetNormalizedWAMax() : 0.0;
}

double AACtrl_cls::GetWARegionNormalizedQ()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time) return 0.0;
    if (miDragMode == AA_DRAG_WA_REGION) return mdDraggingNT;
    double centre;
    // A dragged end moves the centre with it: the midpoint of the dragged value and the model's
    // other end.
    if (miDragMode == AA_DRAG_WA_MIN)
        centre = (mdDraggingNT + time->GetNormalizedWAMax()) * 0.5;
    else if (miDragMode == AA_DRAG_WA_MAX)
        centre = (mdDraggingNT + time->GetNormalizedWAMin()) * 0.5;
    else
        centre = time->GetNormalizedWARegion();
    return time->GetQuantized(centre, 1);
}

void AACtrl_cls::SetRegion(int kind)
{
    int lo, hi;
    if (kind == 0) {
        lo = GetAAMin();
        hi = GetAAMax();
    } else if (kind == 2) {
        TimeCtrl_cls* time = GetPCTimeCtrl();
        if (!time) return;
        lo = ClampInt(time->mCWAMin.GetBodyINT());
        hi = ClampInt(time->mCWAMax.GetBodyINT());
    } else {
        return;
    }
    // Example: lo 10 and hi 21 give centre 15, miRegionLow 5 and miRegionHigh 6; the odd frame
    // goes to the high side.
    const int c = Centre(lo, hi);
    miRegionLow = ClampInt((long long)c - lo);
    miRegionHigh = ClampInt((long long)hi - c);
}

void AACtrl_cls::Expand(bool zoomIn, int cur, int limit)
{
    const long long a = (long long)cur - GetAAMin();
    const long long b = (long long)GetAAMax() - cur;
    // Example: cur 50 in the range 40 to 70 zooms in to 45 to 60, and zooms out to 30 to 90 before
    // the clamps.
    long long lo = zoomIn ? cur - a / 2 : cur - 2 * a;
    long long hi = zoomIn ? cur + b / 2 : cur + 2 * b;
    // The clamps keep lo within 0 and cur, and hi within cur and limit, so cur stays inside even
    // when it lay outside the old range.
    lo = std::min<long long>(std::max<long long>(lo, 0), cur);
    hi = std::max<long long>(std::min<long long>(hi, limit), cur);
    // A range of one frame or less is not taken: zooming in ends two frames wide.
    if (hi <= lo + 1) return;
    mCAAMin.SetBodyFromData(lo);
    mCAAMax.SetBodyFromData(hi);
}

void AACtrl_cls::ExpandAA(bool zoomIn)
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time) return;
    Expand(zoomIn, time->GetFrameCurrent(), time->GetFrameMax());
}

void AACtrl_cls::ExpandAAForColor(bool zoomIn, int centre)
{
    Expand(zoomIn, centre, 1024);
}
