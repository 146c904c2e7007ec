// The geometry that every timeline strip and row draws along: the panel's size, the borders
// of the time area, the normalised-time range the time area shows and the working area. With
// it a normalised time becomes a device x and back; nothing is clamped.
#pragma once

class TLPanelGeom_cls {
public:
    TLPanelGeom_cls() = default;

    void SetTLRegion(double min, double max);
    // The device x of n for a time area that begins at offset + the left border.
    int GetDevCoordFromN(double n, int offset) const;
    double GetNFromDevCoord(int x, int offset) const;
    // Whether an item centred at x with the given half-width lies inside the panel.
    bool IsWithinRange(int x, int margin) const;

    int miBorderL = 6;
    int miBorderR = 6;
    int miWidth = 0;
    int miHeight = 0;
    float mfWAMinN = 0;
    float mfWAMaxN = 0;
    float mfWARegionN = 0;
    double mdTLMin = 0;
    double mdTLMax = 1;
};
