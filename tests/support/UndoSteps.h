// The undo steps a history has applied, as a user counts them: a block counts once.
#pragma once
#include "TIME/clsUndoManager.h"

namespace hvtest {

inline int UndoSteps(const UndoManager_cls& undo)
{
    int steps = 0, depth = 0;
    for (int i = 0; i < undo.mCurrent && i < (int)undo.mVstrDo.size(); ++i) {
        const wxString& d = undo.mVstrDo[(size_t)i];
        if (d.StartsWith("OpenBlock")) {
            if (depth++ == 0) ++steps;
        } else if (d.StartsWith("CloseBlock")) {
            --depth;
        } else if (depth == 0) {
            ++steps;
        }
    }
    return steps;
}

}  // namespace hvtest
