// The ribbon bar of a main frame: page "Home" (panels Home, Data, Object, Preference) and page
// "Help", nineteen tools whose clicks the frame handles, and the tool-tip toggle kept in step
// with the preference "ToolTip=".
#pragma once
#include <wx/ribbon/page.h>
#include <wx/string.h>

#include <vector>

class wxRibbonBar;
class wxRibbonPanel;
class wxRibbonToolBar;
class wxWindow;

class RibbonPage_cls : public wxRibbonPage {
public:
    // A page with one panel and its tool bar per name, in order.
    RibbonPage_cls(wxRibbonBar* bar, wxString label, std::vector<wxString> panelNames);
    ~RibbonPage_cls() override = default;

    std::vector<wxRibbonPanel*> mVpCPanel;
    std::vector<wxRibbonToolBar*> mVpCToolBar;  // tool bar k is the only child of panel k
};

class RibbonUI_cls {
public:
    explicit RibbonUI_cls(wxWindow* parent);

    // A normal tool with the art's bitmap and a help text on the current tool bar.
    void AddTool(int id, wxString art, wxSize size, wxString help);
    wxRibbonToolBar* GetPToolBar();
    // Fills (true) or empties (false) the help texts of the tools mapped to keyboard commands.
    void UpdateRibbonHelp(bool show);
    // Makes the tool-tip toggle and the tool tips follow "ToolTip=".
    void UpdateRibbonState();

    wxWindow* mpCParent;
    wxRibbonBar* mpCRibbonBar;
    std::vector<RibbonPage_cls*> mVpCPage;  // 0 "Home", 1 "Help"
    int mnPage = 0;
    int mnPanel = 0;
};
