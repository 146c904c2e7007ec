// The selector of the default key type (the time control's "DefaultKey="): a bitmap combo box
// with the five types and an indicator button that shows the chosen type and applies it to the
// selected keys. The play strip and the two curve editors derive from it; it keeps no copy of
// the setting.
#pragma once
#include <wx/event.h>

#include "CORE/clsIdRanges.h"

class BitmapPanel_cls;
class VCenter_cls;
class wxBitmapComboBox;
class wxWindow;

enum {
    ID_CMB_DEFAULT_KEY = ID_DEFAULT_KEY_CHOICE_FIRST,
    ID_BTN_DEFAULT_KEY = ID_DEFAULT_KEY_BTN_FIRST,
};

class DefaultKey_cls {
public:
    // Builds the combo and the indicator on the parent; returns the sizer holding the
    // indicator, which the owner adds before the combo.
    VCenter_cls* SetDefaultKey(wxWindow* parent);
    void UpdateDefaultKeyIcon();
    void ProcDefaultKey(wxCommandEvent& event);
    void ProcButtonDefaultKey();

    wxBitmapComboBox* mpCDefaultKeyCombo = nullptr;
    BitmapPanel_cls* mpCDefaultKeyButton = nullptr;
};
