// The array copy's panel: target and coordinates, the three ranges as whole numbers and the
// three step vectors.
#pragma once
#include "MODIFIER/clsArrayCopy.h"

class MultiInputPanel_cls;
class wxWindow;

class ArrayCopyPanel_cls {
public:
    static MultiInputPanel_cls* GetPCNewPanel(ArrayCopyBuffer_cls& copy, wxWindow* parent);
};
