/*
 * Builds the controls for one panel row and moves values between them and the bound configuration
 * item. ConnectConfItem makes a text field, combo box or check box for the item's type, or one per
 * array element, and binds each one's change event to the owning panel's OnItemChange. OnChanged
 * reads the controls back, parses numbers as literals or as arithmetic through the Lua calculator,
 * clamps them to the row's limits, stores the value and pushes a before/after serialization pair
 * for undo. UpdateDisplay goes the other way without raising change events.
 */
#include "WIDGETCTRL/MULTIINPUT/clsInputItem.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItem.h"
#include "CORE/clsLuaMiniCalc.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsAtoSTextCtrl.h"
#include "WIDGETCTRL/EX/clsAtoiComboCtrl.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clsVCenter.h"
#include "WIDGETCTRL/EX/clswxDialogEX.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"

namespace {

void QueueRefresh(const wxString& tags)
{
    // OnChanged calls this with CONSOLE and then with the item's own update tag, if it has one.
    ClassProvider_cls::UpdatePanels(tags);
}

// The whole text as a base-10 whole number; false when it is anything else.
bool ParseWhole(const wxString& text, long long& out)
{
    wxString t = text;
    if (t.empty()) return false;
    return t.ToLongLong(&out, 10);
}

// The whole text as a real number; false when it is anything else or not finite.
bool ParseReal(const wxString& text, double& out)
{
    if (text.empty()) return false;
    // ToCDouble always parses with the C locale, so the decimal separator is a dot whatever the
    // user's locale; any infinity or NaN it yields is refused by the test below.
    if (!text.ToCDouble(&out)) return false;
    return std::isfinite(out);
}

double Calculate(wxString text)
{
    // With no calculator, or when the result is not finite, the value is 0.
    LuaMiniCalc_cls* calc = ClassProvider_cls::GetPCLuaMinicalc();
    if (!calc) return 0;
    // The result passes through float, so it keeps only about seven significant digits: a whole
    // number above 16777216 may come back changed.
    float v = calc->GetValue(text);
    return std::isfinite(v) ? (double)v : 0.0;
}

bool IsExpression(wxString text)
{
    // Any of these characters marks an expression, so a plain negative literal such as "-5" or an
    // exponent such as "1e-3" also goes through the calculator instead of the direct parse.
    for (wxUniChar c : text)
        if (c == '+' || c == '-' || c == '*' || c == '/') return true;
    return false;
}

// Truncation toward zero that stays defined for any double.
long long TruncToLL(double v)
{
    // The ±9.2e18 bounds lie just inside the long long range of about 9.22e18, so the cast never
    // overflows; NaN and infinities become 0, 3.9 gives 3 and -3.9 gives -3.
    if (!std::isfinite(v)) return 0;
    if (v >= 9.2e18) return (long long)9.2e18;
    if (v <= -9.2e18) return (long long)-9.2e18;
    return (long long)v;
}

// Every single and array text field is made here, so each field of a row carries the row's step
// and limit settings.
AtoSTextCtrl_cls* NewField(wxWindow* panel, const wxString& value, int width, const InputItem_cls& row)
{
    AtoSTextCtrl_cls* f = new AtoSTextCtrl_cls(panel, wxID_ANY, value, wxDefaultPosition, wxSize(width, -1), 0);
    f->mdStep = row.mdStep;
    f->mbLimit = row.mbLimit;
    f->mdMin = row.mdMin;
    f->mdMax = row.mdMax;
    return f;
}

}  // namespace

InputItem_cls::InputItem_cls(int type, wxString label, bool enable, bool noUndo, int proportion)
    : mType(type), mProportion(proportion), mstrLabel(label), mbEnable(enable), mbNoUndo(noUndo)
{
}

