/*
 * The timeline panel's construction, settings and commands. The constructor fills one vertical
 * sizer with the header's menu buttons, three strip rows, the parameter rows and the play strip,
 * then fixes the panel's least height. SetToDefaultParam builds the settings list (displayed
 * range, ruler mode, sash, row font, three filters) that the strips and handlers read and write.
 * UpdatePanels is the shared refresh: it follows a changed scene length, shifts the strips to the
 * sash, repaints and brings the frame fields and toggles back in line with the settings. Handlers
 * either change a setting and repaint, or pass a command to the time or scene controller and do
 * nothing when that controller is absent.
 */
#include "TIMELINE/clsTimeline.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cwchar>

#include "CORE/clsQueue.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "TIMELINE/clsPlayCtrl.h"
#include "TIMELINE/clsTics.h"
#include "TIMELINE/clsTimelineAA.h"
#include "TIMELINE/clsTimelineParam.h"
#include "TIMELINE/clsTimelineTics.h"
#include "TIMELINE/clsTimelineWA.h"
#include "WIDGETCTRL/EX/clsAtoSTextCtrl.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "WIDGETCTRL/EX/clsVCenter.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"

// A range entry sends every id from its first to its last, both included, to one handler, which
// tells them apart by the event's id; the zoom and extrapolate pairs rely on their ids being
// consecutive in the enum. Enter in either frame field reaches the same OnFrame.
wxBEGIN_EVENT_TABLE(Timeline_cls, wxPanelEX)
    EVT_BUTTON(ID_BTN_TL_TICS_MODE, Timeline_cls::OnTicsMode)
    EVT_BUTTON(ID_BTN_TL_KILROY, Timeline_cls::OnKilroy)
    EVT_BUTTON(ID_BTN_TL_TIME_DEPEND, Timeline_cls::OnTimeDepend)
    EVT_BUTTON(ID_BTN_TL_SELECT_ONLY, Timeline_cls::OnSelectOnly)
    EVT_BUTTON(ID_BTN_TL_MENU_VIEW, Timeline_cls::OnMenuView)
    EVT_BUTTON(ID_BTN_TL_MENU_SELECT, Timeline_cls::OnMenuSelect)
    EVT_BUTTON(ID_BTN_TL_MENU_TIMELINE, Timeline_cls::OnMenuTimeline)
    EVT_BUTTON(ID_BTN_TL_MENU_CHANNEL, Timeline_cls::OnMenuChannel)
    EVT_BUTTON(ID_BTN_TL_MENU_KEY, Timeline_cls::OnMenuKey)
    EVT_MENU(ID_MENU_TL_DELETE, Timeline_cls::OnMenuDelete)
    EVT_MENU(ID_MENU_TL_COPY_KEY, Timeline_cls::OnMenuCopyKey)
    EVT_MENU(ID_MENU_TL_PASTE_KEY, Timeline_cls::OnMenuPasteKey)
    EVT_MENU(ID_MENU_TL_PASTE_CVS, Timeline_cls::OnMenuPasteCVS)
    EVT_MENU_RANGE(ID_MENU_TL_EXTRAPOLATE_OFF, ID_MENU_TL_EXTRAPOLATE_ON, Timeline_cls::OnMenuExtrapolate)
    EVT_MENU(ID_MENU_TL_DESELECT, Timeline_cls::OnDeselect)
    EVT_MENU_RANGE(ID_MENU_TL_ZOOM_PLUS, ID_MENU_TL_ZOOM_MINUS, Timeline_cls::OnMenuZoom)
    EVT_MENU(ID_MENU_TL_TIME_DEPEND, Timeline_cls::OnMenuTimeDepend)
    EVT_MENU(ID_MENU_TL_SHY, Timeline_cls::OnMenuShy)
    EVT_MENU(ID_MENU_TL_WA_IN, Timeline_cls::OnMenuTLIn)
    EVT_MENU(ID_MENU_TL_WA_OUT, Timeline_cls::OnMenuTLOut)
    EVT_MENU(ID_MENU_TL_OFFSET_PLUS1, Timeline_cls::OnMenuTLPlus1)
    EVT_MENU(ID_MENU_TL_OFFSET_MINUS1, Timeline_cls::OnMenuTLMinus1)
    EVT_MENU(ID_MENU_TL_OFFSET_PLUS10, Timeline_cls::OnMenuTLPlus10)
    EVT_MENU(ID_MENU_TL_OFFSET_MINUS10, Timeline_cls::OnMenuTLMinus10)
    EVT_TEXT_ENTER(ID_TEXT_TL_FRAME, Timeline_cls::OnFrame)
    EVT_TEXT_ENTER(ID_TEXT_TL_SUBFRAME, Timeline_cls::OnFrame)
    EVT_SIZE(Timeline_cls::OnSize)
