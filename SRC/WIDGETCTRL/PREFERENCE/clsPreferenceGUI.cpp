/*
 * Builds and runs the preference frame, a notebook of five pages. Three generated panels (mouse,
 * performance, GL) are bound to items of the mouse preference and the preferences, and two
 * shortcut pages each hold a template panel above the list of one shortcut table. The controller
 * drives the frame through the overrides UpdatePanels, ShowGUI, RaiseGUI and DestroyGUI, and the
 * destructor calls ForgetGUI on it unless DestroyGUI has already cleared mpCPreference. The page
 * and list pointers are shared by the builders and the handlers: path buttons, list activation and
 * the template hooks. DestroyGUI nulls all of them once the children are gone.
 */
#include "WIDGETCTRL/PREFERENCE/clsPreferenceGUI.h"

#include <wx/artprov.h>
#include <wx/dirdlg.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfItem.h"
#include "CORE/clsIdRanges.h"
#include "PREFERENCE/clsMousePreference.h"
#include "PREFERENCE/clsShortcut.h"
#include "WIDGETCTRL/EX/clsAtoiComboCtrl.h"
#include "WIDGETCTRL/EX/clswxListCtrlEX.h"
#include "WIDGETCTRL/MULTIINPUT/clsInputItem.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"

namespace {
// The two ids are the first and last of the preference path button range, so the event table can
// route each ".." button to its own handler.
enum {
    ID_BTN_PATH_FROM = ID_PREFERENCE_PATH_BTN_FIRST,
    ID_BTN_PATH_TO = ID_PREFERENCE_PATH_BTN_LAST,
};
}  // namespace

// List activation is bound with wxID_ANY, so both shortcut lists reach OnListClick, which tells
// them apart by their window ids.
wxBEGIN_EVENT_TABLE(PreferenceGUI_cls, wxFrameEX)
    EVT_CLOSE(wxFrameEX::OnClose)
    EVT_BUTTON(ID_BTN_PATH_FROM, PreferenceGUI_cls::OnPathFrom)
    EVT_BUTTON(ID_BTN_PATH_TO, PreferenceGUI_cls::OnPathTo)
    EVT_LIST_ITEM_ACTIVATED(wxID_ANY, PreferenceGUI_cls::OnListClick)
wxEND_EVENT_TABLE()

PreferenceGUI_cls::PreferenceGUI_cls(Preference_cls* pref, wxWindow* parent)
    : wxFrameEX(parent, -1, _("Preference"), wxDefaultPosition, wxDefaultSize,
                wxArtProvider::GetBitmap("wxART_PREFERENCE", "wxART_OTHER_C"), wxCAPTION | wxCLOSE_BOX | wxCLIP_CHILDREN,
                "frameEX"),
      mpCPreference(pref)
{
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    mpCNotebook = new wxNotebook(this, -1, wxDefaultPosition, wxDefaultSize, 0);
    // The provider's first font is applied only when it is valid; otherwise the notebook keeps the
    // toolkit font.
    if (FontProvider_cls::GetFont(0).IsOk()) mpCNotebook->SetFont(FontProvider_cls::GetFont(0));

    SetMNumMouseParam();
    mpCNotebook->AddPage(mpCMNumMouse, _("Mouse"));
    // The mouse page's best size, read only after it has been built, becomes the starting size of
    // both shortcut pages so they open as large as it.
    const wxSize pageSize = mpCMNumMouse->GetBestSize();
    SetMNumPerformance();
    mpCNotebook->AddPage(mpCMNumPerformance, _("Performance"));
    SetMNumGL();
    mpCNotebook->AddPage(mpCMNumGL, "GL");

    // The shortcut pages need the notebook as parent, and each call also stores the new list in
    // the member passed by address.
    mpCPanelShortcut = NewShortcutPage(pageSize, false, &mpCListShortcut);
    mpCPanelTextShortcut = NewShortcutPage(pageSize, true, &mpCListTextShortcut);
    mpCNotebook->AddPage(mpCPanelShortcut, _("Shortcut"));
    mpCNotebook->AddPage(mpCPanelTextShortcut, _("Text Editor"));

    sizer->Add(mpCNotebook, 1, wxEXPAND);
    // Sizes the frame to the notebook's best size at construction, before the widths of the mouse
    // page's choices are corrected.
    SetSizerAndFit(sizer);
    // Only the first show does the work, guarded by mbChoicesWidened. It is deferred with
    // CallAfter so the combo boxes are measured once the toolkit has them on screen. Skip lets
    // other handlers see the event too.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown() || mbChoicesWidened) return;
        mbChoicesWidened = true;
        CallAfter([this] {
            WidenChoices(mpCMNumMouse);
            // The notebook caches its best size, so without this Fit would still use the size of
            // the narrower page.
            mpCNotebook->InvalidateBestSize();
            Fit();
            // A page that grows is laid out when its new size comes; one that keeps its size
            // now. Laid out at the old size, a row's check boxes would get less than they need.
            const wxSize now = mpCMNumMouse->GetSize(), best = mpCMNumMouse->GetBestSize();
            if (now.x >= best.x && now.y >= best.y) mpCMNumMouse->Layout();
        });
    });
    mpCNotebook->SetSelection(0);
}