void InputItem_cls::ConnectConfItem(wxBoxSizer* sizer, wxWindow* panel)
{
    ConfItem_cls* item = mpCConfItem;
    // A row without a bound item gets no controls.
    if (!item) return;
    MultiInputPanel_cls* owner = dynamic_cast<MultiInputPanel_cls*>(panel);
    std::vector<wxWindow*> made;
    // Text fields commit on Enter; the combo and check box cases replace this with their own
    // event.
    wxEventType changeEvent = wxEVT_TEXT_ENTER;
    switch (item->mType) {
    case CONFITEM_STR:
        mpCWindow = NewField(panel, item->GetBodySTR(), 40, *this);
        break;
    case CONFITEM_INT: {
        AtoSTextCtrl_cls* f = NewField(panel, item->GetBodySTR(), 40, *this);
        f->mbInteger = true;
        mpCWindow = f;
        break;
    }
    case CONFITEM_INTARRAY:
        // The field count is fixed by the array's length at build time; UpdateDisplay later fills
        // only as many fields as both the controls and the array have.
        for (int v : item->GetBodyINTARRAY()) {
            AtoSTextCtrl_cls* f = NewField(panel, wxString::Format("%d", v), 30, *this);
            f->mbInteger = true;
            mVpCWindow.push_back(f);
        }
        break;
    case CONFITEM_UINT: {
        long long index = item->GetBodyINT();
        // An index outside the choice list shows "dummy": with three choices, a stored 5 or -1
        // gives that text.
        wxString shown = (index >= 0 && (size_t)index < mVstrChoice.size()) ? mVstrChoice[(size_t)index]
                                                                             : wxString("dummy");
        mpCWindow = new AtoiComboCtrl_cls(panel, wxID_ANY, shown, (unsigned int)mVstrChoice.size(),
                                          mVstrChoice.empty() ? nullptr : mVstrChoice.data(), 0, wxDefaultSize);
        changeEvent = wxEVT_COMBOBOX;
        break;
    }
    case CONFITEM_FLOAT:
        mpCWindow = NewField(panel, item->GetBodySTR(), 40, *this);
        break;
    case CONFITEM_FLOATARRAY:
        for (float v : item->GetBodyFLOATARRAY())
            mVpCWindow.push_back(NewField(panel, wxString::Format("%f", v), 30, *this));
        break;
    case CONFITEM_BOOL: {
        // As wide as its label needs: the toolkit cannot draw a labelled box in less.
        wxCheckBox* box = new wxCheckBox(panel, wxID_ANY, mstrLabel, wxDefaultPosition, wxDefaultSize, 0);
        box->SetValue(item->GetBodyBOOL());
        mpCWindow = box;
        changeEvent = wxEVT_CHECKBOX;
        break;
    }
    case CONFITEM_BOOLARRAY: {
        std::vector<bool> values = item->GetBodyBOOLARRAY();
        // Each box takes the next space-separated word of the row label as its caption; with label
        // "X Y Z" over four values, the fourth box gets an empty caption.
        std::vector<wxString> words = GetVstrLabel();
        for (size_t i = 0; i < values.size(); ++i) {
            wxCheckBox* box = new wxCheckBox(panel, wxID_ANY, i < words.size() ? words[i] : wxString());
            box->SetValue(values[i]);
            mVpCWindow.push_back(box);
        }
        changeEvent = wxEVT_CHECKBOX;
        break;
    }
    default:
        return;
    }
    // Single and array controls are gathered into one list so each is laid out, bound and enabled
    // the same way.
    if (mpCWindow) made.push_back(mpCWindow);
    made.insert(made.end(), mVpCWindow.begin(), mVpCWindow.end());
    for (wxWindow* w : made) {
        sizer->Add(w, mProportion, wxEXPAND, 0);
        // Events are bound only when the panel is a MultiInputPanel_cls, so any other parent gets
        // controls that never commit. Binding by id ties OnItemChange to this control alone;
        // wxID_ANY gives each window its own new id.
        if (owner)
            panel->Bind(wxEventTypeTag<wxCommandEvent>(changeEvent), &MultiInputPanel_cls::OnItemChange, owner,
                        w->GetId());
        w->Enable(mbEnable);
    }
}

void InputItem_cls::ConnectButton(wxBoxSizer* sizer, wxWindow* panel)
{
    // A button of a given width drops the theme's padding: a narrow one (a ".." beside a path
    // field) would otherwise have no room left for its label.
    wxButtonEX* b = new wxButtonEX(panel, mID, mstrLabel, wxDefaultPosition,
                                   wxSize(mWidth, FontProvider_cls::GetButtonHeight()), mWidth == -1 ? 0 : wxBU_EXACTFIT);
    mpCWindow = b;
    // A button of default width -1 stretches with the row's proportion; a sized button keeps its
    // width at proportion 0.
    sizer->Add(b, mWidth == -1 ? mProportion : 0, wxEXPAND, 0);
    b->Enable(mbEnable);
}

