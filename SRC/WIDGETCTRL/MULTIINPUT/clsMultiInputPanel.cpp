/*
 * Builds and runs a generated input panel. CombineConfItem, CombineButton and CombineBitmapPanel
 * queue rows that take the pending options set beforehand (limit, step, choices, menu type,
 * no-undo), and CombineConfItem and CombineButton reset those options afterwards. MakeGeometry
 * turns the queue into sizers and controls, recording each labelled row in mVCLabelRow so that
 * Layout and DoGetBestSize can narrow the labels when mbLabelsGiveWay is set. Edits come back
 * through OnItemChange, which commits through the matching row and then runs the hooks. A right
 * press on a button row with a menu type opens its value menu, and the chosen command is sent to
 * the parent with the pressed window's id.
 */
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItem.h"
#include "WIDGETCTRL/EX/clsScrollPanel.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"
#include "WIDGETCTRL/MULTIINPUT/clsRowSizer.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

// Both id ranges reach OnMenuCommand, which forwards the command to the parent instead of handling
// it here.
wxBEGIN_EVENT_TABLE(MultiInputPanel_cls, wxScrolled<wxPanel>)
    EVT_MENU_RANGE(ID_MENU_COPY_COLOR, ID_MENU_PASTE_COLOR, MultiInputPanel_cls::OnMenuCommand)
    EVT_MENU_RANGE(ID_MENU_COPY_COLOR_CURVE, ID_MENU_PASTE_COLOR_CURVE, MultiInputPanel_cls::OnMenuCommand)
wxEND_EVENT_TABLE()

MultiInputPanel_cls::MultiInputPanel_cls(wxWindow* parent, wxString name, bool noUndo)
    : wxScrolled<wxPanel>(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, name),
      mpCHookCtrl(new HookCtrl_cls),
      mbNoUndo(noUndo)
{
    if (parent) SetBackgroundColour(parent->GetBackgroundColour());
}

MultiInputPanel_cls::~MultiInputPanel_cls()
{
    // The hook controller is created in the constructor and owned by the panel.
    delete mpCHookCtrl;
}

MultiInputPanel_cls* MultiInputPanel_cls::Initialize(MultiInputPanel_cls** out, wxWindow* parent, wxString name,
                                                     bool noUndo)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, name, noUndo);
    // The out pointer is optional; the panel is returned either way.
    if (out) *out = panel;
    return panel;
}

void MultiInputPanel_cls::SetLimit(double min, double max)
{
    // The limit is pending and applies only to the next CombineConfItem, which copies it and then
    // clears it.
    mbNextLimit = true;
    mdNextMin = min;
    mdNextMax = max;
}

void MultiInputPanel_cls::SetChoiceList(unsigned int count, wxString* choices)
{
    // Repeated calls append to the same pending list until a CombineConfItem takes it; a null
    // array adds nothing.
    for (unsigned int i = 0; i < count && choices; ++i) mVstrNextChoice.push_back(choices[i]);
}

void MultiInputPanel_cls::ClearItemProperty()
{
    // The pending choice list is not cleared here, so choices given before a button row stay
    // pending until the next configuration row.
    mNextMenuType = -1;
    mbNextNoUndo = false;
    mbNextLimit = false;
    mdNextMin = -1;
    mdNextMax = -1;
    mdNextStep = 0;
}

int MultiInputPanel_cls::CombineConfItem(ConfItem_cls& item, wxString label, bool enable)
{
    InputItem_cls row(INPUTITEM_CONFITEM, label, enable, mbNextNoUndo, mProportion);
    row.mLabelWidth = mLabelWidth;
    row.mbLimit = mbNextLimit;
    row.mdMin = mdNextMin;
    row.mdMax = mdNextMax;
    // A step of 0 means none was set, so the row keeps its own default step.
    if (mdNextStep != 0) row.mdStep = mdNextStep;
    row.CombineChoiceList(mVstrNextChoice);
    row.mpCConfItem = &item;
    mVCInputItem.push_back(row);
    ClearItemProperty();
    mVstrNextChoice.clear();
    // The returned index stays valid for UpdateValues, GetItemId and CombineToDummy because rows
    // are only ever appended.
    return (int)mVCInputItem.size() - 1;
}

