// The volume downsizing's panel: the three divisors side by side.
#pragma once
#include "MODIFIER/clsVolumeDownsize.h"

class MultiInputPanel_cls;
class wxWindow;

class VolumeDownsizePanel_cls {
public:
    static MultiInputPanel_cls* GetPCNewPanel(VolumeDownsizeBuffer_cls& copy, wxWindow* parent);
};
