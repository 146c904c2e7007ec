// The input panels of the modifiers' panel copies, one row per kind of the model's table
// (MODIFIER/clsModifierTable), by class name: the modifier and data-process pages build one per
// copy, show its rows by its settings, and hear of every edit through their hook, which writes
// the copy back into its source.
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsHookItem.h"
#include "CORE/clsIdRanges.h"

class Attribute_cls;
class MultiInputPanel_cls;
class SceneObj_cls;
class wxWindow;

enum {
    ID_BTN_MODIFIER_OBJECT = ID_PANEL_HEAD_BTN_FIRST,  // the drop-down that picks a modifier's object
    ID_BTN_VOLUME_COORD_EDIT = ID_MODIFIER_PANEL_BTN_FIRST,  // opens a volume coordinate modifier's text in the editor
};

class ModifierPanel_cls {
public:
    // The kinds with a panel, by class name: one for every row of the modifier kind table.
    static std::vector<wxString> GetVClassNames();
    // A new panel on parent, named after the copy, bound to the copy's items (its rows record
    // no undo pairs of their own); null for a class without one. The caller owns it.
    static MultiInputPanel_cls* GetPCNewPanel(Attribute_cls* buffer, wxWindow* parent);
    // Shows the rows the copy's settings (and its owner's, when given) use on the panel last
    // built for it; true when any row changed.
    static bool HideAndShow(Attribute_cls* buffer, SceneObj_cls* owner = nullptr);
    // Calls the owner's hook after every edit of a row (text, choice or check box), with the
    // copy's name as the event's string.
    static void SetHooks(MultiInputPanel_cls* panel, HookItem_cls* owner, HookFunc_t func, const wxString& name);
    // The drop-down row of an object picker: its button opens a list of objects; the event's
    // text names the modifier.
    static int AddObjectPicker(MultiInputPanel_cls* panel, const wxString& modifierName);
};