wxEND_EVENT_TABLE()

namespace {

// A two-state toggle whose pressed look is its normal art.
BitmapPanel_cls* NewToggle(wxWindow* parent, int id, const char* off, const char* on)
{
    BitmapPanel_cls* b = new BitmapPanel_cls(parent, id, wxDefaultPosition, wxSize(18, 18));
    b->AddBitmapStr(off, off);
    b->AddBitmapStr(on, on);
    b->mbSendEvent = true;
    b->SetBorder(1, 1);
    return b;
}

// The number a field's text begins with, in base 10 ("12abc" reads 12, beyond the int range
// the nearer end); false when it begins with no number.
bool ReadLeadingInt(const wxString& text, int& value)
{
    const std::wstring s = text.ToStdWstring();
    const wchar_t* begin = s.c_str();
    wchar_t* end = nullptr;
    errno = 0;
    // wcstoll skips leading white space and takes an optional sign, so " -7x" reads -7; end stays
    // at begin when no digit follows, which is the false case.
    const long long v = std::wcstoll(begin, &end, 10);
    if (end == begin) return false;
    // On overflow wcstoll returns LLONG_MAX or LLONG_MIN, and the clamp narrows that to the int
    // ends, so "99999999999" reads 2147483647.
    value = (int)std::clamp<long long>(v, INT_MIN, INT_MAX);
    return true;
}

}  // namespace

