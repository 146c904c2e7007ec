// The input panels of the modifiers' panel copies, chosen by class name: the modifier and
// data-process pages build one per copy, show its rows by its settings, and hear of every edit
// through their hook, which writes the copy back into its source.
#pragma once
#include <wx/string.h>

#include "CORE/clsHookItem.h"

class Attribute_cls;
class MultiInputPanel_cls;
class SceneObj_cls;
class wxWindow;

enum {
    ID_BTN_MODIFIER_OBJECT = 5117,  // the drop-down that picks a modifier's object
    ID_BTN_VOLUME_COORD_EDIT = 5312,  // opens a volume coordinate modifier's text in the editor
};

class ModifierPanel_cls {
public:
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
