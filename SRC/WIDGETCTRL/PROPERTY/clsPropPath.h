// Shows on a file-path input row whether the file behind it was found: white, the "Warning"
// colour when found only under the preferences' path replacement, the "Error" colour when not.
#pragma once

class MultiInputPanel_cls;

class PropPath_cls {
public:
    static void SetPathColor(MultiInputPanel_cls* panel, int row, bool valid, bool alternative);
};
