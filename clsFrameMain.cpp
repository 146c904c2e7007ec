/*
 * The main window of the program: a ribbon above a tree of splittable panels, and a six-field
 * status bar that carries a note field, a progress gauge with an abort button, a recording gauge
 * and a memory readout. Ribbon clicks and their drop-down menus are routed to the main controller
 * and to the registry's services; menu items use ribbon ids plus ID_MENU_RIBBON_OFFSET and are
 * sent back as ribbon events. Each frame adds itself to the main controller's frame list in its
 * constructor and leaves it in its destructor; index 0 is the frame that the hooks and the free
 * functions at the end of the file address. The idle handler builds the layout on its first pass,
 * then plays time, keeps the memory budget, clears the abort request and refreshes panels on every
 * pass. Serialize and ReadStrLine write and read one "FrameMain" block of the layout text per
 * frame.
 */
#include "clsFrameMain.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/toolbar.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>

#include "CORE/clsThreadCommon.h"
#include "CORE/clsUseGZ.h"
#include "GLCANVAS/clsView3D.h"
#include "GRAPHIC/clsReadPNG.h"
#include "MYGL/clsGLInfo.h"
#include "MYGL/clsTextureProvider.h"
#include "MYGL/clsVBOHFProvider.h"
#include "PREFERENCE/clsPreference.h"
#include "PREFERENCE/clsShortcut.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/READTHREAD/clsDataReadThread.h"
#include "TIMELINE/clsScene.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clsPopupMenuEX.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/EX/clswxStatusBarEX.h"
#include "WIDGETCTRL/PANEL/clsPanelFactory.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"
#include "WIDGETCTRL/TEXT/clsConsoleCtrl.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "clsAboutBox.h"
#include "clsMain.h"
#include "clsRibbonUI.h"

// Every object and light button goes to OnRbnNewObject, which tells them apart by id; the cache
// and object buttons open their menus on a click as well as on the drop-down arrow.
wxBEGIN_EVENT_TABLE(FrameMain_cls, wxFrame)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_OPEN_PROJECT, FrameMain_cls::OnRbnOpenProject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_OPEN_RECENT, FrameMain_cls::OnRbnOpenRecent)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_SAVE_PROJECT, FrameMain_cls::OnRbnSaveProject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_SAVE_PROJECT_AS, FrameMain_cls::OnRbnSaveProjectAs)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_SCENE, FrameMain_cls::OnRbnScene)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_UNDO, FrameMain_cls::OnRbnUndo)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_REDO, FrameMain_cls::OnRbnRedo)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_PREFERENCE, FrameMain_cls::OnRbnPreference)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_CACHE, FrameMain_cls::OnDropCache)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_CLEAR_CACHE_TEXTURE, FrameMain_cls::OnRbnClearCacheTexture)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_CLEAR_CACHE_VBO, FrameMain_cls::OnRbnClearCacheVBO)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_OBJECTS, FrameMain_cls::OnDropObjects)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_OBJECT_BOX, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_OBJECT_SPHERE, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_OBJECT_PLANE, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_OBJECT_CONE, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_OBJECT_CYLINDER, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_OBJECT_MESH, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_OBJECT_TEXT, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_CUSTOM_GRID, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_LIGHT_PARALLEL, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_LIGHT_POINT, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_LIGHT_SPOT, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_CAMERA, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_EMPTY, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_WORLD, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_DUPLICATE, FrameMain_cls::OnRbnDuplicate)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_OBJECTS_DELETE, FrameMain_cls::OnRbnObjectsDelete)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_VOLUMEBOX, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_ISOSURFACE, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_PARTICLE, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_STREAMLINE, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_HEIGHTFIELD, FrameMain_cls::OnRbnNewObject)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_INFO, FrameMain_cls::OnRbnInfo)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_HELP, FrameMain_cls::OnRbnHelp)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_TOOLTIP, FrameMain_cls::OnRbnToolTip)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_INFO_GL, FrameMain_cls::OnRbnInfoGL)
    EVT_RIBBONTOOLBAR_CLICKED(ID_RBN_INFO_STATUS, FrameMain_cls::OnRbnInfoStatus)
    EVT_RIBBONTOOLBAR_DROPDOWN_CLICKED(ID_RBN_OPEN_RECENT, FrameMain_cls::OnDropRecent)
    EVT_RIBBONTOOLBAR_DROPDOWN_CLICKED(ID_RBN_SAVE_PROJECT, FrameMain_cls::OnDropSaveFile)
    EVT_RIBBONTOOLBAR_DROPDOWN_CLICKED(ID_RBN_OBJECTS, FrameMain_cls::OnDropObjects)
    EVT_RIBBONTOOLBAR_DROPDOWN_CLICKED(ID_RBN_CACHE, FrameMain_cls::OnDropCache)
    EVT_RIBBONTOOLBAR_DROPDOWN_CLICKED(ID_RBN_INFO, FrameMain_cls::OnDropInfo)
    EVT_BUTTON(ID_BTN_ABORT, FrameMain_cls::OnButtonAbort)
    EVT_MENU_RANGE(ID_MENU_COMMON_FIRST, ID_MENU_COMMON_LAST, FrameMain_cls::OnMenuCommon)
    EVT_MENU_RANGE(ID_MENU_RECENT_FIRST, ID_MENU_RECENT_LAST, FrameMain_cls::OnMenuRecent)
    EVT_MENU(ID_MENU_SPLITTER_SIZE, FrameMain_cls::OnMenuSplitterSize)
    EVT_MENU(ID_MENU_DATA_READ, FrameMain_cls::OnMenuFromSubThread)
    EVT_MENU(ID_MENU_LOG, FrameMain_cls::OnMenuLog)
    EVT_MENU(ID_MENU_TL_PLUS1, FrameMain_cls::OnMenuTLPlus1)
    EVT_MENU(ID_MENU_TL_MINUS1, FrameMain_cls::OnMenuTLMinus1)
    EVT_MENU(ID_MENU_TL_PLUS10, FrameMain_cls::OnMenuTLPlus10)
    EVT_MENU(ID_MENU_TL_MINUS10, FrameMain_cls::OnMenuTLMinus10)
    EVT_CHAR_HOOK(FrameMain_cls::OnKeyDown)
    EVT_SIZE(FrameMain_cls::OnSizeFrameMain)
    EVT_CLOSE(FrameMain_cls::OnClose)
    EVT_IDLE(FrameMain_cls::OnIdle)