Timeline_cls::Timeline_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(parent, id, pos, size, style)
{
    // The settings list must exist with its defaults before UpdatePanels, at the end of the
    // constructor, reads the sash and the range.
    SetToDefaultParam();
    miDragMode = AA_DRAG_NONE;
    // The scratch bitmap stays selected into mDCScratch for the panel's life, so rows can measure
    // names with it; the destructor releases it again.
    mBitmapScratch.Create(240, 36);
    mDCScratch.SelectObject(mBitmapScratch);
    SetPanelType(_PANEL_TIMELINE, _PANEL_UNDEFINED);

    // Freeze holds back repaints while the children are added; the matching Thaw comes after both
    // Layout calls.
    Freeze();
    wxBoxSizer* main = ConstructHeader(PANELBAR_ZOOM_DEFAULT_HIDESHOW);
    mpCPanelBar->Freeze();
    // After the type icon and the selector, before the stretch.
    size_t at = std::min<size_t>(2, mpCPanelBar->GetSizer()->GetItemCount());
    // InsertMenuButton advances at after each insert, so the five buttons land in the order View,
    // Select, Timeline, Channel, Key. When the bar holds fewer than two items, they go at its end.
    InsertMenuButton(mpCButtonView, ID_BTN_TL_MENU_VIEW, "View", at);
    InsertMenuButton(mpCButtonSelect, ID_BTN_TL_MENU_SELECT, "Select", at);
    InsertMenuButton(mpCButtonTimeline, ID_BTN_TL_MENU_TIMELINE, "Timeline", at);
    InsertMenuButton(mpCButtonChannel, ID_BTN_TL_MENU_CHANNEL, "Channel", at);
    InsertMenuButton(mpCButtonKey, ID_BTN_TL_MENU_KEY, "Key", at);

    wxBoxSizer* rowTics = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* rowAA = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* rowWA = new wxBoxSizer(wxHORIZONTAL);
    mpSizerTics = new wxBoxSizer(wxHORIZONTAL);
    mpSizerAA = new wxBoxSizer(wxHORIZONTAL);
    mpSizerWA = new wxBoxSizer(wxHORIZONTAL);

    // These windows are children of this panel, so wxWidgets destroys them with it; the pointers
    // are never deleted here.
    mpCTimelineAA = new TimelineAA_cls(this);
    mpCTimelineTics = new TimelineTics_cls(this);
    mpCTimelineWA = new TimelineWA_cls(this);
    mpCTimelineParam = new TimelineParam_cls(this);
    mpCPlayCtrl = new PlayCtrl_cls(this);

    mpCButtonKilroy = NewToggle(this, ID_BTN_TL_KILROY, "wxART_KILROY_S_N", "wxART_KILROY_S_P");
    mpCButtonTimeDepend = NewToggle(this, ID_BTN_TL_TIME_DEPEND, "wxART_TIME_N", "wxART_TIME_P");
    mpCButtonSelectOnly = NewToggle(this, ID_BTN_TL_SELECT_ONLY, "wxART_ARROW_N", "wxART_ARROW_P");
    // Unlike the toggles, this button has a single art pair; a click moves on to the next label
    // mode in OnTicsMode.
    mpCButtonTicsMode = new BitmapPanel_cls(this, ID_BTN_TL_TICS_MODE, wxDefaultPosition, wxSize(16, 16));
    mpCButtonTicsMode->AddBitmapStr("wxART_SELECTOR_N", "wxART_SELECTOR_P");
    mpCButtonTicsMode->mbSendEvent = true;
    mpCButtonTicsMode->SetBorder(1, 1);
    // Starts with mode 0's name; ReadStrLine replaces it with the name of a mode loaded from the
    // layout.
    mpTextTicsMode =
        new wxStaticText(this, wxID_ANY, Tics_cls::msAstrTicsMode[0], wxDefaultPosition, wxSize(104, 16), 0);
    // The longest mode name fits the label's width only in the small font.
    mpTextTicsMode->SetFont(*wxSMALL_FONT);

    // Every strip row starts with 136 pixels of controls, then a spacer up to the sash.
    rowTics->AddSpacer(16);
    rowTics->Add(mpCButtonTicsMode, 0, wxEXPAND);
    rowTics->Add(mpTextTicsMode, 0, wxEXPAND);
    // The zero-size spacer in front of each strip is what UpdatePanels widens to sash minus 136,
    // so all three strips start at the sash; the default sash of 180 gives 44 pixels.
    mpSpacerTics = mpSizerTics->Add(0, 0, 0, wxEXPAND);
    mpSizerTics->Add(mpCTimelineTics, 1, wxEXPAND);
    rowTics->Add(mpSizerTics, 1, wxEXPAND);

    // 82 plus three 18-pixel toggles makes 136; the ruler row makes 16 + 16 + 104 and the frame
    // row 80 + 56.
    rowAA->AddSpacer(82);
    rowAA->Add(mpCButtonSelectOnly, 0, wxEXPAND);
    rowAA->Add(mpCButtonTimeDepend, 0, wxEXPAND);
    rowAA->Add(mpCButtonKilroy, 0, wxEXPAND);
    mpSpacerAA = mpSizerAA->Add(0, 0, 0, wxEXPAND);
    mpSizerAA->Add(mpCTimelineAA, 1, wxEXPAND);
    rowAA->Add(mpSizerAA, 1, wxEXPAND);
    rowAA->AddSpacer(12);

    mpTextFrame = new AtoSTextCtrl_cls(this, ID_TEXT_TL_FRAME, "0", wxDefaultPosition, wxSize(80, -1), 0);
    mpTextSubFrame = new AtoSTextCtrl_cls(this, ID_TEXT_TL_SUBFRAME, "0", wxDefaultPosition, wxSize(56, -1), 0);
    rowWA->Add(mpTextFrame, 0, wxEXPAND);
    rowWA->Add(mpTextSubFrame, 0, wxEXPAND);
    mpSpacerWA = mpSizerWA->Add(0, 0, 0, wxEXPAND);
    mpSizerWA->Add(mpCTimelineWA, 1, wxEXPAND);
    rowWA->Add(mpSizerWA, 1, wxEXPAND);
    rowWA->AddSpacer(12);

    // Top to bottom: range strip, ruler, working area, the parameter rows, then the play strip.
    // The parameter rows are the only item with proportion 1, so they take all spare height.
    main->Add(rowAA, 0, wxEXPAND);
    main->Add(rowTics, 0, wxEXPAND);
    main->Add(rowWA, 0, wxEXPAND);
    main->Add(mpCTimelineParam, 1, wxEXPAND);
    main->Add(mpCPlayCtrl, 0, wxEXPAND);

    // In a narrow pane the header gives way rather than widen the panel (the play strip
    // scrolls), so the strips keep the pane's width.
    mpCPanelBar->SetMinSize(wxSize(0, -1));
    mpCPanelBar->Layout();
    mpCPanelBar->Thaw();
    Layout();
    Thaw();
    // The least height the layout leaves the panel: its header, strips and play strip with the
    // strip's scroll bar, so that no window height or divider cuts the play controls off.
    const int above = main->CalcMin().y - mpCPlayCtrl->GetMinSize().y;
    // The play strip's plain minimum is swapped for its height including the scroll bar.
    SetMinSize(wxSize(-1, above + mpCPlayCtrl->GetHeightWithBar()));
    // On this first call a sash other than 136, such as the default 180, differs from
    // miSashXApplied, so the spacers get their width here.
    UpdatePanels("ALL", false);
}

