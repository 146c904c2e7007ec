// The world's input panels on the property window's object page: "Fog" (its rows shown by
// the fog type) and "Render".
#pragma once
#include "CORE/clsIdRanges.h"

class MNumPainBase_cls;
class MultiInputPanel_cls;
class World_cls;
class wxWindow;

enum {
    ID_BTN_FOG_COLOR = ID_FOG_COLOR_BTN_FIRST,
    ID_BTN_FOG_OBJ_COLOR,
};

class WorldPanel_cls {
public:
    // The caller owns the panels. The world keeps the row indices of the last "Fog" panel.
    static MultiInputPanel_cls* GetPCNewPanelFog(World_cls& world, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelRender(World_cls& world, wxWindow* parent);
    // Shows the distance, colour and option lines while there is fog, the start/end line for
    // linear fog only; true when any line changed.
    static bool HideAndShowFog(World_cls& world, MultiInputPanel_cls* panel);
    static bool HideAndShow(World_cls& world, MultiInputPanel_cls* panel) { return HideAndShowFog(world, panel); }
    // The two colour buttons of the pane's "Fog" panel take the colours of their items.
    static void UpdateButtonColor(World_cls& world, MNumPainBase_cls* pane);
};
