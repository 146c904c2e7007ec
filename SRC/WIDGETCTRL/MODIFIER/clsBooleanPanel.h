// The panel of both booleans: shape and operation, the object picker, the box ranges and the
// radius, each shown for the shapes that use it.
#pragma once
#include "MODIFIER/clsBooleanBase.h"

class MultiInputPanel_cls;
class wxWindow;

class BooleanPanel_cls {
public:
    static MultiInputPanel_cls* GetPCNewPanel(BooleanBufferBase_cls& copy, wxWindow* parent);
    // Box shows the ranges, Sphere the radius and the object, Object the object alone.
    static bool HideAndShow(BooleanBufferBase_cls& copy);
};