// Only the settings list and the drag mode are set up; every window pointer stays null, because
// the subclass builds its own windows.
Timeline_cls::Timeline_cls(wxWindow* parent, BarePanel_cls)
    : wxPanelEX(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL)
{
    SetToDefaultParam();
    miDragMode = AA_DRAG_NONE;
}

void Timeline_cls::InsertMenuButton(TextButton_cls*& button, int buttonId, const char* word, size_t& at)
{
    StringProvider_cls* strings = GetPCStringProvider();
    // Without a string provider, the word itself is the label.
    button = new TextButton_cls(mpCPanelBar, buttonId, strings ? strings->GetStrMenu(word) : wxString(word));
    button->SetEventTarget(this);
    // Post-increment puts the next button right after this one.
    mpCPanelBar->GetSizer()->Insert(at++, new VCenter_cls(button), 0, wxEXPAND);
}

Timeline_cls::~Timeline_cls()
{
    // The bitmap is taken out of the memory DC before the two members are destroyed.
    mDCScratch.SelectObject(wxNullBitmap);
}

void Timeline_cls::SetToDefaultParam()
{
    ConfItemList_cls& list = mCConfList;
    list.Clear();
    list.SetTag("TimeLine");
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // Each entry binds a member to its key in the layout text, with the default body it starts
    // from.
    list.Add(&mCAAMin, "AAMin=", "0", "");
    // The range end defaults to the scene's last frame, or 100 while no time controller exists.
    list.Add(&mCAAMax, "AAMax=", wxString::Format("%d", time ? time->GetFrameMax() : 100), "");
    list.Add(&mCTicMode, "TicMode=", "0", "");
    list.Add(&mCSashX, "SashX=", wxString::Format("%d", 180), "");
    list.Add(&mCFontSize, "FontSize=", "1", "");
    list.Add(&mCKilroy, "Kilroy=", "0", "");
    list.Add(&mCTimeDepend, "TimeDepend=", "0", "");
    list.Add(&mCSelectOnly, "SelectOnly=", "0", "");
    // The spacers start at zero width, which fits a sash of exactly 136; marking 136 as applied
    // makes the next UpdatePanels apply any other sash.
    miSashXApplied = kLeftColumn;
}

