// The key dialogs: the exact frame, value, interpolation type and ease factor of one key
// ("KeyDialog"), or of the key that all members of a linked group share at one time
// ("KeyDialogParamGroup"). Both are services that keep only the last dialog position. On OK the
// edited fields become the parameter model's undoable key commands inside one undo block;
// fields left as shown are not applied (a value shown rounded stays exact, a key off the frame
// grid stays where it is).
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItem.h"
#include "CORE/clsHookItem.h"
#include "CORE/clsParser.h"

class DialogBase_cls;
class MultiInputPanel_cls;
class Parameter_cls;

// What both dialogs share: the window, the index, type and ease rows and the apply step.
class KeyDialogBase_cls : public HookItem_cls, public Parser_cls, public ClassProvider_cls {
public:
    KeyDialogBase_cls();
    virtual ~KeyDialogBase_cls();

    // Shows the "Ease Factor" row exactly for Hermite keys and refits the open dialog.
    void HideAndShow();
    void OnCombo(wxCommandEvent& event);
    void HookFunc01(wxCommandEvent& event) override { OnCombo(event); }

    // Frames per unit of NT for the key's group: 1024 for colour curves, else the scene length.
    static double GetIndexScale(Parameter_cls* p);
    // The command address of a row path ("Scene Filter::..." to "FilterCtrl::...").
    static wxString GetStrCommandPath(const wxString& path);

    DialogBase_cls* mpCDialog = nullptr;
    MultiInputPanel_cls* mpCPanel = nullptr;
    ConfItemINT_cls mCIndex;
    ConfItemFLOAT_cls mCEase;
    ConfItemUINT_cls mCType;
    int miEaseRow = -1;
    wxPoint mPos = wxDefaultPosition;

protected:
    // Shows the dialog for key i with the value rows between the index and the type rows;
    // after OK the rows' values are in the items. The result of the modal loop (5100: OK).
    int ShowModal(wxWindow* parent, const wxString& title, Parameter_cls* p, int i,
                  const std::function<void(MultiInputPanel_cls&)>& valueRows);
    // Whether a row's text differs from the text it was shown with.
    static bool IsEdited(ConfItem_cls& item, const wxString& shown) { return item.GetBodySTR() != shown; }
    // Applies the edited fields to one member's key at time x: a new time (moved and rounded
    // to the grid), a new value, then the type and the ease factor on the key found again by
    // its time. Nothing when the member has no key at x.
    static void ApplyToKey(Parameter_cls* p, double x, const wxString& path, bool timeEdited, double newX,
                           bool valueEdited, double newValue, int type, bool easeEdited, double ease);
    void Close();

    wxString mstrIndexShown;
    wxString mstrEaseShown;
    int miTypeShown = 1;
    double mdEaseShown = 1.0;
};

class ParamDialog_cls : public KeyDialogBase_cls {
public:
    ParamDialog_cls();
    // Shows the dialog for key i of the parameter at the row path; applies the edits on OK.
    void OpenWindow(wxWindow* parent, Parameter_cls* p, int i, wxString path);

    ConfItemFLOAT_cls mCValue;

private:
    wxString mstrValueShown;
};

class ParamGroupDialog_cls : public KeyDialogBase_cls {
public:
    ParamGroupDialog_cls();
    // The same for the key of every member of p's group at key i's time.
    void OpenWindow(wxWindow* parent, Parameter_cls* p, int i, wxString path);

    // One value row per member, in member order.
    std::vector<ConfItemFLOAT_cls> mVCValue;

private:
    std::vector<wxString> mVstrValueShown;
};