void InputItem_cls::ConnectBitmapPanel(wxBoxSizer* sizer, wxWindow* panel)
{
    BitmapPanel_cls* b;
    // Bitmap type 0 makes the drop-down button, built without mWidth; any other type gets a plain
    // panel mWidth wide and button height tall.
    if (mBitmapType == 0)
        b = BitmapPanel_cls::GetNewPCButtonDropDown(panel, mID);
    else
        b = new BitmapPanel_cls(panel, mID, wxDefaultPosition, wxSize(mWidth, FontProvider_cls::GetButtonHeight()));
    b->mstrCaption = mstrLabel;
    b->mstrEventText = mstrEvent;
    b->mbSendEvent = true;
    b->mbHoverLook = true;
    mpCWindow = b;
    int proportion = mWidth == -1 ? mProportion : 0;
    // With mbVCenter set, the wrapper rather than the panel itself goes into the sizer.
    if (mbVCenter)
        sizer->Add(new VCenter_cls(b), proportion, wxEXPAND, 0);
    else
        sizer->Add(b, proportion, wxEXPAND, 0);
    b->Enable(mbEnable);
}

long long InputItem_cls::ReadInt(const wxString& text, bool realLimits, bool& clamped)
{
    long long v = 0;
    // Text that is neither an expression nor a whole number reads as 0 before the limits apply, so
    // with limits 1..16 an empty field becomes 1 and sets clamped. Without mbLimit the raw value
    // is returned.
    if (IsExpression(text)) {
        v = TruncToLL(Calculate(text));
    } else if (!ParseWhole(text, v)) {
        v = 0;
    }
    if (!mbLimit) return v;
    // realLimits compares against the double limits, the other path against truncated ones. With
    // mdMin 2.5, a typed 2 is stored as 2 either way, but only the real comparison marks it
    // clamped and so has the field rewritten.
    if (realLimits) {
        if ((double)v < mdMin) {
            v = TruncToLL(mdMin);
            clamped = true;
        } else if ((double)v > mdMax) {
            v = TruncToLL(mdMax);
            clamped = true;
        }
    } else {
        long long lo = TruncToLL(mdMin), hi = TruncToLL(mdMax);
        if (v < lo) {
            v = lo;
            clamped = true;
        } else if (v > hi) {
            v = hi;
            clamped = true;
        }
    }
    return v;
}

double InputItem_cls::ReadFloat(const wxString& text, bool& clamped)
{
    double v = 0;
    // Same order as ReadInt: expression, then plain parse, then 0, with limits compared as
    // doubles; with limits 0..1, both "1.5" and "2*3" store 1 and set clamped.
    if (IsExpression(text)) {
        v = Calculate(text);
    } else if (!ParseReal(text, v)) {
        v = 0;
    }
    if (!mbLimit) return v;
    if (v < mdMin) {
        v = mdMin;
        clamped = true;
    } else if (v > mdMax) {
        v = mdMax;
        clamped = true;
    }
    return v;
}