wxEND_EVENT_TABLE()

namespace {
// From a ribbon bar the menu opens under the clicked tool; an event without a bar opens it at the
// mouse over the frame.
void PopupDefault(FrameMain_cls* frame, wxRibbonToolBarEvent& event, wxMenu* menu)
{
    if (event.GetBar())
        event.PopupMenu(menu);
    else
        frame->PopupMenu(menu);
}

// All menu pictures are 36 by 36, from the art provider's "wxART_OTHER_C" client.
wxBitmap MenuArt(const wxString& id)
{
    return wxArtProvider::GetBitmap(id, "wxART_OTHER_C", wxSize(36, 36));
}

// The item is only made, not appended; an empty art id leaves it without a bitmap.
wxMenuItem* NewItem(wxMenu* menu, int id, const wxString& label, const wxString& help, const wxString& art)
{
    wxMenuItem* item = new wxMenuItem(menu, id, label, help);
    if (!art.empty()) item->SetBitmap(MenuArt(art));
    return item;
}

// A steady clock, so the gauge throttle is not moved by changes of the wall clock.
long long NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// Every drop-down handler shows its menu through this pointer; putting another function here
// changes how all of them pop up.
void (*FrameMain_cls::msfnPopup)(FrameMain_cls* frame, wxRibbonToolBarEvent& event, wxMenu* menu) = PopupDefault;

FrameMain_cls::FrameMain_cls(const wxString& title, Main_cls* main, int x, int y, int width, int height)
    : wxFrame(nullptr, wxID_ANY, title, wxPoint(x, y), wxSize(width, height), wxDEFAULT_FRAME_STYLE),
      mpCMain(main),
      mstrTitle(title)
{
    // Vertical: the ribbon keeps its own height (proportion 0) and the panel tree takes all the
    // rest (proportion 1).
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    mpCRibbonUI = new RibbonUI_cls(this);
    sizer->Add(mpCRibbonUI->mpCRibbonBar, 0, wxEXPAND);
    mpCSplittableWindow = new SplittableWindow_cls(this);
    sizer->Add(mpCSplittableWindow, 1, wxEXPAND);
    SetSizer(sizer);

    // Fields: 0 notes, 1 progress gauge and abort button, 2 progress text, 3 recording gauge, 4
    // recording text, 5 memory; the two -1 fields share the width the fixed ones leave.
    SetStatusBar(new wxStatusBarEX(this, 0));
    const int widths[6] = {180, 180, -1, 180, -1, 120};
    GetStatusBar()->SetFieldsCount(6, widths);
    // Every field starts empty until it has something to say to the user.
    for (int i = 0; i < 6; ++i) PushStatusText("", i);

    // Owner-drawn: the toolkit's button needs ten pixels of padding around its icon, more than
    // the 16 by 16 it has in the status bar.
    mpButtonAbort = new BitmapPanel_cls(GetStatusBar(), ID_BTN_ABORT, wxDefaultPosition, wxSize(16, 16));
    // Both states of the button show the same abort picture at 16 by 16.
    mpButtonAbort->SetDefaultButton();
    mpButtonAbort->mBitmapSize = wxSize(16, 16);
    mpButtonAbort->AddBitmapStr("wxART_ABORT", "wxART_ABORT");
    // Both gauges run 0 to 100; SetGaugeValue relies on that range.
    mpGaugeProgress = new wxGauge(GetStatusBar(), wxID_ANY, 100);
    mpGaugeRecord = new wxGauge(GetStatusBar(), wxID_ANY, 100);
    // The frame's size event comes before the status bar has its new width; placed only then,
    // the controls kept the fields of the old width (after a window was made small and large
    // again, the recording gauge sat in the progress text).
    GetStatusBar()->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        PlaceStatusControls();
        event.Skip();
    });

    // Registered only with a controller; the first frame made becomes index 0.
    if (mpCMain) mpCMain->mVpCFrameMain.push_back(this);
}