int Timeline_cls::GetLineHeight() const
{
    return FontProvider_cls::GetHeight((int)mCFontSize.GetBodyINT());
}

int Timeline_cls::GetSashX() const
{
    // The clamp keeps an out-of-range stored sash from wrapping when narrowed to int.
    return (int)std::clamp<long long>(mCSashX.GetBodyINT(), INT_MIN, INT_MAX);
}

void Timeline_cls::UpdatePanels(const wxString& tags, bool withBar)
{
    if (!IsUpdateTarget(tags)) return;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    Queue_cls* queue = GetPCQueue();
    // A displayed range that ended at the scene's end, or reaches past it now, follows it.
    if (time && queue && queue->mbFrameMaxChanged) {
        const long long length = time->GetFrameMax();
        const long long end = mCAAMax.GetBodyINT();
        // Worked cases: an end of 200 that matched the old length 200 follows a new length of 150
        // or 300; an end of 120 stays when the length grows from 200 to 300; an end of 250 drops
        // to 150 when the length shrinks to 150. A length of 0 puts the start at 0.
        if (end == queue->miPrevFrameMax || length < end) {
            mCAAMax.SetBodyFromData(length);
            // A start left beyond the new end would turn the range over.
            if (mCAAMin.GetBodyINT() >= length) mCAAMin.SetBodyFromData(std::max<long long>(length - 1, 0));
        }
    }
    const int sash = GetSashX();
    if (sash != miSashXApplied) {
        // A sash left of the control column gives a zero-width spacer, never a negative one.
        const wxSize gap(std::max(sash - kLeftColumn, 0), 0);
        for (wxSizerItem* spacer : {mpSpacerTics, mpSpacerAA, mpSpacerWA}) spacer->SetMinSize(gap);
        // Laying out only the three strip sizers is enough for the new spacer widths to take
        // effect.
        for (wxBoxSizer* row : {mpSizerTics, mpSizerAA, mpSizerWA}) row->Layout();
        miSashXApplied = sash;
    }
    RepaintRows();
    mpCTimelineTics->Refresh(true);
    mpCTimelineAA->Refresh(true);
    mpCTimelineWA->Refresh(true);
    mpCPlayCtrl->UpdatePanels();
    // The header bar repaints only when the caller asks for it.
    if (withBar && mpCPanelBar) mpCPanelBar->Refresh(true);
    UpdateTextCtrls();
    UpdateStatusButtons();
}

void Timeline_cls::RepaintRows()
{
    if (mpCTimelineParam) mpCTimelineParam->Refresh(false);
}

void Timeline_cls::UpdateTextCtrls()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time) return;
    int frame = 0, sub = 0;
    time->GetFrameFromNT(time->GetCurrentNT(false), frame, sub);
    // Unchanged texts are left alone, so a refresh does not move the caret of a field.
    const wxString f = wxString::Format("%d", frame);
    const wxString s = wxString::Format("%d", sub);
    // ChangeValue, unlike SetValue, sends no text-change event.
    if (mpTextFrame->GetValue() != f) mpTextFrame->ChangeValue(f);
    if (mpTextSubFrame->GetValue() != s) mpTextSubFrame->ChangeValue(s);
}

void Timeline_cls::UpdateStatusButtons()
{
    // The toggles show the settings: status 1 when a filter is on, 0 when off.
    mpCButtonKilroy->SetStatus(mCKilroy.GetBodyBOOL() ? 1 : 0);
    mpCButtonTimeDepend->SetStatus(mCTimeDepend.GetBodyBOOL() ? 1 : 0);
    mpCButtonSelectOnly->SetStatus(mCSelectOnly.GetBodyBOOL() ? 1 : 0);
}

