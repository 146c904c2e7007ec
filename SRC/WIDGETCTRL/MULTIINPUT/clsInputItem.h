// One row of a generated input panel: a line that gathers the following rows, a row bound to a
// configuration item, a push button or a bitmap panel. An item row shows its item in the
// control that suits the item's type and turns every edit into a change of the item plus an
// undoable command pair that is already applied.
#pragma once
#include <wx/colour.h>
#include <wx/string.h>

#include <vector>

class ConfItem_cls;
class wxBoxSizer;
class wxStaticText;
class wxWindow;

enum {
    INPUTITEM_LINE = 0,
    INPUTITEM_CONFITEM = 1,
    INPUTITEM_BUTTON = 2,
    INPUTITEM_BITMAP = 3,
};

class InputItem_cls {
public:
    InputItem_cls(int type, wxString label, bool enable, bool noUndo, int proportion);

    void CombineChoiceList(std::vector<wxString> choices) { mVstrChoice = choices; }
    void ConnectSizer(wxBoxSizer* sizer) { mpCSizer = sizer; }
    void ConnectConfItem(wxBoxSizer* sizer, wxWindow* panel);
    void ConnectButton(wxBoxSizer* sizer, wxWindow* panel);
    void ConnectBitmapPanel(wxBoxSizer* sizer, wxWindow* panel);

    // Writes the controls' values into the item; records the undo pair unless told not to.
    void OnChanged(bool noPair);
    void UpdateDisplay();

    bool Show(bool show);
    bool Hide() { return Show(false); }
    void Enable(bool enable);
    void UpdateLabel();
    void RecombineConfItem(ConfItem_cls& item, wxString label, bool show);
    void SetBackgroundColour(wxColour colour);
    void SetBackgroundColour(std::vector<wxColour> colours);
    bool IsItemIdMatch(int id);
    std::vector<wxString> GetVstrLabel();

    // Reads a number field as the row's type reads it; `clamped` is set when a limit applied.
    long long ReadInt(const wxString& text, bool realLimits, bool& clamped);
    double ReadFloat(const wxString& text, bool& clamped);

    wxWindow* mpCWindow = nullptr;
    std::vector<wxWindow*> mVpCWindow;
    int mType;
    int mProportion;
    int mLabelWidth = 120;
    int mWidth = -1;
    int mID = -1;
    wxString mstrLabel;
    bool mbEnable;
    int mMenuType = -1;
    bool mbNoUndo;
    bool mbLimit = false;
    double mdMin = -1;
    double mdMax = -1;
    double mdStep = 0;
    std::vector<wxString> mVstrChoice;
    int mNumInLine = 0;
    wxBoxSizer* mpCSizer = nullptr;
    int mBitmapType = -1;
    bool mbVCenter = false;
    wxString mstrEvent;
    ConfItem_cls* mpCConfItem = nullptr;
    wxStaticText* mpCLabel = nullptr;
};