PreferenceGUI_cls::~PreferenceGUI_cls()
{
    // Lets the controller drop its pointer to this window. When the controller itself asked for
    // destruction through DestroyGUI, the pointer is already null and nothing is called.
    if (mpCPreference) mpCPreference->ForgetGUI(this);
}

PreferenceWindow_cls* PreferenceGUI_cls::NewGUI(Preference_cls* pref)
{
    return new PreferenceGUI_cls(pref, ClassProvider_cls::GetPCwxWindowTop());
}

wxPanel* PreferenceGUI_cls::NewShortcutPage(wxSize size, bool text, wxListCtrlEX** list)
{
    // The page is a child of the notebook and starts at the given size; the sizer fitted below may
    // change that.
    wxPanel* page = new wxPanel(mpCNotebook, -1, wxDefaultPosition, size, wxTAB_TRAVERSAL | wxNO_BORDER);
    MultiInputPanel_cls* templates;
    // The SetMNum builder stores the template panel in its member, which is read back so one sizer
    // layout serves both kinds of page.
    if (text) {
        SetMNumTextShortcut(page);
        templates = mpCMNumTextShortcut;
    } else {
        SetMNumShortcut(page);
        templates = mpCMNumShortcut;
    }
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    *list = new wxListCtrlEX(page, -1, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxSUNKEN_BORDER);
    // The same flag that picks the template panel picks the table: the text-editing table or the
    // main-window one.
    ShortcutGUI_cls::SetList(text ? ClassProvider_cls::GetPCTextShortcut() : ClassProvider_cls::GetPCShortcut(), *list);
    sizer->Add(templates, 0, wxEXPAND);
    sizer->Add(*list, 1, wxEXPAND);
    page->SetSizer(sizer);
    sizer->Fit(page);
    return page;
}

// ---------------------------------------------------------------------------------------------
// Pages