void Timeline_cls::Zoom(int step)
{
    // Worked bounds: index 6 with step +1 stays 6, and index 0 with step -1 stays 0. The View
    // menu's zoom entries go to ExpandAA instead.
    const long long size = std::clamp<long long>(mCFontSize.GetBodyINT() + step, 0, 6);
    mCFontSize.SetBodyFromData(size);
    UpdatePanels("ALL", false);
}

void Timeline_cls::ProcAfterMath(const wxString& word, const wxString& argument)
{
    mstrLastNotice = word;
    // The word is kept first, then passed on to the parameter rows.
    mpCTimelineParam->ProcAfterMath(word, argument);
    RepaintRows();
}

void Timeline_cls::Serialize(wxString& text)
{
    ConfListContainer_cls::Serialize(text);
}

void Timeline_cls::ReadStrLine(std::wistream& stream, wxString line, wxString tag)
{
    if (!ConfListContainer_cls::ReadStrLine(stream, line, tag)) return;
    // The mode's name goes with a mode read from the layout too.
    const int mode = GetTicMode();
    // A stored mode outside 0 to 2 leaves the label as it was, since the name array has three
    // entries.
    if (mode >= 0 && mode <= 2) mpTextTicsMode->SetLabel(Tics_cls::msAstrTicsMode[mode]);
}

void Timeline_cls::OnTicsMode(wxCommandEvent& event)
{
    (void)event;
    // The mode cycles 0, 1, 2, 0; a stored value out of range also restarts at 0.
    long long mode = mCTicMode.GetBodyINT() + 1;
    if (mode > 2 || mode < 0) mode = 0;
    mpTextTicsMode->SetLabel(Tics_cls::msAstrTicsMode[mode]);
    mCTicMode.SetBodyFromData(mode);
    // Only the ruler and the working-area strip draw with the label mode, so only they repaint.
    mpCTimelineTics->Refresh(true);
    mpCTimelineWA->Refresh(true);
}

void Timeline_cls::OnKilroy(wxCommandEvent& event)
{
    (void)event;
    // Here the button is the source and the setting copies its status; SetFilter goes the other
    // way for menu commands.
    mCKilroy.SetBodyFromDataBOOL(mpCButtonKilroy->mStatus != 0);
    RepaintRows();
}

void Timeline_cls::OnTimeDepend(wxCommandEvent& event)
{
    (void)event;
    mCTimeDepend.SetBodyFromDataBOOL(mpCButtonTimeDepend->mStatus != 0);
    RepaintRows();
}

void Timeline_cls::OnSelectOnly(wxCommandEvent& event)
{
    (void)event;
    mCSelectOnly.SetBodyFromDataBOOL(mpCButtonSelectOnly->mStatus != 0);
    RepaintRows();
}

void Timeline_cls::SetFilter(ConfItemBOOL_cls& item, BitmapPanel_cls* toggle, bool on)
{
    // Menu commands set the setting first, then make the toggle show it and repaint it.
    item.SetBodyFromDataBOOL(on);
    toggle->SetStatus(on ? 1 : 0);
    toggle->Refresh();
    RepaintRows();
}

void Timeline_cls::OnMenuTimeDepend(wxCommandEvent& event)
{
    (void)event;
    SetFilter(mCTimeDepend, mpCButtonTimeDepend, !mCTimeDepend.GetBodyBOOL());
}

void Timeline_cls::OnMenuShy(wxCommandEvent& event)
{
    (void)event;
    // The Shy entry flips the same setting as the Kilroy toggle.
    SetFilter(mCKilroy, mpCButtonKilroy, !mCKilroy.GetBodyBOOL());
}

void Timeline_cls::OnMenuView(wxCommandEvent& event)
{
    (void)event;
    Shortcut_cls* keys = GetPCShortcut();
    wxMenu menu;
    ShortcutGUI_cls::SetMenuItem(keys, &menu, ID_MENU_TL_ZOOM_PLUS, "");
    ShortcutGUI_cls::SetMenuItem(keys, &menu, ID_MENU_TL_ZOOM_MINUS, "");
    // The check mark shows whether the panel bar's items are currently shown; without a bar it is
    // unchecked.
    ShortcutGUI_cls::SetMenuCheckItem(keys, &menu, ID_MENU_SHOW_PANEL_MANAGE, mpCPanelBar && mpCPanelBar->mbItemShown);
    mpCButtonView->PopMenu(this, &menu);
}

