/*
 * Builds the ribbon of a main frame: a Home page with four panels and a Help page with one, each
 * panel holding exactly one tool bar. Tools are always added to the tool bar picked by mnPage and
 * mnPanel, so each group of additions is preceded by setting both, and the bar is realized only
 * after the last tool. UpdateRibbonState keeps the Help page's tooltip toggle in step with the
 * preference and, on a change, rewrites the help texts of every tool bar through the shortcut
 * table.
 */
#include "clsRibbonUI.h"

#include <wx/artprov.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/panel.h>
#include <wx/ribbon/toolbar.h>
#include <wx/tooltip.h>

#include <algorithm>

#include "CORE/clsClassProvider.h"
#include "PREFERENCE/clsPreference.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"
#include "clsFrameMain.h"

namespace {
// Size of every tool picture the constructor asks for.
const wxSize kToolSize(36, 36);

// The ribbon takes no empty bitmap: an art id without a picture gets a blank one.
wxBitmap Art(const wxString& id, const wxSize& size)
{
    wxBitmap bitmap = wxArtProvider::GetBitmap(id, "wxART_OTHER_C", size);
    if (bitmap.IsOk()) return bitmap;
    // A fully transparent picture of the requested size: InitAlpha adds an alpha channel, whose
    // size.x * size.y bytes (1296 for kToolSize) are then set to zero.
    wxImage blank(size.x, size.y);
    blank.InitAlpha();
    std::fill(blank.GetAlpha(), blank.GetAlpha() + size.x * size.y, 0);
    return wxBitmap(blank);
}
}  // namespace

RibbonPage_cls::RibbonPage_cls(wxRibbonBar* bar, wxString label, std::vector<wxString> panelNames)
    : wxRibbonPage(bar, wxID_ANY, label, wxNullBitmap, 0)
{
    // One panel and one tool bar per name, pushed in the same order, so mVpCToolBar[i] sits in
    // mVpCPanel[i]; the panels do not minimise themselves.
    for (const wxString& name : panelNames) {
        wxRibbonPanel* panel = new wxRibbonPanel(this, wxID_ANY, name, wxNullBitmap, wxDefaultPosition,
                                                 wxDefaultSize, wxRIBBON_PANEL_NO_AUTO_MINIMISE);
        mVpCPanel.push_back(panel);
        mVpCToolBar.push_back(new wxRibbonToolBar(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0));
    }
}

RibbonUI_cls::RibbonUI_cls(wxWindow* parent) : mpCParent(parent)
{
    mpCRibbonBar = new wxRibbonBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxRIBBON_BAR_DEFAULT_STYLE);
    mVpCPage.push_back(new RibbonPage_cls(mpCRibbonBar, _("Home"), {_("Home"), _("Data"), _("Object"), _("Preference")}));
    mVpCPage.push_back(new RibbonPage_cls(mpCRibbonBar, _("Help"), {_("Help")}));

    auto normal = [&](int id, const char* art) {
        GetPToolBar()->AddTool(id, Art(art, kToolSize), wxNullBitmap, "", wxRIBBON_BUTTON_NORMAL, nullptr);
    };
    auto hybrid = [&](int id, const char* art) { GetPToolBar()->AddHybridTool(id, Art(art, kToolSize), ""); };
    // The help text joins the translated word and kind with a colon, as "Add:Volume Box" before
    // translation.
    auto add = [&](int id, const char* art, const wxString& kind) {
        AddTool(id, art, kToolSize, wxGetTranslation("Add") + ":" + wxGetTranslation(kind));
    };

    // Home page; panel indexes 0 to 3 follow the order of the names given to the Home page above.
    mnPage = 0;
    mnPanel = 0;
    normal(ID_RBN_OPEN_PROJECT, "wxART_OPEN_FILE");
    hybrid(ID_RBN_OPEN_RECENT, "wxART_OPEN_HISTORY");
    hybrid(ID_RBN_SAVE_PROJECT, "wxART_SAVE_FILE");
    GetPToolBar()->AddSeparator();
    normal(ID_RBN_SCENE, "wxART_SCENE");
    GetPToolBar()->AddSeparator();
    normal(ID_RBN_UNDO, "wxART_UNDO");
    normal(ID_RBN_REDO, "wxART_REDO");

    mnPanel = 1;
    add(ID_RBN_VOLUMEBOX, "wxART_VOLUMEBOX", "Volume Box");
    add(ID_RBN_ISOSURFACE, "wxART_ISOSURFACE", "Isosurface");
    add(ID_RBN_PARTICLE, "wxART_PARTICLE", "Particle");
    add(ID_RBN_STREAMLINE, "wxART_STREAMLINE", "Streamline");
    add(ID_RBN_HEIGHTFIELD, "wxART_HEIGHTFIELD", "Height Field");

    mnPanel = 2;
    hybrid(ID_RBN_OBJECTS, "wxART_NEW_OBJ");
    normal(ID_RBN_DUPLICATE, "wxART_DUPLICATE");
    normal(ID_RBN_OBJECTS_DELETE, "wxART_CLEAR");

    mnPanel = 3;
    normal(ID_RBN_PREFERENCE, "wxART_PREFERENCE");
    hybrid(ID_RBN_CACHE, "wxART_MEMORY");

    mnPage = 1;
    mnPanel = 0;
    GetPToolBar()->AddToggleTool(ID_RBN_TOOLTIP, Art("wxART_TIPS", kToolSize), "");
    GetPToolBar()->AddSeparator();
    hybrid(ID_RBN_INFO, "wxART_INFO");
    normal(ID_RBN_HELP, "wxART_HELP");

    // Called once all tools are in place, so the layout covers each of them.
    mpCRibbonBar->Realize();
}

void RibbonUI_cls::AddTool(int id, wxString art, wxSize size, wxString help)
{
    wxRibbonToolBar* bar = GetPToolBar();
    bar->AddTool(id, Art(art, size), wxNullBitmap, "", wxRIBBON_BUTTON_NORMAL, nullptr);
    bar->SetToolHelpString(id, help);
}

wxRibbonToolBar* RibbonUI_cls::GetPToolBar()
{
    // Valid only for the pairs made in the constructor: page 0 with panels 0 to 3, page 1 with
    // panel 0.
    return mVpCPage[(size_t)mnPage]->mVpCToolBar[(size_t)mnPanel];
}

void RibbonUI_cls::UpdateRibbonHelp(bool show)
{
    const Shortcut_cls* table = ClassProvider_cls::GetPCShortcut();
    for (RibbonPage_cls* page : mVpCPage)
        for (wxRibbonToolBar* bar : page->mVpCToolBar) ShortcutGUI_cls::SetRbnHelpString(table, bar, show);
}

void RibbonUI_cls::UpdateRibbonState()
{
    wxRibbonToolBar* help = mVpCPage[1]->mVpCToolBar[0];
    const bool pressed = help->GetToolState(ID_RBN_TOOLTIP);
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    // Without a preference object the tooltips count as wanted.
    const bool wanted = pref ? pref->mCToolTip.GetBodyBOOL() : true;
    // Example: button up (false) and preference true: the button is pressed and the help texts
    // shown, but the tooltips stay off below until the next call reads true.
    if (pressed != wanted) {
        help->ToggleTool(ID_RBN_TOOLTIP, !pressed);
        UpdateRibbonHelp(!pressed);
    }
    // The state read above: the next call, on the next idle event, catches up.
    wxToolTip::Enable(pressed);
}