void PreferenceGUI_cls::SetMNumMouseParam()
{
    // Initialize stores the new panel in mpCMNumMouse through the address passed, so the member is
    // valid from here on.
    MultiInputPanel_cls* p = MultiInputPanel_cls::Initialize(&mpCMNumMouse, mpCNotebook, "PREFERENCE_MOUSE", false);
    p->mMinWidth = 460;
    // Without a mouse preference the page gets no rows and is only finished.
    if (MousePreference_cls* m = ClassProvider_cls::GetPCMousePreference()) {
        wxString buttons[] = {_("Left Mouse BTN"), _("Middle Mouse BTN"), _("Right Mouse BTN"), _("Not Assigned")};
        const struct {
            const char* label;
            ConfItem_cls& button;
            ConfItem_cls& mod;
        } gestures[] = {
            {wxTRANSLATE("Gyration"), m->mCGyration, m->mCGyrationMod},
            {wxTRANSLATE("Zoom"), m->mCZoom, m->mCZoomMod},
            {wxTRANSLATE("Move Center"), m->mCCenter, m->mCCenterMod},
            {wxTRANSLATE("Move Item"), m->mCItem, m->mCItemMod},
            {wxTRANSLATE("Move with Snap"), m->mCItemSnap, m->mCItemSnapMod},
            {wxTRANSLATE("Menu"), m->mCMenu, m->mCMenuMod},
            {wxTRANSLATE("Item Selection"), m->mCHitTest, m->mCHitTestMod},
            {wxTRANSLATE("Select Additive"), m->mCHitTestAdd, m->mCHitTestAddMod},
            {wxTRANSLATE("Innertia"), m->mCInertia, m->mCInertiaMod},
        };
        // Each gesture gets one labelled row of two items. The button choice has proportion 2 and
        // the modifier item proportion 1, so the choice takes twice the width. The label is marked
        // with wxTRANSLATE and translated here with wxGetTranslation.
        for (const auto& g : gestures) {
            p->CombineSizer(2, wxGetTranslation(g.label), true);
            p->mProportion = 2;
            // The four button entries are set again before each button item, since every gesture
            // row needs them.
            p->SetChoiceList(4, buttons);
            p->CombineConfItem(g.button, "", true);
            p->mProportion = 1;
            p->CombineConfItem(g.mod, "Shift Ctrl Alt", true);
        }
        wxString emulation[] = {_("Left BTN + Shift"), _("Left BTN + Ctrl"), _("Left BTN + Alt"), _("Not Assigned")};
        p->mProportion = 1;
        p->SetChoiceList(4, emulation);
        // The emulation row uses its own four entries, set just before it.
        p->CombineConfItem(m->mCMButtonEmulate, _("MButton Emulate"), true);
        // Opens one row labelled "Invert" that holds the zoom and gyration items side by side.
        p->CombineSizer(2, _("Invert"), true);
        p->CombineConfItem(m->mCZoomInvert, _("Zoom"), true);
        p->CombineConfItem(m->mCGyrationInvert, _("Gyration"), true);
    }
    p->FinishSetting();
}

// A choice keeps as its least width the size it asked for when it was made, before the toolkit
// had styled it on the screen, a few pixels short of its longest text. Asked again once the
// frame is shown, each gets what its longest text needs, and the frame is fitted anew, so that
// every label of the mouse page shows whole.
void PreferenceGUI_cls::WidenChoices(MultiInputPanel_cls* page)
{
    // A null page is ignored.
    if (!page) return;
    for (InputItem_cls& row : page->mVCInputItem) {
        wxComboBox* combo = dynamic_cast<wxComboBox*>(row.mpCWindow);
        // Only rows whose window is a combo box are widened; every other row is left as it is.
        if (!combo) continue;
        int longest = 0;
        // Measures every entry in the control's current font and keeps the widest text extent.
        for (unsigned int i = 0; i < combo->GetCount(); ++i) longest = std::max(longest, combo->GetTextExtent(combo->GetString(i)).x);
        // Drops the best size cached before styling, so GetBestSize below is computed afresh.
        combo->InvalidateBestSize();
        // The width is the larger of what the longest text needs and the fresh best size. For
        // example, 128 needed against a best width of 120 gives 128.
        const int width = std::max(combo->GetSizeFromTextSize(longest).x, combo->GetBestSize().x);
        // The least width only ever grows and the height is kept. With a minimum of 120 and a
        // width of 128 the minimum becomes 128; with a width of 110 it stays 120.
        if (width > combo->GetMinSize().x) combo->SetMinSize(wxSize(width, combo->GetMinSize().y));
    }
    // Invalidates the page's cached best size so the notebook and Fit see the wider rows.
    page->InvalidateBestSize();
}

