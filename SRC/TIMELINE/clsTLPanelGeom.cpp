/*
 * Converts between normalised time and device x over the panel width less both borders and a
 * caller's offset.
 */
#include "TIMELINE/clsTLPanelGeom.h"

void TLPanelGeom_cls::SetTLRegion(double min, double max)
{
    mdTLMin = min;
    mdTLMax = max;
}

int TLPanelGeom_cls::GetDevCoordFromN(double n, int offset) const
{
    const int span = miWidth - (miBorderL + offset + miBorderR);
    // An empty range maps everything to the start; a value out of int range to the nearer end.
    const double f = mdTLMax != mdTLMin ? (n - mdTLMin) / (mdTLMax - mdTLMin) : 0.0;
    // Width 112, borders 6, offset 0, range 0..1: n 0.5 gives 50 + 6 = 56, and GetNFromDevCoord
    // turns 56 back into 0.5.
    const double x = f * (double)span + (double)offset + (double)miBorderL;
    // NaN fails this test too and maps to the int minimum.
    if (!(x > -2147483648.0)) return -2147483647 - 1;
    if (x >= 2147483647.0) return 2147483647;
    return (int)x;
}

double TLPanelGeom_cls::GetNFromDevCoord(int x, int offset) const
{
    const int span = miWidth - (miBorderL + offset + miBorderR);
    if (span == 0) return mdTLMin;
    return (double)(x - offset - miBorderL) / (double)span * (mdTLMax - mdTLMin) + mdTLMin;
}

bool TLPanelGeom_cls::IsWithinRange(int x, int margin) const
{
    if (x - margin < 1) return false;
    return x + margin < miWidth;
}