void Timeline_cls::OnMenuSelect(wxCommandEvent& event)
{
    (void)event;
    wxMenu menu;
    ShortcutGUI_cls::SetMenuItem(GetPCShortcut(), &menu, ID_MENU_TL_DESELECT, "");
    mpCButtonSelect->PopMenu(this, &menu);
}

void Timeline_cls::OnMenuTimeline(wxCommandEvent& event)
{
    (void)event;
    Shortcut_cls* keys = GetPCShortcut();
    wxMenu menu;
    // The loop covers the six consecutive ids from WA_IN through OFFSET_MINUS10, so an id added
    // between them in the enum also joins this menu.
    for (int id = ID_MENU_TL_WA_IN; id <= ID_MENU_TL_OFFSET_MINUS10; ++id) ShortcutGUI_cls::SetMenuItem(keys, &menu, id, "");
    mpCButtonTimeline->PopMenu(this, &menu);
}

void Timeline_cls::OnDeselect(wxCommandEvent& event)
{
    (void)event;
    if (SceneObjCtrl_cls* scene = GetPCSceneObjCtrl()) scene->Select("", false, true, false);
}

void Timeline_cls::OnMenuZoom(wxCommandEvent& event)
{
    // The bool picks ExpandAA's direction; UpdatePanels then repaints every strip with the new
    // range.
    ExpandAA(event.GetId() == ID_MENU_TL_ZOOM_PLUS);
    UpdatePanels("ALL", false);
}

void Timeline_cls::OnMenuTLIn(wxCommandEvent& event)
{
    (void)event;
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->SetWAMinCommand(time->GetFrameCurrent());
}

void Timeline_cls::OnMenuTLOut(wxCommandEvent& event)
{
    (void)event;
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->SetWAMaxCommand(time->GetFrameCurrent());
}

void Timeline_cls::OnMenuTLPlus1(wxCommandEvent& event)
{
    (void)event;
    // The four offset entries share this command, with steps 1, -1, 10 and -10.
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->SetCurrentFrameToNextCommand(1, true);
}

void Timeline_cls::OnMenuTLMinus1(wxCommandEvent& event)
{
    (void)event;
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->SetCurrentFrameToNextCommand(-1, true);
}

void Timeline_cls::OnMenuTLPlus10(wxCommandEvent& event)
{
    (void)event;
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->SetCurrentFrameToNextCommand(10, true);
}

void Timeline_cls::OnMenuTLMinus10(wxCommandEvent& event)
{
    (void)event;
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->SetCurrentFrameToNextCommand(-10, true);
}

// Enter or Tab in either field jumps to both fields' frame and sub-frame. A field that does
// not begin with a number is not taken: the fields show the current time again.
void Timeline_cls::OnFrame(wxCommandEvent& event)
{
    (void)event;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time) return;
    int frame = 0, sub = 0;
    // Both fields must begin with a number: frame "12x" with sub "3" jumps to frame 12, sub-frame
    // 3, but an empty sub field moves nothing and both fields show the current time again.
    if (!ReadLeadingInt(mpTextFrame->GetValue(), frame) || !ReadLeadingInt(mpTextSubFrame->GetValue(), sub)) {
        UpdateTextCtrls();
        return;
    }
    // The frame and sub-frame are combined into one time value by the controller; nothing happens
    // here when no controller exists.
    time->SetCurrentNTCommand(time->GetNormalizedValue(frame, sub, 0));
}

void Timeline_cls::OnSize(wxSizeEvent& event)
{
    // Every resize repaints and re-applies the sash; Skip lets the default size handling run as
    // well.
    UpdatePanels("ALL", false);
    event.Skip();
}