void PreferenceGUI_cls::SetMNumPerformance()
{
    MultiInputPanel_cls* p =
        MultiInputPanel_cls::Initialize(&mpCMNumPerformance, mpCNotebook, "PREFERENCE_PERFORMANCE", false);
    p->mLabelWidth = 180;
    Preference_cls* pref = mpCPreference;
    // CombineConfItem returns the row's index in mVCInputItem. A value of -1 means the row was
    // never added (no preferences), and then no tooltip is set.
    int remap = -1;
    if (pref) {
        p->CombineConfItem(pref->mCMemoryLimitMB, _("Memory Limit(MB)"), true);
        p->CombineConfItem(pref->mCMemoryLimitTexMB, _("Texture Limit(MB)"), true);
        p->CombineConfItem(pref->mCPrefetchLength, _("Prefetch Length"), true);
        p->CombineConfItem(pref->mCParticleMax, _("Particle Max (x1000)"), true);
        p->CombineConfItem(pref->mCRelativePath, _("Relative Path"), true);
        remap = p->CombineConfItem(pref->mCImageInterpTimeRemap, _("Consider Time Remap"), true);
        // Each path row holds a label, the path item and a 30-pixel ".." button whose id the event
        // table binds to OnPathFrom or OnPathTo.
        p->CombineSizer(2, _("2nd Search Path: From"), true);
        p->CombineConfItem(pref->mCReplacePathFrom, "", true);
        p->CombineButton(ID_BTN_PATH_FROM, "..", 30, true);
        p->CombineSizer(2, _("2nd Search Path: To"), true);
        p->CombineConfItem(pref->mCReplacePathTo, "", true);
        p->CombineButton(ID_BTN_PATH_TO, "..", 30, true);
        p->CombineConfItem(pref->mCParamForDebugInt, "Param for debug", true);
    }
    p->FinishSetting();
    // The tooltip is set after FinishSetting, through the index saved earlier, and only when the
    // row has a window.
    if (remap >= 0 && p->mVCInputItem[(size_t)remap].mpCWindow)
        p->mVCInputItem[(size_t)remap].mpCWindow->SetToolTip(
            _("If unchecked, one of the two renderings for image interpolation would be skipped when substep is 0 for "
              "better performance.") +
            "\n" + _("Must be checked if you use time remap."));
}

void PreferenceGUI_cls::SetMNumGL()
{
    MultiInputPanel_cls* p = MultiInputPanel_cls::Initialize(&mpCMNumGL, mpCNotebook, "PREFERENCE_GL", false);
    p->mLabelWidth = 180;
    Preference_cls* pref = mpCPreference;
    // Both indices stay -1 when there are no preferences, which skips their tooltips below.
    int vbo = -1, staticBuffer = -1;
    if (pref) {
        wxString depth[] = {"GL_DEPTH24_STENCIL8", "GL_DEPTH32F_STENCIL8"};
        p->SetChoiceList(2, depth);
        p->CombineConfItem(pref->mCGLDepthIndex, "Depth", true);
        vbo = p->CombineConfItem(pref->mCParticleVBOMax, "Particle VBO Max (x1000)", true);
        staticBuffer = p->CombineConfItem(pref->mCParticleStaticBuffer, "VBO Static Buffer (x1000)", true);
        // The minimum and maximum of the clip range share one row.
        p->CombineSizer(2, _("Clip Min/Max"), true);
        p->CombineConfItem(pref->mCGLDepthMin, "", true);
        p->CombineConfItem(pref->mCGLDepthMax, "", true);
    }
    p->FinishSetting();
    if (vbo >= 0 && p->mVCInputItem[(size_t)vbo].mpCWindow)
        p->mVCInputItem[(size_t)vbo].mpCWindow->SetToolTip(_("Max particle number for single VBO Buffer"));
    if (staticBuffer >= 0 && p->mVCInputItem[(size_t)staticBuffer].mpCWindow)
        p->mVCInputItem[(size_t)staticBuffer].mpCWindow->SetToolTip(
            _("Max particle to store as static buffer. Proper size depends on GPU Memory size."));
}