FrameMain_cls::~FrameMain_cls()
{
    // Taken out of the controller's list so that FrameMainAt and the hooks never hand out a
    // destroyed frame; erase-remove drops every entry of this frame.
    if (mpCMain) {
        auto& v = mpCMain->mVpCFrameMain;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    // The ribbon helper is a plain object owned here; its bar window is a child of the frame and
    // goes with it.
    delete mpCRibbonUI;
}

// ---------------------------------------------------------------------------------------------
// Status bar, title, abort

void FrameMain_cls::UpdateTitle()
{
    // Without a controller there is no project to show, and the title stays as it is.
    if (!mpCMain) return;
    // Example: mstrTitle "App", path "/d/p.prj", project opened and scene modified gives "*App -
    // /d/p.prj"; a path that is not an opened project keeps the current title, only without its
    // star.
    const wxString path = mpCMain->mCLastFileHVP.GetBodySTR();
    wxString title = GetTitle();
    // The old star is removed first so that a saved scene loses it and a modified one never gets
    // two.
    if (title.StartsWith("*")) title.Remove(0, 1);
    if (path.empty()) {
        title = Main_cls::GetStrTitle();
    } else if (mpCMain->mbProjectFileOpened) {
        title = mstrTitle + " - " + path;
    }
    // Unsaved edits are marked as desktop programs do, with a star in front.
    if (mpCMain->IsSceneModified()) title = "*" + title;
    // Setting the same title again would still repaint the frame, so it is only set when
    // different.
    if (title != GetTitle()) SetTitle(title);
}

// Every finished frame of a 3D view reports here. The gauges and texts are touched only when
// they change: redrawing the status bar for nothing made the toolkit repaint the views, whose
// paint reports again, so the program never went idle.
void FrameMain_cls::SetGauge(int percent, bool force)
{
    // Example: a call at 1000 ms passes, one at 1050 ms returns at once, one at 1100 ms passes
    // again; force skips the wait and only passing calls move the time stamp.
    const long long now = NowMs();
    if (!force && mPrevGaugeTime + 100 > now) return;
    mPrevGaugeTime = now;
    // The gauge is clamped, while the text below shows the percent as given.
    SetGaugeValue(mpGaugeProgress, std::clamp(percent, 0, 100));

    // A pending gauge message is shown once, as in "40%:Reading", and then cleared.
    wxString text = wxString::Format("%d%%", percent);
    if (!mstrGaugeMessage.empty()) {
        text += ":" + mstrGaugeMessage;
        mstrGaugeMessage.clear();
    }
    SetStatusTextIfChanged(text, 2);

    TimeCtrl_cls* time = GetPCTimeCtrl();
    wxString record = "Not Recording";
    int recordPercent = 100;
    // Recording progress is shown only while time plays in some direction and either records or
    // exports; otherwise the gauge stands full.
    if (time && time->mnPlayDirection != 0 && (time->mbRecording || time->mbExporting)) {
        const double p = time->GetOutputPercent();
        record = time->GetStrRecordInfo(p);
        // The percent is cut, not rounded: 99.9 gives 99.
        recordPercent = (int)p;
    } else if (time && !time->mstrRunStopped.empty()) {
        // Why the last run stopped short stays in sight until the next one starts.
        record = time->mstrRunStopped;
        record.Replace("\n", " ");
    }
    SetGaugeValue(mpGaugeRecord, std::clamp(recordPercent, 0, 100));
    SetStatusTextIfChanged(record, 4);
}

// Returning on an equal value keeps the status bar from repainting on every frame.
void FrameMain_cls::SetGaugeValue(wxGauge* gauge, int value)
{
    if (gauge->GetValue() == value) return;
    // Through the top first, so that the toolkit shows the new value at once instead of
    // animating towards it.
    gauge->SetRange(101);
    gauge->SetValue(101);
    gauge->SetRange(100);
    gauge->SetValue(value);
    // Refresh and Update paint the gauge now, not at the next paint event.
    gauge->Refresh();
    gauge->Update();
}

void FrameMain_cls::SetStatusText(wxString text)
{
    // Notes always go to field 0; mbStatusNote makes the next idle pass clear it.
    wxFrame::SetStatusText(text, 0);
    mbStatusNote = true;
    // After a paint the toolkit sends no idle event of its own.
    wxWakeUpIdle();
}

void FrameMain_cls::SetStatusTextIfChanged(const wxString& text, int field)
{
    // Compared first so that an unchanged text does not repaint the status bar.
    if (GetStatusBar() && GetStatusBar()->GetStatusText(field) == text) return;
    wxFrame::SetStatusText(text, field);
}

// The abort request lives in the registry's clock, where the renderers poll it.
static void RequestAbort(bool on)
{
    // Nothing happens before the clock exists; OnIdle sets the flag back to false at the end of
    // every pass.
    if (TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl()) time->mbForceAbort = on;
}

void FrameMain_cls::CheckAbortion()
{
    // Polls the live mouse state instead of waiting for a click event, so a long rendering that
    // calls it can see a press on the button; a hidden button never aborts.
    if (!mpButtonAbort || !mpButtonAbort->IsShownOnScreen()) return;
    if (!wxGetMouseState().LeftIsDown()) return;
    // Only a press with the pointer inside the button's screen rectangle counts.
    if (mpButtonAbort->GetScreenRect().Contains(wxGetMousePosition())) RequestAbort(true);
}

void FrameMain_cls::OnButtonAbort(wxCommandEvent& event)
{
    (void)event;
    // The normal click path sets the same flag as the polled one.
    RequestAbort(true);
}

void FrameMain_cls::OnSizeFrameMain(wxSizeEvent& event)
{
    // Skipped on, so the frame's sizer still lays out the ribbon and the panels.
    PlaceStatusControls();
    event.Skip();
}

void FrameMain_cls::PlaceStatusControls()
{
    wxStatusBar* bar = GetStatusBar();
    // Before the gauges exist, as during the constructor, there is nothing to place.
    if (bar && mpGaugeProgress) {
        wxRect r1, r3;
        bar->GetFieldRect(1, r1);
        bar->GetFieldRect(3, r3);
        // The progress gauge leaves 20 pixels at the right of field 1 for the abort button: a
        // field 180 wide gets a gauge 160 wide and the button at x + 164; max keeps every size at
        // least 1 in tiny fields.
        mpGaugeProgress->SetSize(r1.x, r1.y + 2, std::max(r1.width - 20, 1), std::max(r1.height - 4, 1));
        mpGaugeRecord->SetSize(r3.x, r3.y + 2, std::max(r3.width, 1), std::max(r3.height - 4, 1));
        mpGaugeProgress->SetRange(100);
        mpGaugeRecord->SetRange(100);
        // The button is 16 by 16, two pixels below the field's top like the gauges.
        mpButtonAbort->SetSize(r1.x + r1.width - 16, r1.y + 2, 16, 16);
    }
}

// ---------------------------------------------------------------------------------------------
// Panels

void FrameMain_cls::UpdatePanels(const wxString& tag)
{
    // The ribbon's button states are brought up to date together with the panels.
    if (mpCRibbonUI) mpCRibbonUI->UpdateRibbonState();
    if (mpCSplittableWindow) mpCSplittableWindow->UpdatePanels(tag, false);
}

void FrameMain_cls::ProcAfterMath(wxString what, wxString arg)
{
    // Passed to the panel tree, whose panels react to the word and its argument.
    if (mpCSplittableWindow) mpCSplittableWindow->ProcAfterMath(what, arg);
}

View3D_cls* FrameMain_cls::GetPCActiveView3D()
{
    // The factory searches this frame's panel tree for its active 3D view.
    return PanelFactory_cls::GetPCActiveView3D(mpCSplittableWindow);
}

wxString FrameMain_cls::GetStrWindows()
{
    // Empty when the frame has no panel tree.
    wxString out;
    if (mpCSplittableWindow) mpCSplittableWindow->Serialize(out);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Layout text

void FrameMain_cls::Serialize(wxString& out, int index)
{
    // Example: frame 1 at 800 by 600 writes "FrameMain::1::800::600", then the tree's own lines,
    // then "FrameMain::Close", which ends the block for ProceedParse.
    const wxSize size = GetSize();
    out += wxString::Format("FrameMain::%d::%d::%d\n", index, size.x, size.y);
    if (mpCSplittableWindow) mpCSplittableWindow->Serialize(out);
    out += "FrameMain::Close\n";
}

void FrameMain_cls::ReadStrLine(std::wistream& stream, wxString tag, wxString rest)
{
    // Other tags are not this frame's and are ignored.
    if (tag == "FrameMain") ProceedParse(stream, rest);
}

void FrameMain_cls::InstallTree(SplittableWindow_cls* tree)
{
    // Replace keeps the tree at the old tree's place in the sizer; if the old tree is not in it,
    // the new one is appended with the same stretch.
    if (mpCSplittableWindow) {
        if (!GetSizer()->Replace(mpCSplittableWindow, tree)) GetSizer()->Add(tree, 1, wxEXPAND);
        // The old tree is handed to DestroyLater rather than deleted here; the frame's pointer
        // moves to the new tree in both branches.
        SplittableWindow_cls::DestroyLater(mpCSplittableWindow);
    } else {
        GetSizer()->Add(tree, 1, wxEXPAND);
    }
    // Layout and Refresh make the new tree fill the frame at once.
    mpCSplittableWindow = tree;
    Layout();
    Refresh();
}

void FrameMain_cls::ProceedParse(std::wistream& stream, wxString rest)
{
    // Example: rest "1::800::600" gives index 1, width 800, height 600; an item that does not
    // parse leaves its 0, which the clamp turns into 200 by 150.
    long index = 0, width = 0, height = 0;
    PopStrItemFromStrLine(rest, "::").ToLong(&index);
    PopStrItemFromStrLine(rest, "::").ToLong(&width);
    PopStrItemFromStrLine(rest, "::").ToLong(&height);
    (void)index;  // every block is applied to the frame that reads it
    // The old tree leaves the sizer here, so InstallTree takes its appending branch for the tree
    // read from the block.
    if (mpCSplittableWindow) {
        GetSizer()->Detach(mpCSplittableWindow);
        SplittableWindow_cls::DestroyLater(mpCSplittableWindow);
        mpCSplittableWindow = nullptr;
    }
    // A size read from a file is kept on the screen's scale.
    SetSize(std::clamp((int)width, 200, 16384), std::clamp((int)height, 150, 16384));

    std::wstring line;
    // Lines are read until "FrameMain::Close" or the end of the stream; lines with other first
    // items are skipped.
    while (std::getline(stream, line)) {
        wxString lineRest(line);
        const wxString first = PopStrItemFromStrLine(lineRest, "::");
        if (first == "SplittableWindow") {
            const wxString second = PopStrItemFromStrLine(lineRest, "::");
            // Only the first tree of a block is built; later ones are skipped, and the loop reads
            // on past them.
            if (mpCSplittableWindow) continue;  // one tree per block
            SplittableWindow_cls* tree = new SplittableWindow_cls(this);
            // The tree reads its own lines from the same stream, so the loop goes on after the
            // tree's last line.
            tree->ReadStrLine(stream, second, lineRest);
            InstallTree(tree);
        } else if (first == "FrameMain" && lineRest == "Close") {
            break;
        }
    }
    // A block without a tree still leaves the frame one, as every use of it expects.
    if (!mpCSplittableWindow) MakeSinglePanel();
}

// The fallback layout: one 3D view as the frame's whole tree.
void FrameMain_cls::MakeSinglePanel()
{
    SplittableWindow_cls* tree = new SplittableWindow_cls(this);
    tree->GeneratePanel("VIEW3D", true);
    InstallTree(tree);
}

void FrameMain_cls::ReplaceTopSplitterbleWindow(SplittableWindow_cls* tree)
{
    // A null tree or the current top is left alone; otherwise the survivor of a split is moved
    // under the frame and marked as the top node before it is installed.
    if (!tree || tree == mpCSplittableWindow) return;
    tree->Reparent(this);
    tree->mpCParent = this;
    tree->mbTop = true;
    InstallTree(tree);
}

// ---------------------------------------------------------------------------------------------
// Keys and closing

void FrameMain_cls::OnKeyDown(wxKeyEvent& event)
{
    // Shortcuts are only looked up while no text field has the focus, so typing never triggers
    // them.
    if (!ShortcutGUI_cls::IsTypingFocus()) {
        ShortcutGUI_cls::ProcShortcutKey(GetPCShortcut(), event, this);
        // Escape also leaves full screen and shows the ribbon bar again.
        if (event.GetKeyCode() == WXK_ESCAPE) {
            ShowFullScreen(false, wxFULLSCREEN_ALL);
            if (mpCRibbonUI) mpCRibbonUI->mpCRibbonBar->Show();
            Layout();
        }
    }
    // Always skipped on, so the key still reaches the focused control.
    event.Skip();
}

void FrameMain_cls::OnClose(wxCloseEvent& event)
{
    // Only an event loop that a running console line opened itself gets here while it runs:
    // the scene it is changing stays, and the line is stopped; closing again then closes.
    if (event.CanVeto() && ConsoleCtrl_cls::IsLineRunning()) {
        ConsoleCtrl_cls::AskStopRunningLine();
        event.Veto();
        return;
    }
    // The controller may keep the window open, as MayDiscardScene returns false for an unsaved
    // scene the user will not give up.
    if (mpCMain && event.CanVeto() && !mpCMain->MayDiscardScene()) {
        event.Veto();
        return;
    }
    // The controller is told to quit before Skip lets the default close destroy the frame.
    if (mpCMain) mpCMain->ProcAfterMath("Quit", "");
    event.Skip();
}

// ---------------------------------------------------------------------------------------------
// Idle loop and worker notices

void FrameMain_cls::OnIdle(wxIdleEvent& event)
{
    // Skipped at once, so other idle handlers run whichever branch returns.
    event.Skip();
    // The first idle pass only builds the layout, from the controller or as a single 3D view, and
    // then shows the frame, which is hidden until now.
    if (mbInitIdle) {
        mbInitIdle = false;
        if (!mpCMain || !mpCMain->InitLayout()) MakeSinglePanel();
        Show();
        return;
    }
    // A note written into the first field lasts until the next idle event.
    if (mbStatusNote) {
        mbStatusNote = false;
        SetStatusTextIfChanged("", 0);
    }
    // Times this pass for the pacing of busy passes below.
    wxStopWatch watch;

    bool busy = false;
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) {
        // ProcPlay reports whether playing keeps the loop busy.
        busy = time->ProcPlay();
        // A run that stopped itself inside a paint (an export refused or failed) is told here,
        // once the drawing is over: a message box from the paint would run a loop inside it.
        wxString why;
        if (time->TakeRunStopNote(&why)) {
            wxLogWarning("%s", why.EndsWith("\n") ? why : why + "\n");
            // Forced past the throttle so the gauge and its text leave the stopped run's last
            // value.
            SetGauge(100, true);
        }
    }
    // Panels still moving by inertia also count as busy.
    if (mpCSplittableWindow && mpCSplittableWindow->IsInnertiaExist()) busy = true;

    // Panel updates held back during the pass are carried out now.
    if (mpCMain) mpCMain->UpdatePanelsFlush();

    // Over the budget one snapshot per data object goes; else, when nothing keeps the loop
    // busy, the data objects read ahead within it.
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    int objects = 0;
    // The flag is true only when not busy: only then may the data objects read ahead; the call
    // gives back the objects' memory in MB.
    if (scene) scene->KeepMemoryBudget(!busy, objects);
    const int textures = GetPCTextureProvider() ? GetPCTextureProvider()->GetUsedMemoryMB() : 0;
    // Field 5 is written on every pass, not only on change.
    wxFrame::SetStatusText(wxString::Format("%dMB %dMB(Tex)", objects, textures), 5);

    if (busy) {
        // Busy passes are stretched to about 7 ms: a pass of 3 ms sleeps 4, one of 7 ms or more
        // does not sleep.
        const long rest = 7 - (long)(watch.TimeInMicro().GetValue() / 1000);
        if (rest > 0) wxMilliSleep((unsigned long)rest);
        // The tick event keeps events coming while playing or inertia lasts, so the loop does not
        // wait for user input.
        SendMenuEvent(this, ID_MENU_IDLE_TICK);
    } else {
        // The first frame's title carries the project and its unsaved mark.
        if (mpCMain && !mpCMain->mVpCFrameMain.empty() && mpCMain->mVpCFrameMain[0] == this) UpdateTitle();
        // Ribbon states and the "IDLE" panel refresh run only when nothing is busy.
        if (mpCRibbonUI) mpCRibbonUI->UpdateRibbonState();
        if (mpCSplittableWindow) mpCSplittableWindow->UpdatePanels("IDLE", false);
    }
    // An abort request lives for the one pass in which the renderers poll it.
    RequestAbort(false);
}

void FrameMain_cls::OnMenuFromSubThread(wxCommandEvent& event)
{
    (void)event;
    // The reader posts this just before it sets its done flag: the refresh must see the flag.
    // Should it not come within the wait, the event is taken again later.
    constexpr int kNoticeWaitMs = 50;
    // If the reader's done flag is not seen within 50 ms, the event is sent again and this handler
    // runs later; the panels are not refreshed this time.
    if (!DataReadThread_cls::WaitNoticedReads(kNoticeWaitMs)) {
        SendMenuEvent(this, ID_MENU_DATA_READ);
        return;
    }
    // The loaded-frame strip, and the information page's sizes and values. The 3D views need
    // nothing: a draw waits for a running read of the frames it shows.
    if (mpCMain) mpCMain->UpdatePanels("TIMELINE::PROPERTY_INFO");
}

void FrameMain_cls::OnMenuLog(wxCommandEvent& event)
{
    // The text posted by PostLogToFrameMainNow goes through the active log target on the GUI
    // thread, then the console panel is refreshed.
    wxLogError("%s", event.GetString());
    if (mpCMain) mpCMain->UpdatePanels("CONSOLE");
}

void FrameMain_cls::OnMenuSplitterSize(wxCommandEvent& event)
{
    (void)event;
    // Passed to the tree to set the sizes its splitters need.
    if (mpCSplittableWindow) mpCSplittableWindow->SetMinimumSize();
}

static void StepFrames(int n)
{
    // The clock moves the current frame by n: plus or minus 1 or 10 in the handlers below.
    if (TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl()) time->SetCurrentFrameToNextCommand(n, true);
}

void FrameMain_cls::OnMenuTLPlus1(wxCommandEvent&) { StepFrames(1); }
void FrameMain_cls::OnMenuTLMinus1(wxCommandEvent&) { StepFrames(-1); }
void FrameMain_cls::OnMenuTLPlus10(wxCommandEvent&) { StepFrames(10); }
void FrameMain_cls::OnMenuTLMinus10(wxCommandEvent&) { StepFrames(-10); }

// ---------------------------------------------------------------------------------------------
// Ribbon commands

void FrameMain_cls::OnMenuCommon(wxCommandEvent& event)
{
    // Example: the item ID_RBN_SAVE_PROJECT_AS + ID_MENU_RIBBON_OFFSET from OnDropSaveFile comes
    // back here as ID_RBN_SAVE_PROJECT_AS and reaches OnRbnSaveProjectAs.
    SendRbnEvent(this, event.GetId() - ID_MENU_RIBBON_OFFSET);
}

void FrameMain_cls::OnMenuRecent(wxCommandEvent& event)
{
    const int i = event.GetId() - ID_MENU_RECENT_FIRST;
    // An id outside the list's RECENT_NUM slots, an empty slot, or a refusal to discard the scene
    // opens nothing.
    if (!mpCMain || i < 0 || i >= Main_cls::RECENT_NUM) return;
    const wxString path = mpCMain->mastrRecentFile[i];
    if (!path.empty() && mpCMain->MayDiscardScene()) mpCMain->OpenProjectMain(path, true);
}

void FrameMain_cls::OnDropRecent(wxRibbonToolBarEvent& event)
{
    if (!mpCMain) return;
    PopupMenuEX_cls menu(this);
    // Empty slots are left out, but each item keeps its slot's id: with slots 0 and 2 filled the
    // ids are FIRST + 0 and FIRST + 2, as OnMenuRecent expects.
    for (int i = 0; i < Main_cls::RECENT_NUM; ++i) {
        const wxString& path = mpCMain->mastrRecentFile[i];
        if (path.empty()) continue;
        // The label is the file name only; the full path is the item's help text.
        menu.Append(ID_MENU_RECENT_FIRST + i, wxFileName(path).GetFullName(), path);
    }
    msfnPopup(this, event, &menu);
}

void FrameMain_cls::OnDropSaveFile(wxRibbonToolBarEvent& event)
{
    PopupMenuEX_cls menu(this);
    const wxString label = _("Save Project as");
    // The id is offset, so OnMenuCommon turns the choice into the Save As ribbon event.
    menu.Append(NewItem(&menu, ID_RBN_SAVE_PROJECT_AS + ID_MENU_RIBBON_OFFSET, label, label, "wxART_SAVE_FILE_AS"));
    msfnPopup(this, event, &menu);
}

void FrameMain_cls::OnDropCache(wxRibbonToolBarEvent& event)
{
    PopupMenuEX_cls menu(this);
    // Both cache items are made by the shortcut GUI from the registry's shortcut table, with
    // offset ids routed by OnMenuCommon.
    ShortcutGUI_cls::SetMenuItem(GetPCShortcut(), &menu, ID_RBN_CLEAR_CACHE_TEXTURE + ID_MENU_RIBBON_OFFSET, "");
    ShortcutGUI_cls::SetMenuItem(GetPCShortcut(), &menu, ID_RBN_CLEAR_CACHE_VBO + ID_MENU_RIBBON_OFFSET, "");
    msfnPopup(this, event, &menu);
}

void FrameMain_cls::OnDropObjects(wxRibbonToolBarEvent& event)
{
    PopupMenuEX_cls menu(this);
    // Items carry ribbon ids plus the offset; help reads "Add:" and the translated name only where
    // a help name is given.
    auto menuId = [](int ribbonId) { return ribbonId + ID_MENU_RIBBON_OFFSET; };
    auto add = [&](wxMenu* m, int ribbonId, const char* label, const char* art, const char* helpName) {
        const wxString help = helpName ? wxGetTranslation("Add") + ":" + wxGetTranslation(helpName) : wxString();
        m->Append(NewItem(m, menuId(ribbonId), wxGetTranslation(label), help, art));
    };
    // Each submenu is owned by its item, and the item by the popup menu.
    auto submenu = [&](const char* label, const char* art) {
        wxMenu* sub = new wxMenu;
        wxMenuItem* item = new wxMenuItem(&menu, wxID_ANY, wxGetTranslation(label), "", wxITEM_NORMAL, sub);
        item->SetBitmap(MenuArt(art));
        menu.Append(item);
        return sub;
    };
    // Objects and lights go into submenus, everything else into the top level.
    wxMenu* objects = submenu("Object", "wxART_NEW_OBJ");
    add(objects, ID_RBN_OBJECT_BOX, "Box", "wxART_BOX", nullptr);
    add(objects, ID_RBN_OBJECT_SPHERE, "Sphere", "wxART_SPHERE", nullptr);
    add(objects, ID_RBN_OBJECT_PLANE, "Plane", "wxART_PLANE", nullptr);
    add(objects, ID_RBN_OBJECT_CONE, "Cone", "wxART_CONE", nullptr);
    add(objects, ID_RBN_OBJECT_CYLINDER, "Cylinder", "wxART_CYLINDER", nullptr);
    add(objects, ID_RBN_CUSTOM_GRID, "Grid", "wxART_GRID_OBJ", nullptr);
    wxMenu* lights = submenu("Light", "wxART_NEW_LAMP");
    add(lights, ID_RBN_LIGHT_PARALLEL, "Parallel Light", "wxART_LIGHT_0", nullptr);
    add(lights, ID_RBN_LIGHT_POINT, "Point Light", "wxART_LIGHT_1", nullptr);
    add(lights, ID_RBN_LIGHT_SPOT, "SpotLight", "wxART_LIGHT_2", nullptr);
    add(&menu, ID_RBN_CAMERA, "Camera", "wxART_NEW_CAMERA", "Camera");
    add(&menu, ID_RBN_OBJECT_MESH, "Mesh", "wxART_MESH", "Mesh");
    add(&menu, ID_RBN_OBJECT_TEXT, "Text", "wxART_NEW_TEXT", "Text");
    add(&menu, ID_RBN_EMPTY, "Empty", "wxART_NEW_EMPTY", "Empty");
    add(&menu, ID_RBN_WORLD, "World", "wxART_NEW_WORLD", "World");
    menu.AppendSeparator();
    add(&menu, ID_RBN_VOLUMEBOX, "VolumeBox", "wxART_VOLUMEBOX", "Volume Box");
    add(&menu, ID_RBN_ISOSURFACE, "Isosurface", "wxART_ISOSURFACE", "Isosurface");
    add(&menu, ID_RBN_PARTICLE, "Particle", "wxART_PARTICLE", "Particle");
    add(&menu, ID_RBN_STREAMLINE, "Streamline", "wxART_STREAMLINE", "Streamline");
    add(&menu, ID_RBN_HEIGHTFIELD, "Height Field", "wxART_HEIGHTFIELD", "Height Field");
    msfnPopup(this, event, &menu);
}

void FrameMain_cls::OnDropInfo(wxRibbonToolBarEvent& event)
{
    PopupMenuEX_cls menu(this);
    const wxString status = _("Status Info"), gl = _("OpenGL Info");
    menu.Append(ID_RBN_INFO_STATUS + ID_MENU_RIBBON_OFFSET, status, status);
    menu.Append(ID_RBN_INFO_GL + ID_MENU_RIBBON_OFFSET, gl, gl);
    msfnPopup(this, event, &menu);
}

void FrameMain_cls::OnRbnOpenProject(wxRibbonToolBarEvent&)
{
    // An empty path is passed on; the controller decides what that opens.
    if (mpCMain) mpCMain->OpenProject("");
}

void FrameMain_cls::OnRbnOpenRecent(wxRibbonToolBarEvent&)
{
    // The most recent file is slot 0; an empty slot does nothing.
    if (mpCMain && !mpCMain->mastrRecentFile[0].empty() && mpCMain->MayDiscardScene())
        mpCMain->OpenProjectMain(mpCMain->mastrRecentFile[0], true);
}

void FrameMain_cls::OnRbnSaveProject(wxRibbonToolBarEvent&)
{
    if (mpCMain) mpCMain->SaveProject();
}

void FrameMain_cls::OnRbnSaveProjectAs(wxRibbonToolBarEvent&)
{
    if (mpCMain) mpCMain->SaveProjectAs();
}

void FrameMain_cls::OnRbnScene(wxRibbonToolBarEvent&)
{
    // The modal dialog comes up over this frame, not over a window in front of it.
    Raise();
    // Nothing opens before the scene service exists.
    if (Scene_cls* scene = GetPCScene()) scene->OpenWindow();
}

void FrameMain_cls::OnRbnUndo(wxRibbonToolBarEvent&)
{
    if (UndoManager_cls* undo = GetPCUndo()) undo->Undo();
}

void FrameMain_cls::OnRbnRedo(wxRibbonToolBarEvent&)
{
    if (UndoManager_cls* undo = GetPCUndo()) undo->Redo();
}

void FrameMain_cls::OnRbnPreference(wxRibbonToolBarEvent&)
{
    if (Preference_cls* pref = GetPCPreference()) pref->OpenWindow();
}

void FrameMain_cls::OnRbnClearCacheTexture(wxRibbonToolBarEvent&)
{
    if (TextureProvider_cls* textures = GetPCTextureProvider()) textures->ClearAll();
}

void FrameMain_cls::OnRbnClearCacheVBO(wxRibbonToolBarEvent&)
{
    if (VBOHFProvider_cls* buffers = GetPCVBOHFProvider()) buffers->ClearAll();
}

void FrameMain_cls::OnRbnNewObject(wxRibbonToolBarEvent& event)
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    if (!scene) return;
    // Primitives and lights go by their code (0 to 5, 0 to 2), the rest by class name; an id not
    // listed does nothing.
    switch (event.GetId()) {
    case ID_RBN_EMPTY: scene->AppendPrimitiveCommand(0, ""); break;
    case ID_RBN_OBJECT_BOX: scene->AppendPrimitiveCommand(1, ""); break;
    case ID_RBN_OBJECT_SPHERE: scene->AppendPrimitiveCommand(2, ""); break;
    case ID_RBN_OBJECT_PLANE: scene->AppendPrimitiveCommand(3, ""); break;
    case ID_RBN_OBJECT_CONE: scene->AppendPrimitiveCommand(4, ""); break;
    case ID_RBN_OBJECT_CYLINDER: scene->AppendPrimitiveCommand(5, ""); break;
    case ID_RBN_LIGHT_PARALLEL: scene->AppendLightCommand(0, ""); break;
    case ID_RBN_LIGHT_POINT: scene->AppendLightCommand(1, ""); break;
    case ID_RBN_LIGHT_SPOT: scene->AppendLightCommand(2, ""); break;
    case ID_RBN_OBJECT_MESH: scene->AppendSceneObjCommand("MeshObj", ""); break;
    case ID_RBN_OBJECT_TEXT: scene->AppendSceneObjCommand("TextObj", ""); break;
    case ID_RBN_CUSTOM_GRID: scene->AppendSceneObjCommand("CustomGrid", ""); break;
    case ID_RBN_CAMERA: scene->AppendSceneObjCommand("Camera", ""); break;
    case ID_RBN_WORLD: scene->AppendSceneObjCommand("World", ""); break;
    case ID_RBN_VOLUMEBOX: scene->AppendSceneObjCommand("VolumeBox", ""); break;
    case ID_RBN_ISOSURFACE: scene->AppendSceneObjCommand("Isosurface", ""); break;
    case ID_RBN_PARTICLE: scene->AppendSceneObjCommand("Particle", ""); break;
    case ID_RBN_STREAMLINE: scene->AppendSceneObjCommand("Streamline", ""); break;
    case ID_RBN_HEIGHTFIELD: scene->AppendSceneObjCommand("HeightField", ""); break;
    default: break;
    }
}

