// The trimming's panel: the three ranges, and for a streamline object also the options, the
// shape and the edge width and thinning. A volume's ranges are held in 0..1.
#pragma once
#include "MODIFIER/clsTrimming.h"

class MultiInputPanel_cls;
class wxWindow;

class TrimmingPanel_cls {
public:
    static MultiInputPanel_cls* GetPCNewPanel(TrimmingBuffer_cls& copy, wxWindow* parent);
};