int MultiInputPanel_cls::CombineSizer(int count, wxString label, bool enable)
{
    // A line row takes none of the pending options and leaves them pending for the row after it.
    InputItem_cls row(INPUTITEM_LINE, label, enable, false, 0);
    row.mLabelWidth = mLabelWidth;
    // MakeGeometry places the next count rows side by side in this line's sizer.
    row.mNumInLine = count;
    mVCInputItem.push_back(row);
    return (int)mVCInputItem.size() - 1;
}

int MultiInputPanel_cls::CombineButton(int id, wxString label, int width, bool enable)
{
    InputItem_cls row(INPUTITEM_BUTTON, label, enable, false, mProportion);
    row.mLabelWidth = mLabelWidth;
    row.mID = id;
    row.mWidth = width;
    // A menu type of -1 means no value menu; OnBtnRight returns early for it.
    row.mMenuType = mNextMenuType;
    mVCInputItem.push_back(row);
    ClearItemProperty();
    return (int)mVCInputItem.size() - 1;
}

int MultiInputPanel_cls::CombineBitmapPanel(int id, wxString label, int width, bool enable)
{
    int i = CombineButton(id, label, width, enable);
    // A bitmap row is a button row with its type changed, so it consumes the pending options in
    // the same way.
    mVCInputItem[(size_t)i].mType = INPUTITEM_BITMAP;
    return i;
}

void MultiInputPanel_cls::CombineToDummy(int i, ConfItem_cls& item)
{
    if (i < 0 || (size_t)i >= mVCInputItem.size()) return;
    // The row keeps its index and slot but is bound to the new item and hidden.
    mVCInputItem[(size_t)i].RecombineConfItem(item, wxString(), false);
    mVCInputItem[(size_t)i].Hide();
}

void MultiInputPanel_cls::FinishSetting()
{
    // The panel stays hidden and frozen while MakeGeometry creates its controls, and is shown once
    // they are all in place.
    Hide();
    Freeze();
    MakeGeometry();
    Thaw();
    Show();
}