void FrameMain_cls::OnRbnDuplicate(wxRibbonToolBarEvent&)
{
    if (SceneObjCtrl_cls* scene = GetPCSceneObjCtrl()) scene->DuplicateObjectCommand();
}

void FrameMain_cls::OnRbnObjectsDelete(wxRibbonToolBarEvent&)
{
    if (SceneObjCtrl_cls* scene = GetPCSceneObjCtrl()) scene->DeleteItemsCommand();
}

void FrameMain_cls::OnRbnHelp(wxRibbonToolBarEvent&) {}

void FrameMain_cls::OnRbnToolTip(wxRibbonToolBarEvent&)
{
    Preference_cls* pref = GetPCPreference();
    if (!pref) return;
    // The tooltip setting is flipped through the preference's command pair as "1" or "0", and the
    // ribbon's help shown to match.
    const bool show = !pref->mCToolTip.GetBodyBOOL();
    pref->mCToolTip.PushCommandPair(show ? "1" : "0");
    if (mpCRibbonUI) mpCRibbonUI->UpdateRibbonHelp(show);
}

// ---------------------------------------------------------------------------------------------
// Information windows

wxString FrameMain_cls::GetStrAboutText()
{
    const wxMemorySize free = wxGetFreeMemory();
    const wxString freeText = free.ToString();
    // A size the system cannot report prints as "-1" and is shown as "Unknown"; otherwise bytes
    // are cut down to whole MB, so 8589934592 gives 8192.
    const wxString mb = freeText == "-1" ? wxString("Unknown") : (free / 1048576).ToString();
    wxString text = Main_cls::GetStrTitle() + "\n";
    text += wxGetTranslation("Powered by") + " " + wxString::Format("wxWidgets %d.%d.%d", wxMAJOR_VERSION,
                                                                     wxMINOR_VERSION, wxRELEASE_NUMBER) + "\n";
    text += wxGetTranslation("running under") + " " + wxGetOsDescription() + "\n";
    text += wxGetTranslation("free memory") + " " + mb + " MB\n";
    text += wxGetTranslation("core number") + " " + wxString::Format("%d", ThreadCommon_cls::msCPUCount.load()) + "\n";
    text += "Made by the Helvoran4 developers.\n";
    text += "\n";
    // Called before msstrZLib is read into the text.
    UseGZ_cls::VersionCheck();
    text += "zlib Version:" + UseGZ_cls::msstrZLib + "\n";
    ReadPNG_cls* png = GetPCReadPNG();
    // Without the PNG reader the version is left empty.
    text += "libpng Version:" + (png ? png->GetStrVersion() : wxString()) + "\n\n";
    // Without a controller both times read 0.
    const int parallel = mpCMain ? mpCMain->mnInitializeTimeParallel : 0;
    const int total = mpCMain ? mpCMain->mnInitializeTimeTotal : 0;
    text += wxString::Format("InitializeTimeParallell:%d\n", parallel);
    text += wxString::Format("InitializeTimeTotal:%d\n", total);
    return text;
}