void InputItem_cls::OnChanged(bool noPair)
{
    // Only item rows with a bound item commit.
    if (mType != INPUTITEM_CONFITEM || !mpCConfItem) return;
    ConfItem_cls* item = mpCConfItem;
    wxString before, after;
    // The item is serialized before and after the write so the undo pair holds both states.
    item->SerializeSingleItem(before);
    bool clamped = false;
    auto fieldText = [](wxWindow* w) {
        wxTextCtrl* t = dynamic_cast<wxTextCtrl*>(w);
        return t ? t->GetValue() : wxString();
    };
    switch (item->mType) {
    case CONFITEM_STR:
        item->SetBodyFromData(fieldText(mpCWindow));
        break;
    case CONFITEM_INT:
        // A single integer uses the truncated integer limits, while array elements below use the
        // real ones.
        item->SetBodyFromData(ReadInt(fieldText(mpCWindow), false, clamped));
        break;
    case CONFITEM_INTARRAY: {
        std::vector<int> values;
        for (wxWindow* w : mVpCWindow) {
            long long v = ReadInt(fieldText(w), true, clamped);
            // Elements are int, so after the limit check a value past the 32-bit range is pinned:
            // 5000000000 stores 2147483647.
            if (v > INT32_MAX) v = INT32_MAX;
            if (v < INT32_MIN) v = INT32_MIN;
            values.push_back((int)v);
        }
        item->SetBodyFromData(values);
        break;
    }
    case CONFITEM_UINT: {
        AtoiComboCtrl_cls* box = dynamic_cast<AtoiComboCtrl_cls*>(mpCWindow);
        // A missing combo stores -1.
        item->SetBodyFromData((long long)(box ? box->GetValueInt() : -1));
        break;
    }
    case CONFITEM_FLOAT:
        item->SetBodyFromData(ReadFloat(fieldText(mpCWindow), clamped));
        break;
    case CONFITEM_FLOATARRAY: {
        std::vector<float> values;
        // Each element is read as double and narrowed to float, so 0.1 stores the nearest float
        // value.
        for (wxWindow* w : mVpCWindow) values.push_back((float)ReadFloat(fieldText(w), clamped));
        item->SetBodyFromData(values);
        break;
    }
    case CONFITEM_BOOL: {
        wxCheckBox* box = dynamic_cast<wxCheckBox*>(mpCWindow);
        item->SetBodyFromData((long long)(box && box->GetValue() ? 1 : 0));
        break;
    }
    case CONFITEM_BOOLARRAY: {
        std::vector<bool> values;
        for (wxWindow* w : mVpCWindow) {
            wxCheckBox* box = dynamic_cast<wxCheckBox*>(w);
            values.push_back(box && box->GetValue());
        }
        item->SetBodyFromData(values);
        break;
    }
    default:
        return;
    }
    item->SerializeSingleItem(after);
    // Nothing is pushed when the serialized text is unchanged, so pressing Enter on an untouched
    // field adds no undo step.
    if (!noPair && !mbNoUndo && after != before) {
        if (UndoManager_cls* undo = ClassProvider_cls::GetPCUndo()) {
            undo->PushCommandPair(before, after);
            undo->Skip();
        }
    }
    QueueRefresh("CONSOLE");
    if (!item->mstrUpdateTag.empty()) QueueRefresh(item->mstrUpdateTag);
    // A clamped value differs from what was typed, so the fields are rewritten to the stored
    // value; otherwise the text stays as typed.
    if (clamped) UpdateDisplay();
}

void InputItem_cls::UpdateDisplay()
{
    // Bitmap rows hold no value and only repaint; line and button rows are left alone.
    if (mType == INPUTITEM_BITMAP) {
        if (mpCWindow) mpCWindow->Refresh(true);
        return;
    }
    if (mType != INPUTITEM_CONFITEM || !mpCConfItem) return;
    ConfItem_cls* item = mpCConfItem;
    auto setText = [](wxWindow* w, const wxString& text) {
        wxTextCtrl* t = dynamic_cast<wxTextCtrl*>(w);
        if (t && t->GetValue() != text) t->ChangeValue(text);  // no change event: no commit
    };
    switch (item->mType) {
    case CONFITEM_STR:
    case CONFITEM_INT:
        setText(mpCWindow, item->GetBodySTR());
        break;
    case CONFITEM_INTARRAY: {
        std::vector<int> v = item->GetBodyINTARRAY();
        for (size_t i = 0; i < mVpCWindow.size() && i < v.size(); ++i)
            setText(mVpCWindow[i], wxString::Format("%d", v[i]));
        break;
    }
    case CONFITEM_UINT: {
        AtoiComboCtrl_cls* box = dynamic_cast<AtoiComboCtrl_cls*>(mpCWindow);
        long long value = item->GetBodyINT();
        // Controls are only touched where they differ from the item, which avoids needless
        // redraws.
        if (box && box->GetValueInt() != value) box->SetValueInt((int)value);
        break;
    }
    case CONFITEM_FLOAT:
        setText(mpCWindow, item->GetBodySTRShortString());
        break;
    case CONFITEM_FLOATARRAY: {
        std::vector<float> v = item->GetBodyFLOATARRAY();
        for (size_t i = 0; i < mVpCWindow.size() && i < v.size(); ++i)
            setText(mVpCWindow[i], wxString::Format("%g", v[i]));
        break;
    }
    case CONFITEM_BOOL: {
        wxCheckBox* box = dynamic_cast<wxCheckBox*>(mpCWindow);
        if (box && box->GetValue() != item->GetBodyBOOL()) box->SetValue(item->GetBodyBOOL());
        break;
    }
    case CONFITEM_BOOLARRAY: {
        std::vector<bool> v = item->GetBodyBOOLARRAY();
        for (size_t i = 0; i < mVpCWindow.size() && i < v.size(); ++i) {
            wxCheckBox* box = dynamic_cast<wxCheckBox*>(mVpCWindow[i]);
            if (box && box->GetValue() != v[i]) box->SetValue(v[i]);
        }
        break;
    }
    default:
        break;
    }
}

