// The nested volume's panel: the target with its picker, the nest's size and rim, its shape.
#pragma once
#include "MODIFIER/clsNestedVolume.h"

class MultiInputPanel_cls;
class wxWindow;

class NestedVolumePanel_cls {
public:
    static MultiInputPanel_cls* GetPCNewPanel(NestedVolumeBuffer_cls& copy, wxWindow* parent);
};