void FrameMain_cls::ShowInfo(const wxString& title, const wxString& text)
{
    // Shown modally, then destroyed the wxWidgets way instead of deleted.
    AboutBox_cls* box = new AboutBox_cls(this, wxID_ANY, title, text);
    box->ShowModal();
    box->Destroy();
}

void FrameMain_cls::OnRbnInfo(wxRibbonToolBarEvent&)
{
    ShowInfo(_("About Helvoran4"), GetStrAboutText());
}

void FrameMain_cls::OnRbnInfoGL(wxRibbonToolBarEvent&)
{
    wxString text;
    // Without the GL information service the box comes up empty.
    if (GLInfo_cls* info = GetPCGLInfo()) info->GetAllGLInfo(text);
    ShowInfo(_("OpenGL Info"), text);
}

void FrameMain_cls::OnRbnInfoStatus(wxRibbonToolBarEvent&)
{
    // The status box only shows the process's current directory.
    ShowInfo(_("Status Info"), "Current Directory = " + wxGetCwd() + "\n");
}

void PostLogToFrameMainNow(const wxString& text)
{
    // Without a first frame the text is dropped.
    FrameMain_cls* frame = ClassProvider_cls::GetPCFrameMain(0);
    if (!frame) return;
    wxCommandEvent* ev = new wxCommandEvent(wxEVT_MENU, ID_MENU_LOG);
    // Clone gives the event its own copy of the text before it is queued to the frame's thread,
    // and wxQueueEvent takes ownership of the event.
    ev->SetString(text.Clone());
    wxQueueEvent(frame, ev);
}

void PostDataReadToFrameMainNow()
{
    // Asks the frame to wait for the reader's done flag and refresh in OnMenuFromSubThread.
    WidgetCommon_cls::SendMenuEvent(ClassProvider_cls::GetPCFrameMain(0), ID_MENU_DATA_READ);
}

void SetStatusTextOfFrameMainNow(const wxString& text)
{
    FrameMain_cls* frame = ClassProvider_cls::GetPCFrameMain(0);
    // Goes through the frame's SetStatusText, so field 0 is written and cleared on the next idle
    // pass.
    if (frame && frame->GetStatusBar()) frame->SetStatusText(text);
}

void ShowMessageOfFrameMainNow(const wxString& text, const wxString& caption)
{
    // The box's parent is the registry's top window, which is null when no frame exists.
    wxMessageBox(text, caption, wxOK | wxICON_EXCLAMATION, ClassProvider_cls::GetPCwxWindowTop());
}