wxBoxSizer* MultiInputPanel_cls::GetPNewSizer(wxBoxSizer* main, InputItem_cls& row)
{
    // Each row gets a RowSizer, whose minimum width is the sum of its items' minimum widths.
    wxBoxSizer* line = new RowSizer_cls;
    // The margin on the right keeps a row's last control clear of the window's edge, where a
    // scroll bar may lie over it.
    wxSizerItem* lineItem = main->Add(line, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    // Unlabelled rows get no LabelRow entry, so FitLabels and DoGetBestSize never resize anything
    // in them.
    if (!row.mstrLabel.empty()) {
        wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
        // A label narrower than its text ends in an ellipsis instead of running under the row.
        wxStaticText* label = new wxStaticText(this, wxID_ANY, row.mstrLabel, wxDefaultPosition,
                                               wxSize(row.mLabelWidth, -1), wxST_ELLIPSIZE_END);
        // The two stretch spacers centre the label vertically within the row's height.
        column->AddStretchSpacer(1);
        column->Add(label, 0, wxEXPAND | wxLEFT, 0);
        column->AddStretchSpacer(1);
        line->Add(column, 0, wxEXPAND, 0);
        row.mpCLabel = label;
        // lineItem is the row's item in the main sizer; FitLabels and DoGetBestSize measure the
        // row through it.
        mVCLabelRow.push_back({lineItem, label, row.mLabelWidth});
    }
    return line;
}

int MultiInputPanel_cls::GetLabelMinWidth(int labelWidth)
{
    // For a 120 column this is max(40, 60) = 60; for 60 it is 40; for 30 it is 30, because the
    // result is never wider than the column.
    return std::min(labelWidth, std::max(40, labelWidth / 2));
}

int MultiInputPanel_cls::GetLineWidth(const LabelRow_cls& row, int labelWidth)
{
    row.mpCLine->CalcMin();
    // The line's current minimum with the label's present width swapped for labelWidth. For
    // example, a line needing 300 with a 120 label needs 260 with an 80 label.
    return row.mpCLine->GetMinSizeWithBorder().x - row.mpCLabel->GetMinSize().x + labelWidth;
}

void MultiInputPanel_cls::FitLabels(int width)
{
    // lacking is how far the widest shown row, with its full label column, overruns width; it is 0
    // when every row fits.
    int lacking = 0;
    for (const LabelRow_cls& row : mVCLabelRow)
        if (row.mpCLine->IsShown()) lacking = std::max(lacking, GetLineWidth(row, row.mWidth) - width);
    for (const LabelRow_cls& row : mVCLabelRow) {
        // Every label shrinks by the same amount, so the columns stay aligned. For example, with
        // width 250 and a row needing 300, lacking is 50, and a 120 label becomes max(60, 70) =
        // 70.
        const int w = std::max(GetLabelMinWidth(row.mWidth), row.mWidth - lacking);
        if (row.mpCLabel->GetMinSize().x != w) row.mpCLabel->SetMinSize(wxSize(w, -1));
    }
}

bool MultiInputPanel_cls::Layout()
{
    // The labels are resized before the base layout runs, so the sizers see their new minimum
    // widths; before MakeGeometry sets a sizer there is nothing to fit.
    if (mbLabelsGiveWay && GetSizer()) FitLabels(GetClientSize().x);
    return wxScrolled<wxPanel>::Layout();
}

wxSize MultiInputPanel_cls::DoGetBestSize() const
{
    wxSize best = wxScrolled<wxPanel>::DoGetBestSize();
    // Without label shrinking, or before the main sizer is the panel's sizer, the base size is
    // used unchanged.
    if (!mbLabelsGiveWay || !mpCMainSizer || GetSizer() != mpCMainSizer) return best;
    int widest = 0, narrowest = 0;
    for (wxSizerItem* item : mpCMainSizer->GetChildren()) {
        if (!item->IsShown()) continue;
        item->CalcMin();
        int w = item->GetMinSizeWithBorder().x;
        widest = std::max(widest, w);
        for (const LabelRow_cls& row : mVCLabelRow)
            if (row.mpCLine == item) w = GetLineWidth(row, GetLabelMinWidth(row.mWidth));
        // widest is the widest shown row as it is now, and narrowest is the widest row with every
        // label at its minimum, spacer row included.
        narrowest = std::max(narrowest, w);
    }
    // For example, a labelled row of 300 whose 120 label can drop to 60 gives 240; with a 200
    // button row, best.x shrinks by 300 - 240 = 60.
    best.x -= std::max(0, widest - narrowest);
    return best;
}

void MultiInputPanel_cls::MakeGeometry()
{
    // An existing main sizer is reused rather than replaced.
    if (!mpCMainSizer) mpCMainSizer = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* target = mpCMainSizer;
    // remaining counts the rows still to go into the current line row.
    int remaining = 0;
    for (InputItem_cls& row : mVCInputItem) {
        if (row.mType == INPUTITEM_LINE) {
            wxBoxSizer* line = GetPNewSizer(mpCMainSizer, row);
            target = line;
            remaining = row.mNumInLine;
            row.ConnectSizer(line);
            continue;
        }
        wxBoxSizer* into;
        // Outside a line, each row gets its own row sizer and its own label.
        if (target == mpCMainSizer) {
            into = GetPNewSizer(mpCMainSizer, row);
        } else {
            into = target;
            // For a count of 2, the second row returns the target to the main sizer. A count of 0
            // never returns it, so every row up to the next line row joins that line.
            if (remaining > 0 && --remaining == 0) target = mpCMainSizer;
        }
        if (row.mType == INPUTITEM_CONFITEM)
            row.ConnectConfItem(into, this);
        else if (row.mType == INPUTITEM_BUTTON)
            row.ConnectButton(into, this);
        else if (row.mType == INPUTITEM_BITMAP)
            row.ConnectBitmapPanel(into, this);
        // Only button and bitmap rows that created a window get the value menu on a right press.
        if ((row.mType == INPUTITEM_BUTTON || row.mType == INPUTITEM_BITMAP) && row.mpCWindow)
            row.mpCWindow->Bind(wxEVT_RIGHT_DOWN, &MultiInputPanel_cls::OnBtnRight, this);
    }
    // The spacer holds the panel at least mMinWidth wide.
    mpCSpacer = mpCMainSizer->Add(mMinWidth, -1, 0, 0);
    SetSizer(mpCMainSizer, true);
    // Its own scroll bars fit it: the wheel over it or its rows scrolls the pane or page that
    // holds it.
    ScrollPanel_cls::RouteWheelToScrolling(this);
}

void MultiInputPanel_cls::UpdateValues(int i)
{
    if (mVCInputItem.empty()) return;
    // -1 refreshes every row; other out-of-range indexes do nothing.
    if (i == -1) {
        for (InputItem_cls& row : mVCInputItem) row.UpdateDisplay();
    } else if (i >= 0 && (size_t)i < mVCInputItem.size()) {
        mVCInputItem[(size_t)i].UpdateDisplay();
    }
}

void MultiInputPanel_cls::SyncFromGUI()
{
    // Pushes every row's control state into its data, using the panel's no-undo flag.
    for (InputItem_cls& row : mVCInputItem) row.OnChanged(mbNoUndo);
}

void MultiInputPanel_cls::SetItemSTR(int i, wxString text)
{
    if (i < 0 || (size_t)i >= mVCInputItem.size()) return;
    InputItem_cls& row = mVCInputItem[(size_t)i];
    wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(row.mpCWindow);
    // Only rows whose window is a text field can be set; other rows are ignored.
    if (!field) return;
    field->ChangeValue(text);
    // ChangeValue sends no text event, so the row commits explicitly, with false in place of the
    // panel's no-undo flag.
    row.OnChanged(false);
}

void MultiInputPanel_cls::CommitTypedText(ConfItem_cls* item)
{
    InputItem_cls* row = GetPCInputItem(item);
    wxTextCtrl* field = row ? dynamic_cast<wxTextCtrl*>(row->mpCWindow) : nullptr;
    // Nothing happens when there is no row for the item, the row has no text field, or the field
    // already matches the item's body.
    if (!field || field->GetValue() == item->GetBodySTR()) return;
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
    enter.SetEventObject(field);
    // The synthetic Enter reaches the panel's handlers as if the user had pressed Enter in the
    // field.
    ProcessWindowEvent(enter);
}

void MultiInputPanel_cls::SetHook(HookItem_cls* item, HookFunc_t func, int eventType, int row, wxString tag)
{
    int id = -1;
    // Row -1 leaves the id at -1, so the hook is not tied to a window; a row without a window also
    // gives -1.
    if (row != -1) id = GetItemId(row);
    mpCHookCtrl->SetHookItem(item, func, eventType, id, tag);
}

InputItem_cls* MultiInputPanel_cls::GetRefCItem(int windowId)
{
    // Returns the first row that matches, or null.
    for (InputItem_cls& row : mVCInputItem)
        if (row.IsItemIdMatch(windowId)) return &row;
    return nullptr;
}

InputItem_cls* MultiInputPanel_cls::GetPCInputItem(ConfItem_cls* item)
{
    for (InputItem_cls& row : mVCInputItem)
        if (row.mpCConfItem == item) return &row;
    return nullptr;
}

int MultiInputPanel_cls::GetItemId(int i)
{
    if (i < 0 || (size_t)i >= mVCInputItem.size()) return -1;
    wxWindow* w = mVCInputItem[(size_t)i].mpCWindow;
    return w ? w->GetId() : -1;
}

void MultiInputPanel_cls::OnItemChange(wxCommandEvent& event)
{
    // The hooks run even when no row matches the id.
    if (InputItem_cls* row = GetRefCItem(event.GetId())) row->OnChanged(mbNoUndo);
    mpCHookCtrl->CheckHook(event);
}

// ---------------------------------------------------------------------------------------------

void MultiInputPanel_cls::SetColorForXYZ(unsigned int i)
{
    // Nothing happens for an out-of-range row or a row without windows; the three tints are
    // applied in X, Y, Z order.
    if (i >= mVCInputItem.size() || mVCInputItem[i].mVpCWindow.empty()) return;
    ColorProvider_cls* colors = ClassProvider_cls::GetPCColorProvider();
    if (!colors) return;
    mVCInputItem[i].SetBackgroundColour(
        std::vector<wxColour>{colors->GetColor("ClrX"), colors->GetColor("ClrY"), colors->GetColor("ClrZ")});
}

void MultiInputPanel_cls::SetColorForXYZMinMax(unsigned int i, unsigned int j, unsigned int k)
{
    ColorProvider_cls* colors = ClassProvider_cls::GetPCColorProvider();
    if (!colors || i >= mVCInputItem.size()) return;
    const wxColour c[3] = {colors->GetColor("ClrX"), colors->GetColor("ClrY"), colors->GetColor("ClrZ")};
    const unsigned int rows[3] = {i, j, k};
    // When row i has windows, rows i, j and k each get their axis colour twice. Otherwise, the two
    // rows after each index are tinted; for example, i = 3 tints rows 4 and 5 in X.
    if (!mVCInputItem[i].mVpCWindow.empty()) {
        for (int a = 0; a < 3; ++a)
            if (rows[a] < mVCInputItem.size()) mVCInputItem[rows[a]].SetBackgroundColour(std::vector<wxColour>{c[a], c[a]});
        return;
    }
    for (int a = 0; a < 3; ++a)
        for (unsigned int r = rows[a] + 1; r <= rows[a] + 2; ++r)
            if (r < mVCInputItem.size()) mVCInputItem[r].SetBackgroundColour(c[a]);
}

std::vector<std::pair<int, wxString>> MultiInputPanel_cls::GetValueMenuEntries(int kind)
{
    if (kind == 0) return {{ID_MENU_COPY_COLOR, _("Copy Color")}, {ID_MENU_PASTE_COLOR, _("Paste Color")}};
    if (kind == 1)
        return {{ID_MENU_COPY_COLOR_CURVE, _("Copy Color Curve")}, {ID_MENU_PASTE_COLOR_CURVE, _("Paste Color Curve")}};
    return {};
}

void MultiInputPanel_cls::OnBtnRight(wxMouseEvent& event)
{
    // The right press is consumed in every case.
    InputItem_cls* row = GetRefCItem(event.GetId());
    // Returns without calling Skip, so nothing else sees the press.
    if (!row || row->mMenuType == -1) return;
    // The pressed window's id is kept so that OnMenuCommand can report which button the menu came
    // from.
    mMenuID = event.GetId();
    wxMenu menu;
    for (const auto& entry : GetValueMenuEntries(row->mMenuType)) menu.Append(entry.first, entry.second);
    PopupMenu(&menu);
}

void MultiInputPanel_cls::OnMenuCommand(wxCommandEvent& event)
{
    // The event keeps its menu id, and its int carries the button's window id to the parent.
    event.SetInt(mMenuID);
    if (wxWindow* parent = GetParent()) WidgetCommon_cls::PostEvent(parent, event);
}
