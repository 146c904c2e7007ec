// The volume mask's panel: the mask type and the box's three ranges.
#pragma once
#include "MODIFIER/clsVolumeMask.h"

class MultiInputPanel_cls;
class wxWindow;

class VolumeMaskPanel_cls {
public:
    static MultiInputPanel_cls* GetPCNewPanel(VolumeMaskBuffer_cls& copy, wxWindow* parent);
};
