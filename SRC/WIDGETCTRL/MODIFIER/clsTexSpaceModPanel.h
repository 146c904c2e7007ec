// The texture-space modifier's panel: the proportions switch and translate, rotate and scale.
#pragma once
#include "MODIFIER/clsTexSpaceMod.h"

class MultiInputPanel_cls;
class wxWindow;

class TexSpaceModPanel_cls {
public:
    static MultiInputPanel_cls* GetPCNewPanel(TexSpaceModBuffer_cls& copy, wxWindow* parent);
};