MultiInputPanel_cls* PreferenceGUI_cls::NewTemplatePanel(wxWindow* parent, const wxString& name, ConfItem_cls* item,
                                                        wxString* choices, HookFunc_t hook)
{
    // Created directly rather than through Initialize; the caller stores the returned panel.
    MultiInputPanel_cls* p = new MultiInputPanel_cls(parent, name, false);
    // With no item the panel has no rows, but the hook is still set.
    if (item) {
        // SetChoiceList reads three entries, so choices must hold at least three.
        p->SetChoiceList(3, choices);
        p->CombineConfItem(*item, _("Template"), true);
    }
    p->FinishSetting();
    // Runs after the row has committed the choice.
    p->SetHook(this, hook, wxEVT_COMBOBOX, -1, "");
    return p;
}

void PreferenceGUI_cls::SetMNumShortcut(wxWindow* parent)
{
    // OnTemplate compares the chosen entry with the same translated "Defalut" text, so the two
    // strings must stay identical or that template is never applied.
    wxString templates[] = {_("Custom"), _("Defalut"), _("Blender Like")};
    // HookFunc01 forwards to OnTemplate.
    mpCMNumShortcut = NewTemplatePanel(parent, "Shortcut", mpCPreference ? &mpCPreference->mCPrefShortcutTemplate : nullptr,
                                       templates, &HookItem_cls::HookFunc01);
}

void PreferenceGUI_cls::SetMNumTextShortcut(wxWindow* parent)
{
    // OnTextTemplate compares the choice with these translated texts; "Custom" matches neither
    // branch.
    wxString templates[] = {_("Custom"), _("Default"), _("Emacs Like")};
    mpCMNumTextShortcut =
        NewTemplatePanel(parent, "Text Editor", mpCPreference ? &mpCPreference->mCPrefTextShortcutTemplate : nullptr,
                         templates, &HookItem_cls::HookFunc02);
}

// ---------------------------------------------------------------------------------------------
// The controller's side

void PreferenceGUI_cls::UpdatePanels(wxString tag)
{
    // The template rows and the shortcut lists are rewritten only by their own edits.
    for (MultiInputPanel_cls* page : {mpCMNumMouse, mpCMNumPerformance, mpCMNumGL})
        if (page && (tag == "ALL" || tag == page->GetName())) page->UpdateValues(-1);
}

bool PreferenceGUI_cls::IsGUIShownOnScreen()
{
    return IsShownOnScreen();
}

void PreferenceGUI_cls::ShowGUI()
{
    Show();
}

void PreferenceGUI_cls::RaiseGUI()
{
    Raise();
}

void PreferenceGUI_cls::DestroyGUI()
{
    // The pages point into the preferences' items: they go at once, the frame after the event.
    mpCPreference = nullptr;
    Hide();
    // The children are deleted at once. The pointers are nulled so any handler still queued before
    // the deferred Destroy finds nothing to touch.
    DestroyChildren();
    mpCNotebook = nullptr;
    mpCListShortcut = mpCListTextShortcut = nullptr;
    mpCMNumMouse = mpCMNumPerformance = mpCMNumShortcut = mpCMNumTextShortcut = mpCMNumGL = nullptr;
    mpCPanelShortcut = mpCPanelTextShortcut = nullptr;
    Destroy();
}

// ---------------------------------------------------------------------------------------------
// Handlers

void PreferenceGUI_cls::ChoosePath(ConfItem_cls& item)
{
    // No default path is given, so the dialog opens at the toolkit's default directory.
    wxDirDialog dialog(this, "message", "", wxDD_DEFAULT_STYLE);
    // Only OK writes the path, through PushCommandPair. A cancel changes nothing, but the pages
    // are redrawn either way.
    if (dialog.ShowModal() == wxID_OK) item.PushCommandPair(dialog.GetPath());
    UpdatePanels("ALL");
}

