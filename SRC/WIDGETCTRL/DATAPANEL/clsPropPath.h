// Shows in an object's input panel whether the file behind a path setting was found: the
// path row turns to the error colour when it was not, to the warning colour when it was found
// only under the preferences' replaced path, and white otherwise.
#pragma once

class MultiInputPanel_cls;

class PropPath_cls {
public:
    static void SetPathColor(MultiInputPanel_cls* panel, int row, bool valid, bool alternative);
};
