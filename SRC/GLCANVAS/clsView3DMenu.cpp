// The bar of a 3D view with its menu buttons, display toggles and coordinate frame, and the
// handlers of its menus: axis constraints, navigator mode, camera following, perspective,
// deselection and the object selector of the numeric panel.
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsView3D.h"
#include "PREFERENCE/clsShortcut.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "WIDGETCTRL/EX/clsVCenter.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"

namespace {
// Bitmap names for a toggle's off and on states, each with a hover variant. A null hover name is
// passed to AddBitmapStr as it stands, and a null tip leaves the toggle without a tool tip.
struct Toggle {
    int id;
    const char* off;
    const char* offHover;
    const char* on;
    const char* onHover;
    const char* tip;
};

// The display toggles in creation order (data, grid, guide, light, navigator, loupe, pivot).
const Toggle kToggles[7] = {
    {View3D_cls::ID_BTN_DISP_DATA, "wxART_EYE_S_N", nullptr, "wxART_EYE_S_P", nullptr, nullptr},
    {View3D_cls::ID_BTN_DISP_GRID, "wxART_GRID_N", "wxART_GRID_H_N", "wxART_GRID_P", "wxART_GRID_H_P", "Show grid"},
    {View3D_cls::ID_BTN_DISP_GUIDE, "wxART_GUIDE_N", "wxART_GUIDE_H_N", "wxART_GUIDE_P", "wxART_GUIDE_H_P",
     "Show guide object"},
    {View3D_cls::ID_BTN_DISP_LIGHT, "wxART_LIGHT_N", "wxART_LIGHT_H_N", "wxART_LIGHT_P", "wxART_LIGHT_H_P",
     "Show light and camera"},
    {View3D_cls::ID_BTN_DISP_NAVI, "wxART_NAVI_N", "wxART_NAVI_H_N", "wxART_NAVI_P", "wxART_NAVI_H_P",
     "Show navigator"},
    {View3D_cls::ID_BTN_DISP_LOUPE, "wxART_LOUPE_N", "wxART_LOUPE_H_N", "wxART_LOUPE_P", "wxART_LOUPE_H_P",
     "Show loupe"},
    {View3D_cls::ID_BTN_DISP_PIVOT, "wxART_PIVOT_N", "wxART_PIVOT_H_N", "wxART_PIVOT_P", "wxART_PIVOT_H_P",
     "Show pivot"},
};

// Without a string provider the key itself becomes the button title.
wxString MenuTitle(const char* key)
{
    StringProvider_cls* strings = ClassProvider_cls::GetPCStringProvider();
    return strings ? strings->GetStrMenu(key) : wxString(key);
}

// These helpers hand only the id, and the check state, to ShortcutGUI_cls, which sets up the item
// using the shortcut settings.
void AddItem(wxMenu* menu, int id)
{
    ShortcutGUI_cls::SetMenuItem(ClassProvider_cls::GetPCShortcut(), menu, id, "");
}

void AddCheckItem(wxMenu* menu, int id, bool checked)
{
    ShortcutGUI_cls::SetMenuCheckItem(ClassProvider_cls::GetPCShortcut(), menu, id, checked);
}
}  // namespace

