// What the strips and rows of one timeline or editor share: the displayed range of frames,
// the label mode of its rulers and the drag in progress. While a handle is held, every strip
// and row reads the time and the working area through here and shows the dragged value;
// nothing reaches the time model before the button is released.
#pragma once
#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItem.h"

// What is being dragged.
enum {
    AA_DRAG_NONE = 0,
    AA_DRAG_SLIDER = 1,      // the time slider of a timeline strip
    AA_DRAG_WA_MIN = 2,      // working-area start
    AA_DRAG_WA_MAX = 3,      // working-area end
    AA_DRAG_WA_REGION = 4,   // the working area as a whole
    AA_DRAG_SLIDER_EDITOR = 5,  // an editor strip's own slider: the rest keeps the model's time
};

class AACtrl_cls : public ClassProvider_cls {
public:
    AACtrl_cls() = default;

    double GetTimeNormalized();
    double GetWAMinNormalized();
    double GetWAMaxNormalized();
    // The working area's centre, floored to a frame except while the whole area is dragged.
    double GetWARegionNormalizedQ();
    // Kind 0: the distances from the displayed range's integer centre to its ends; kind 2:
    // the same of the working area. Other kinds change nothing.
    void SetRegion(int kind);
    // Halves (zoomIn) or doubles the displayed range around the current frame; a range that
    // would be one frame wide or less is not taken.
    void ExpandAA(bool zoomIn);
    // The same in the colour-curve editor's 1024 steps, around the given step.
    void ExpandAAForColor(bool zoomIn, int centre);

    int GetAAMin() const;
    int GetAAMax() const;
    int GetTicMode() const;

    ConfItemINT_cls mCAAMin;
    ConfItemINT_cls mCAAMax;
    ConfItemINT_cls mCTicMode;
    double mdDraggingNT = 0;
    int miDragMode = AA_DRAG_NONE;
    int miRegionLow = 0;   // frames from the dragged region's start to its integer centre
    int miRegionHigh = 0;  // frames from that centre to its end

private:
    void Expand(bool zoomIn, int centre, int limit);
    double FramesAsNT(int frames);
};
