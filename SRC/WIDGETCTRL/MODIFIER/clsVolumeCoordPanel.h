// The volume coordinate modifier's panel: the kind, and either the radius range (spherical)
// or the three parameters with the button that opens the GLSL text in the text editor.
#pragma once
#include "MODIFIER/clsVolumeCoord.h"

class MultiInputPanel_cls;
class wxWindow;

class VolumeCoordPanel_cls {
public:
    static MultiInputPanel_cls* GetPCNewPanel(VolumeCoordBuffer_cls& copy, wxWindow* parent);
    // Shows the rows of the kind; true (and laid out again) when any row changed.
    static bool HideAndShow(VolumeCoordBuffer_cls& copy);
};
