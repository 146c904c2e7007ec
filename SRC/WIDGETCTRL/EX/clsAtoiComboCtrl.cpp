#include "WIDGETCTRL/EX/clsAtoiComboCtrl.h"

AtoiComboCtrl_cls::AtoiComboCtrl_cls(wxWindow* parent, int id, wxString value, unsigned int count,
                                     wxString* choices, unsigned int style, wxSize size)
    : wxComboBox(parent, id, value, wxDefaultPosition, size, (int)count, choices, wxCB_READONLY | wxCB_DROPDOWN)
{
    (void)style;
    for (unsigned int i = 0; i < count && choices; ++i) mVstrChoice.push_back(choices[i]);
    mChoiceNum = (unsigned int)mVstrChoice.size();
    // A read-only box can only show a text of its list: a value outside the choices (the
    // "dummy" of an index out of range) is listed too, but is no choice and reads as -1.
    if (!value.empty() && FindString(value, true) == wxNOT_FOUND) {
        Append(value);
        SetValue(value);
    }
    SetMinSize(wxSize(120, -1));
}

AtoiComboCtrl_cls::~AtoiComboCtrl_cls() = default;

int AtoiComboCtrl_cls::GetValueInt()
{
    wxString text = GetValue();
    for (unsigned int i = 0; i < mChoiceNum; ++i)
        if (mVstrChoice[i] == text) return (int)i;
    return -1;
}

void AtoiComboCtrl_cls::SetValueInt(int index)
{
    unsigned int i = (unsigned int)index;
    if (i >= mChoiceNum) return;
    if (GetValue() != mVstrChoice[i]) SetValue(mVstrChoice[i]);
}
