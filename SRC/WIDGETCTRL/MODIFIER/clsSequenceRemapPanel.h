// The sequence remap's panel: the two switches and the remap value.
#pragma once
#include "MODIFIER/clsSequenceRemap.h"

class MultiInputPanel_cls;
class wxWindow;

class SequenceRemapPanel_cls {
public:
    static MultiInputPanel_cls* GetPCNewPanel(SequenceRemapBuffer_cls& copy, wxWindow* parent);
};
