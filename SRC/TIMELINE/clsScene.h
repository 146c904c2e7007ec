// The scene dialog "Scene Configure": the scene length in frames, the working area, and whether
// the keys keep their frame numbers when the length changes. A service that keeps only the last
// dialog position; every change is one undo step "SceneConfigure".
#pragma once
#include <wx/gdicmn.h>

class Scene_cls {
public:
    Scene_cls();
    // Shows the modal dialog and applies it on OK.
    void OpenWindow();
    // What OK applies: a length below 1 becomes 1, a negative start 0, an end of -1 the end of
    // the scene; the end lies within the start and the length, the start within the length.
    // remap 1 ("do not remap") moves every key of the scene objects so that it keeps its frame
    // number (lengthBefore / new length); the filters' keys stay.
    static void Apply(int length, int start, int end, int remap, int lengthBefore);

    wxPoint mPos = wxDefaultPosition;
};