void PreferenceGUI_cls::OnPathFrom(wxCommandEvent& event)
{
    (void)event;
    if (mpCPreference) ChoosePath(mpCPreference->mCReplacePathFrom);
}

void PreferenceGUI_cls::OnPathTo(wxCommandEvent& event)
{
    (void)event;
    if (mpCPreference) ChoosePath(mpCPreference->mCReplacePathTo);
}

void PreferenceGUI_cls::OnListClick(wxListEvent& event)
{
    Shortcut_cls* table;
    wxListCtrlEX* list;
    // Compares the event's id with each list's window id. Activation from any other control is
    // ignored.
    if (mpCListShortcut && event.GetId() == mpCListShortcut->GetId()) {
        table = ClassProvider_cls::GetPCShortcut();
        list = mpCListShortcut;
    } else if (mpCListTextShortcut && event.GetId() == mpCListTextShortcut->GetId()) {
        table = ClassProvider_cls::GetPCTextShortcut();
        list = mpCListTextShortcut;
    } else {
        return;
    }
    if (!table) return;
    const int row = (int)event.GetIndex();
    // False means the row is unchanged (cancelled, same key, or overwrite refused), so no line is
    // redrawn.
    if (!ShortcutGUI_cls::PopupEditor(table, row, this)) return;
    // When the new key was taken from another row, that row's line is redrawn as well as the
    // edited one.
    if (table->mIndexCleared != -1) ShortcutGUI_cls::UpdateListItem(table, list, table->mIndexCleared);
    ShortcutGUI_cls::UpdateListItem(table, list, row);
}

wxString PreferenceGUI_cls::GetStrChosenTemplate(MultiInputPanel_cls* panel)
{
    // An empty string when there is no panel or it has no rows, which matches no template name.
    if (!panel || panel->mVCInputItem.empty()) return wxString();
    // Reads the text of the first row's control; a control of any other type gives an empty
    // string.
    AtoiComboCtrl_cls* choice = dynamic_cast<AtoiComboCtrl_cls*>(panel->mVCInputItem[0].mpCWindow);
    return choice ? choice->GetValue() : wxString();
}

void PreferenceGUI_cls::OnTemplate(wxCommandEvent& event)
{
    (void)event;
    // The one main-window key set is the default table; the other entries keep the keys.
    Shortcut_cls* table = ClassProvider_cls::GetPCShortcut();
    if (!table) return;
    // Only the "Defalut" entry resets the table, with SetDefault(1). The list is rewritten in
    // every case.
    if (GetStrChosenTemplate(mpCMNumShortcut) == _("Defalut")) table->SetDefault(1);
    ShortcutGUI_cls::UpdateListItem(table, mpCListShortcut, -1);
}

void PreferenceGUI_cls::OnTextTemplate(wxCommandEvent& event)
{
    (void)event;
    Shortcut_cls* table = ClassProvider_cls::GetPCTextShortcut();
    if (!table) return;
    const wxString chosen = GetStrChosenTemplate(mpCMNumTextShortcut);
    // "Default" maps to SetTextDefault(0) and "Emacs Like" to 1. Any other choice leaves the table
    // alone, though the list is still rewritten.
    if (chosen == _("Default"))
        table->SetTextDefault(0);
    else if (chosen == _("Emacs Like"))
        table->SetTextDefault(1);
    ShortcutGUI_cls::UpdateListItem(table, mpCListTextShortcut, -1);
}

// Reached through the hook that NewTemplatePanel set on the main-window template panel.
void PreferenceGUI_cls::HookFunc01(wxCommandEvent& event)
{
    OnTemplate(event);
}

// Reached through the hook set on the text-editor template panel.
void PreferenceGUI_cls::HookFunc02(wxCommandEvent& event)
{
    OnTextTemplate(event);
}
