// The tracking modifier's panel: target picker, aimed axis and up hint, the particle row (shown
// for particle targets only), influence and roll.
#pragma once
#include "MODIFIER/clsTracking.h"

class MultiInputPanel_cls;
class wxWindow;

class TrackingPanel_cls {
public:
    static MultiInputPanel_cls* GetPCNewPanel(TrackingBuffer_cls& copy, wxWindow* parent);
    static bool HideAndShow(TrackingBuffer_cls& copy);
};
