// What the views floor (canvas, panels, pages, DRAW folders) asks of the application. One set
// is connected at a time; clsClassProviderCreate.cpp fills it. Unconnected, every call does
// nothing.
#pragma once
#include "CORE/clsHookSet.h"

#include <wx/string.h>
class ParamGroup_cls;
class Parameter_cls;
class View3D_cls;

struct ViewHooks_cls : HookSet_cls<ViewHooks_cls> {
    // Gives every selected key of the scene a key type and ease factor as one undoable step
    // (the default-key indicator of the play strip and the curve editors).
    void (*mpApplyKeyType)(int type, double ease) = nullptr;

    // The main controller's parameter paths, as the timeline rows name them: scene objects
    // first, then the filter stack under "Scene Filter" (ParamPath_cls wraps them).
    ParamGroup_cls* (*mpGetPCParamGroup)(const wxString& path) = nullptr;
    Parameter_cls* (*mpGetPCParameter)(const wxString& path) = nullptr;
    // Clears every key selection but that of the group named (empty: all).
    void (*mpDeselectKeyFrame)(const wxString& path) = nullptr;
    bool (*mpSelectKeyFrame)(const wxString& path, int index, bool select, bool add, double t) = nullptr;
    bool (*mpChangeKeyTypeByModKey)(const wxString& path, int index, bool ctrl, bool shift, bool alt) = nullptr;
    // Undoable steps over the scene and the filter stack.
    void (*mpMoveSelectedTLKeyCommand)(double dt, double dv) = nullptr;
    void (*mpSetParameterConfCommand)(const wxString& path, const wxString& key, bool value, bool onlySelected) = nullptr;
    void (*mpSetParamGroupConfCommand)(const wxString& path, const wxString& key, bool value) = nullptr;
    // Moves the keys of the scene objects to their time times the factor (the filters' stay).
    void (*mpRescaleParameters)(double factor) = nullptr;
    // The panel layout text of the first main frame (the console shows it).
    wxString (*mpGetStrWindows)() = nullptr;
    // The active 3D view of the first main frame, the one that records renders; null if none.
    View3D_cls* (*mpGetPCActiveView3D)() = nullptr;
};