// Builds the bar. The panel's vertical main sizer gets the bar on top, and the constructor later
// adds the body below it.
void View3D_cls::ConstructBar()
{
    mpCPanelBar = new PanelBar_cls(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    mpCPanelBar->Freeze();
    mpCPanelBar->SetPanelType(_PANEL_CHILDPANEL, _PANEL_VIEW3D);
    wxBoxSizer* main = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* bar = new wxBoxSizer(wxHORIZONTAL);
    // The type selector comes first, so it sits at the bar's left edge.
    ConstructTypeSelector(bar);

    // The menu buttons and toggles sit in a strip of their own that gives way when the view is
    // narrow, so that the check box and the panel's own buttons at the right stay reachable.
    wxPanel* strip = new wxPanel(mpCPanelBar, wxID_ANY);
    wxBoxSizer* items = new wxBoxSizer(wxHORIZONTAL);
    // Each item is wrapped in a VCenter_cls and added with wxEXPAND.
    auto add = [items](wxWindow* window) { items->Add(new VCenter_cls(window), 0, wxEXPAND); };
    auto textButton = [this, strip, &add](TextButton_cls*& button, int id, const char* key) {
        button = new TextButton_cls(strip, id, MenuTitle(key));
        // The buttons are children of the strip. SetEventTarget(this) points them at this view,
        // where the event table binds the ID_BTN_MENU_* ids.
        button->SetEventTarget(this);
        add(button);
    };
    textButton(mpCBtnView, ID_BTN_MENU_VIEW, "View");
    textButton(mpCBtnSelect, ID_BTN_MENU_SELECT, "Select");
    textButton(mpCBtnCamera, ID_BTN_MENU_CAMERA, "Camera");
    textButton(mpCBtnNavigator, ID_BTN_MENU_NAVI, "Navigator");
    items->AddSpacer(4);

    // The slots match kToggles index by index. The display order at 796 differs: data, navigator,
    // grid, guide, light, pivot, loupe.
    BitmapPanel_cls** members[7] = {&mpCBtnDispData, &mpCBtnDispGrid, &mpCBtnDispGuide, &mpCBtnDispLight,
                                    &mpCBtnDispNavi, &mpCBtnDispLoupe, &mpCBtnDispPivot};
    for (int i = 0; i < 7; ++i) {
        const Toggle& t = kToggles[i];
        BitmapPanel_cls* toggle = new BitmapPanel_cls(strip, t.id, wxDefaultPosition, wxSize(20, 20));
        toggle->AddBitmapStr(t.off, t.offHover);
        toggle->AddBitmapStr(t.on, t.onHover);
        // mbSendEvent lets clicks reach the EVT_BUTTON entries for these ids. Every toggle starts
        // "on"; SyncronizeState later sets the stored states, which turns the loupe and the pivot
        // off by default.
        toggle->mbSendEvent = true;
        toggle->SetBorder(2, 2);
        toggle->SetStatus(1);
        if (t.tip) toggle->SetToolTip(wxGetTranslation(t.tip));
        *members[i] = toggle;
    }
    // The coordinate button cycles the navigator frame. Its "local" label is replaced by
    // SyncronizeState from the "COORDINATE" strings.
    BitmapPanel_cls* coord = new BitmapPanel_cls(strip, ID_BTN_NAVI_COORD, wxDefaultPosition, wxSize(16, 16));
    coord->AddBitmapStr("wxART_SELECTOR_N", "wxART_SELECTOR_P");
    coord->SetBorder(1, 1);
    coord->mbSendEvent = true;
    mpTextCoord = new wxStaticText(strip, wxID_ANY, "local", wxDefaultPosition, wxSize(50, 16));

    add(coord);
    add(mpTextCoord);
    items->AddSpacer(2);
    for (BitmapPanel_cls* toggle : {mpCBtnDispData, mpCBtnDispNavi, mpCBtnDispGrid, mpCBtnDispGuide,
                                    mpCBtnDispLight, mpCBtnDispPivot, mpCBtnDispLoupe})
        add(toggle);
    strip->SetSizer(items);
    // A minimum width of 0 lets the strip shrink below its items' width while keeping their
    // height.
    strip->SetMinSize(wxSize(0, items->GetMinSize().y));
    bar->Add(strip, 1, wxEXPAND);

    // The check box starts unchecked. SetToActiveGLView checks it, and UpdateStatus clears it.
    mpCheckActive = new wxCheckBox(mpCPanelBar, ID_BTN_ACTIVE, wxGetTranslation("Active"));
    mpCheckActive->SetValue(false);
    bar->Add(new VCenter_cls(mpCheckActive), 0, wxEXPAND);
    mpCPanelBar->ConstructBarItemDefault(bar);
    mpCPanelBar->ConstructBarItemHideShow(bar);
    mpCPanelBar->SetSizer(bar);
    main->Add(mpCPanelBar, 0, wxEXPAND);
    SetSizer(main);
}

void View3D_cls::OnMenuNavi(wxCommandEvent&)
{
    wxMenu menu;
    // The axis, lock and escape entries change only the snap flags. The translate, rotate and
    // scale entries set miNaviMode.
    for (int id : {ID_MENU_TRANSLATE, ID_MENU_ROTATE, ID_MENU_SCALE, ID_MENU_NAVI_X, ID_MENU_NAVI_Y, ID_MENU_NAVI_Z,
                   ID_MENU_NAVI_X_LOCK, ID_MENU_NAVI_Y_LOCK, ID_MENU_NAVI_Z_LOCK, ID_MENU_ESCAPE})
        AddItem(&menu, id);
    menu.AppendSeparator();
    for (int id : {ID_MENU_PIVOT_ORIGIN, ID_MENU_PIVOT_ACTIVE, ID_MENU_PIVOT_VIEW_CENTER, ID_MENU_PIVOT_FIX})
        AddItem(&menu, id);
    if (mpCBtnNavigator) mpCBtnNavigator->PopMenu(this, &menu);
}

void View3D_cls::OnMenuView(wxCommandEvent&)
{
    wxMenu menu;
    for (int id : {ID_MENU_FRONT, ID_MENU_BACK, ID_MENU_RIGHT, ID_MENU_LEFT, ID_MENU_TOP, ID_MENU_BOTTOM,
                   ID_MENU_PERSPECTIVE})
        AddItem(&menu, id);
    menu.AppendSeparator();
    // The check marks come from the stored flag and from the bar's mbItemShown, not from the
    // widgets.
    AddCheckItem(&menu, ID_MENU_NUM_PANEL, mCNumPanelShown.GetBodyBOOL());
    menu.AppendSeparator();
    AddCheckItem(&menu, ID_MENU_BAR_ITEMS, mpCPanelBar && mpCPanelBar->mbItemShown);
    if (mpCBtnView) mpCBtnView->PopMenu(this, &menu);
}

void View3D_cls::OnMenuCamera(wxCommandEvent&)
{
    wxMenu menu;
    // The first four entries use fixed translated texts. "Look at active" and the two checks go
    // through the shortcut helpers.
    menu.Append(ID_MENU_SET_POS, wxGetTranslation("Set Position"));
    menu.Append(ID_MENU_SET_POS_ROT, wxGetTranslation("Set Pos/Rot"));
    menu.Append(ID_MENU_SET_ROT, wxGetTranslation("Set Rotation"));
    menu.Append(ID_MENU_LOOK_PIVOT, wxGetTranslation("Look at Pivot"));
    AddItem(&menu, ID_MENU_LOOK_ACTIVE);
    menu.AppendSeparator();
    AddCheckItem(&menu, ID_MENU_FOLLOW, mCFollow.GetBodyBOOL());
    AddCheckItem(&menu, ID_MENU_LOCK, mCLockToCamer.GetBodyBOOL());
    if (mpCBtnCamera) mpCBtnCamera->PopMenu(this, &menu);
}

void View3D_cls::OnMenuSelect(wxCommandEvent&)
{
    wxMenu menu;
    Shortcut_cls* keys = ClassProvider_cls::GetPCShortcut();
    // Without a shortcut table the item falls back to a fixed label.
    menu.Append(ID_MENU_DESELECT,
                keys ? ShortcutGUI_cls::GetStrMenuLabel(keys, ID_MENU_DESELECT) : wxString("Object Deselect"));
    if (mpCBtnSelect) mpCBtnSelect->PopMenu(this, &menu);
}

namespace {
void RepaintCanvas(GLCanvas_cls* canvas)
{
    if (canvas) canvas->Refresh(true, nullptr);
}
}  // namespace

void View3D_cls::OnNaviX(wxCommandEvent&)
{
    // Constrains movement to a single axis, or frees it again. Example: X alone set, then X
    // pressed: X clears and all three flags are off.
    mbSnapX = !mbSnapX;
    mbSnapY = mbSnapZ = false;
    RepaintCanvas(mpCGLCanvas);
}

void View3D_cls::OnNaviY(wxCommandEvent&)
{
    mbSnapY = !mbSnapY;
    mbSnapX = mbSnapZ = false;
    RepaintCanvas(mpCGLCanvas);
}

void View3D_cls::OnNaviZ(wxCommandEvent&)
{
    mbSnapZ = !mbSnapZ;
    mbSnapX = mbSnapY = false;
    RepaintCanvas(mpCGLCanvas);
}

void View3D_cls::OnNaviXLock(wxCommandEvent&)
{
    // Locks to the plane without X. Example: from X alone, exactly is false, so X clears and Y and
    // Z are set. Pressing it again while exactly Y and Z are set clears all three.
    const bool exactly = !mbSnapX && mbSnapY && mbSnapZ;
    mbSnapX = false;
    mbSnapY = mbSnapZ = !exactly;
    RepaintCanvas(mpCGLCanvas);
}

void View3D_cls::OnNaviYLock(wxCommandEvent&)
{
    const bool exactly = mbSnapX && !mbSnapY && mbSnapZ;
    mbSnapY = false;
    mbSnapX = mbSnapZ = !exactly;
    RepaintCanvas(mpCGLCanvas);
}

void View3D_cls::OnNaviZLock(wxCommandEvent&)
{
    const bool exactly = mbSnapX && mbSnapY && !mbSnapZ;
    mbSnapZ = false;
    mbSnapX = mbSnapY = !exactly;
    RepaintCanvas(mpCGLCanvas);
}

void View3D_cls::OnEscape(wxCommandEvent&)
{
    mbSnapX = mbSnapY = mbSnapZ = false;
    RepaintCanvas(mpCGLCanvas);
}

bool View3D_cls::IsSnapNavi()
{
    return mbSnapX || mbSnapY || mbSnapZ;
}

void View3D_cls::GetSnapAxis(double* x, double* y, double* z)
{
    // x, y and z each point to three doubles. Each gets a unit vector for its set flag, or zeros
    // otherwise. Example: Y and Z set give x=(0,0,0), y=(0,1,0), z=(0,0,1).
    for (int i = 0; i < 3; ++i) x[i] = y[i] = z[i] = 0;
    if (mbSnapX) x[0] = 1;
    if (mbSnapY) y[1] = 1;
    if (mbSnapZ) z[2] = 1;
}

void View3D_cls::OnNaviTranslate(wxCommandEvent&)
{
    miNaviMode = 0;
    // Only when the canvas is in input mode 0 is "G" appended to its input text and mode 1
    // entered. Scale does the same with "S", while rotate only sets miNaviMode.
    if (mpCGLCanvas && mpCGLCanvas->miInputMode == 0) {
        mpCGLCanvas->mstrInput += L"G";
        mpCGLCanvas->miInputMode = 1;
    }
    RepaintCanvas(mpCGLCanvas);
}

void View3D_cls::OnNaviRotate(wxCommandEvent&)
{
    miNaviMode = 1;
    RepaintCanvas(mpCGLCanvas);
}

void View3D_cls::OnNaviScale(wxCommandEvent&)
{
    miNaviMode = 2;
    if (mpCGLCanvas && mpCGLCanvas->miInputMode == 0) {
        mpCGLCanvas->mstrInput += L"S";
        mpCGLCanvas->miInputMode = 1;
    }
    RepaintCanvas(mpCGLCanvas);
}

void View3D_cls::SetDisplayItem(ConfItemBOOL_cls& item, BitmapPanel_cls* toggle)
{
    // Runs after the click has changed the toggle, so it copies the new state. A null toggle
    // stores 0.
    item.SetBodyFromData((long long)(toggle && toggle->mStatus == 1 ? 1 : 0));
    if (mpCGLCanvas) mpCGLCanvas->RefreshEX();
}

void View3D_cls::OnDisplayNavi(wxCommandEvent&) { SetDisplayItem(mCDiaplayNavigator, mpCBtnDispNavi); }
void View3D_cls::OnDisplayData(wxCommandEvent&) { SetDisplayItem(mCDisplayData, mpCBtnDispData); }
void View3D_cls::OnDisplayGrid(wxCommandEvent&) { SetDisplayItem(mCDispGrid, mpCBtnDispGrid); }
void View3D_cls::OnDisplayGuide(wxCommandEvent&) { SetDisplayItem(mCDispGuideObj, mpCBtnDispGuide); }
void View3D_cls::OnDisplayLight(wxCommandEvent&) { SetDisplayItem(mCDispLightCam, mpCBtnDispLight); }
void View3D_cls::OnDisplayLoupe(wxCommandEvent&) { SetDisplayItem(mCLoupe, mpCBtnDispLoupe); }
void View3D_cls::OnDisplayPivot(wxCommandEvent&) { SetDisplayItem(mCPivot, mpCBtnDispPivot); }

void View3D_cls::OnNaviCoordMode(wxCommandEvent&)
{
    // Cycles 0, 1, 2 and back to 0. Example: 2 becomes 3, which resets to 0, and a corrupt
    // negative value also lands on 0.
    int n = (int)mCNavigatorCoord.GetBodyINT() + 1;
    if (n > 2 || n < 0) n = 0;
    StringProvider_cls* strings = ClassProvider_cls::GetPCStringProvider();
    wxArrayString names = strings ? strings->GetArrayString("COORDINATE") : wxArrayString();
    if (mpTextCoord && (int)names.size() > n) mpTextCoord->SetLabel(names[n]);
    mCNavigatorCoord.SetBodyFromData((long long)n);
    if (mpCGLCanvas) mpCGLCanvas->RefreshEX();
}

void View3D_cls::OnFollow(wxCommandEvent&)
{
    mCFollow.SetBodyFromData((long long)(mCFollow.GetBodyBOOL() ? 0 : 1));
    UpdatePanels("ALL");
}

void View3D_cls::OnLockToCamera(wxCommandEvent&)
{
    // Lock only toggles while Follow is on. Turning Follow off leaves the lock as it is, and
    // IsUseCamera stays true while either flag is set.
    if (!mCFollow.GetBodyBOOL()) return;
    mCLockToCamer.SetBodyFromData((long long)(mCLockToCamer.GetBodyBOOL() ? 0 : 1));
    UpdatePanels("ALL");
}

void View3D_cls::OnTogglePerspective(wxCommandEvent&)
{
    const long long type = mCWideCameraType.GetBodyINT();
    // Only types 0 and 1 are swapped. Any other value is kept, but the camera info and the panels
    // are still refreshed.
    if (type == 0 || type == 1) mCWideCameraType.SetBodyFromData(1 - type);
    if (mpCGLCanvas) mpCGLCanvas->SetCameraInfo();
    UpdatePanels("ALL");
}

void View3D_cls::OnDeselect(wxCommandEvent&)
{
    // An empty name is passed to Select, together with fixed flags.
    if (SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl()) scene->Select("", false, true, false);
}

void View3D_cls::OnDropDown(wxCommandEvent& event)
{
    const wxString text = event.GetString();
    // The "ActiveObject" key lists all objects; any other key lists only cameras.
    if (text == "ActiveObject")
        mCSelectorPopup.PopupObjectSelector(this, text, "ALL", "");
    else
        mCSelectorPopup.PopupObjectSelector(this, text, "Camera_cls", "");
}

void View3D_cls::OnPopMenu(wxCommandEvent& event)
{
    const wxString name = mCSelectorPopup.GetStr(event.GetId());
    // The id is mapped back to a name. An empty name is ignored, and a key other than
    // "ActiveObject" or "Camera" does nothing.
    if (name.empty()) return;
    if (mCSelectorPopup.mstrKey == "ActiveObject") {
        if (SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl()) scene->Select(name, false, true, false);
    } else if (mCSelectorPopup.mstrKey == "Camera") {
        mCCamera.SetBodyFromData(name);
        UpdatePanels("ALL");
    }
}