bool InputItem_cls::Show(bool show)
{
    // Returns whether any visibility changed so the caller knows to lay out again.
    bool changed = false;
    auto apply = [&](wxWindow* w) {
        if (w && w->IsShown() != show) {
            w->Show(show);
            changed = true;
        }
    };
    // A line row toggles every child of the sizer it gathered rather than windows of its own; the
    // label follows in both cases.
    if (mType == INPUTITEM_LINE) {
        if (mpCSizer) {
            for (wxSizerItem* it : mpCSizer->GetChildren()) {
                if (it->IsShown() != show) {
                    it->Show(show);
                    changed = true;
                }
            }
        }
    } else {
        apply(mpCWindow);
        for (wxWindow* w : mVpCWindow) apply(w);
    }
    apply(mpCLabel);
    return changed;
}

void InputItem_cls::Enable(bool enable)
{
    if (mpCWindow) mpCWindow->Enable(enable);
    if (mpCLabel) mpCLabel->Enable(enable);
}

void InputItem_cls::UpdateLabel()
{
    if (mpCLabel) mpCLabel->SetLabel(mstrLabel);
}

void InputItem_cls::RecombineConfItem(ConfItem_cls& item, wxString label, bool show)
{
    (void)label;
    // Only rebinds: the controls keep their old values until UpdateDisplay runs, and show false
    // leaves visibility as it is.
    mpCConfItem = &item;
    if (show) Show(true);
}

void InputItem_cls::SetBackgroundColour(wxColour colour)
{
    if (!mpCWindow) return;
    // Skips the repaint when the colour is already set.
    if (mpCWindow->GetBackgroundColour() == colour) return;
    mpCWindow->SetBackgroundColour(colour);
    mpCWindow->Refresh(true);
}

void InputItem_cls::SetBackgroundColour(std::vector<wxColour> colours)
{
    // The colours must match the array controls one to one, as three colours for X, Y and Z
    // fields; an empty or differently sized list changes nothing.
    if (colours.empty() || colours.size() != mVpCWindow.size()) return;
    for (size_t i = 0; i < colours.size(); ++i) {
        if (mVpCWindow[i]->GetBackgroundColour() == colours[i]) continue;
        mVpCWindow[i]->SetBackgroundColour(colours[i]);
        mVpCWindow[i]->Refresh(true);
    }
}

bool InputItem_cls::IsItemIdMatch(int id)
{
    // Lets the panel find which row an event's id belongs to, checking the single control and
    // every array control.
    if (mpCWindow && mpCWindow->GetId() == id) return true;
    for (wxWindow* w : mVpCWindow)
        if (w->GetId() == id) return true;
    return false;
}

std::vector<wxString> InputItem_cls::GetVstrLabel()
{
    std::vector<wxString> words;
    // Splits on each single space, so doubled spaces give empty words: "X  Y" yields "X", "", "Y".
    // An empty label yields no words.
    if (mstrLabel.empty()) return words;
    wxString rest = mstrLabel;
    while (true) {
        size_t pos = rest.find(' ');
        if (pos == wxString::npos) {
            words.push_back(rest);
            break;
        }
        words.push_back(rest.substr(0, pos));
        rest = rest.substr(pos + 1);
    }
    return words;
}
