// The streamline data processes' panels: filtering (type and list), alpha by criterion (type
// and criterion) and transform (offset, rotation with its axis order, scale).
#pragma once
#include "MODIFIER/clsStreamFiltering.h"
#include "MODIFIER/clsStreamSetAlpha.h"
#include "MODIFIER/clsStreamTransform.h"

class MultiInputPanel_cls;
class wxWindow;

class StreamProcessPanel_cls {
public:
    static MultiInputPanel_cls* GetPCNewPanel(StreamFilteringBuffer_cls& copy, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanel(StreamSetAlphaBuffer_cls& copy, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanel(StreamTransformBuffer_cls& copy, wxWindow* parent);
};
