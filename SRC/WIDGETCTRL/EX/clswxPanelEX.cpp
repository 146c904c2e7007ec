#include "WIDGETCTRL/EX/clswxPanelEX.h"

#include <wx/artprov.h>
#include <wx/bmpcbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "CORE/clsClassProvider.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clsMouseCtrl.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

std::vector<wxString> wxPanelEX::msVstrPanelName = {
    "TIMELINE",        "OUTLINER",        "PROPERTY",          "VIEW3D",
    "GRAPH",           "COLOR_CURVE",     "TEXT_EDITOR",       "CONSOLE",
    "PROPERTY_RENDER", "PROPERTY_SCENE",  "PROPERTY_OBJECT",   "PROPERTY_MATERIAL",
    "PROPERTY_MODIFIER", "PROPERTY_DATAPROC", "PROPERTY_FORMAT", "PROPERTY_INFO",
    "CHILDPANEL",      "DUMMY"};
std::vector<wxString> wxPanelEX::msVstrPanelNameLocale = {
    "Timeline",        "Outliner",        "Property",          "View 3D",
    "Graph Editor",    "Color Curve",     "Text Editor",       "Console",
    "Property Render", "Property Scene",  "Property Object",   "Property Material",
    "Property Modifier", "Property DataProc", "Property Format", "Property Info",
    "ChildPanel",      "Dummy"};
std::vector<wxString> wxPanelEX::msVstrPanelIconTag = {
    "wxART_TIMELINE", "wxART_OUTLINER", "wxART_PROPERTY", "wxART_VIEW3D",
    "wxART_GRAPH",    "wxART_COLOR_CURVE", "wxART_TEXT",  "wxART_CONSOLE",
    "", "", "", "", "", "", "", "", "", ""};

wxBEGIN_EVENT_TABLE(wxPanelEX, wxScrolled<wxPanel>)
    EVT_COMBOBOX(ID_PANEL_TYPE_SELECTOR, wxPanelEX::OnTypeSelector)
wxEND_EVENT_TABLE()

wxPanelEX::wxPanelEX(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxScrolled<wxPanel>(parent, id, pos, size, style)
{
    mpCMouseCtrl = new MouseCtrl_cls;
    if (style & (wxHSCROLL | wxVSCROLL)) {
        ShowScrollbars(wxSHOW_SB_ALWAYS, wxSHOW_SB_ALWAYS);
        EnableScrolling(true, true);
        SetScrollbars(10, 10, 50, 50);
    }
    if (ColorProvider_cls* colors = ClassProvider_cls::GetPCColorProvider())
        colors->SetBGColor(this, "BasePanel");
}

wxPanelEX::~wxPanelEX()
{
    delete mpCMouseCtrl;
}

void wxPanelEX::InitializeStatic()
{
    static const char* const kTranslated[] = {"TIMELINE", "OUTLINER", "PROPERTY", "VIEW3D",
                                              "GRAPH", "COLOR_CURVE", "TEXT_EDITOR", "CONSOLE",
                                              "PROPERTY_RENDER", "PROPERTY_OBJECT", "PROPERTY_FORMAT",
                                              "PROPERTY_INFO", "CHILDPANEL", "DUMMY"};
    for (const char* key : kTranslated) {
        int code = GetPanelTypeFromStr(key);
        if (code >= 0) msVstrPanelNameLocale[code] = wxGetTranslation(msVstrPanelNameLocale[code]);
    }
}

int wxPanelEX::GetPanelTypeFromStr(const wxString& key)
{
    for (size_t i = 0; i < msVstrPanelName.size(); ++i)
        if (msVstrPanelName[i] == key) return (int)i;
    return -1;
}

void wxPanelEX::SetPanelType(int code, int parentCode)
{
    mPanelType = code;
    if (code >= 0 && code < _PANEL_NUM) SetName(msVstrPanelName[code]);
    if (code == _PANEL_CHILDPANEL) {
        wxASSERT_MSG(parentCode != _PANEL_UNDEFINED, "parentPanelType != _PANEL_UNDEFINED");
        mParentPanelType = parentCode;
    }
}

// The controls go into the header bar: the bar is the window that owns the sizer.
static wxWindow* HeaderWindow(wxPanelEX* panel)
{
    return panel->mpCPanelBar ? (wxWindow*)panel->mpCPanelBar : (wxWindow*)panel;
}

void wxPanelEX::ConstructSelfIcon(wxBoxSizer* sizer)
{
    if (mPanelType < 0 || mPanelType >= _PANEL_NUM || msVstrPanelIconTag[mPanelType].empty()) return;
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    BitmapPanel_cls* icon = new BitmapPanel_cls(HeaderWindow(this), wxID_ANY, wxDefaultPosition, wxSize(16, 16));
    icon->SetBorder(1, 1);
    icon->AddBitmapStr(msVstrPanelIconTag[mPanelType].c_str());
    column->AddStretchSpacer(1);
    column->Add(icon, 0, 0);
    column->AddStretchSpacer(1);
    sizer->Add(column, 0, wxEXPAND);
}

void wxPanelEX::ConstructTypeSelector(wxBoxSizer* sizer)
{
    ConstructSelfIcon(sizer);
    wxString value = (mPanelType >= 0 && mPanelType < _PANEL_NUM) ? msVstrPanelNameLocale[mPanelType] : wxString();
    wxBitmapComboBox* box = new wxBitmapComboBox(HeaderWindow(this), ID_PANEL_TYPE_SELECTOR, value,
                                                 wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY);
    for (int i = 0; i < _PANEL_SELECTABLE_NUM; ++i)
        box->Append(msVstrPanelNameLocale[i],
                    wxArtProvider::GetBitmap(msVstrPanelIconTag[i], "wxART_OTHER_C", wxDefaultSize));
    box->SetValue(value);
    sizer->Add(box, 0, wxEXPAND);
}

void wxPanelEX::OnTypeSelector(wxCommandEvent& event)
{
    if (!mpCOwner) {  // a header bar: the enclosing main panel handles it
        event.Skip();
        return;
    }
    wxString chosen = event.GetString();
    for (int code = 0; code < _PANEL_NUM; ++code) {
        if (msVstrPanelNameLocale[code] != chosen) continue;
        if (code == mPanelType) return;
        SendMenuEvent(this, ID_MENU_CHANGE_PANEL_TYPE + code);
        return;
    }
}

void wxPanelEX::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    event.Skip();
}
