/*
 * Lists the filters of the filter control as a stack of panes, one for each filter whose attribute
 * name has a registered FilterPanelKind_cls, and turns clicks in those panes into filter commands.
 * That kind supplies, per filter, the buffer, the panel and the steps that copy values between
 * buffer and filter. Buttons inside filter panels carry the filter's name in the event string;
 * each handler looks the filter up again by that name and checks its class before casting. Filter
 * additions and deletions reported by the scene lead to ReconnectOrHold, and font choice goes
 * through the replaceable msfnChooseFont pointer.
 */
#include "MAINCANVAS/PROPERTY/clsPropertyScene.h"

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/fontdlg.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "FILTER/clsFilterCtrl.h"
#include "FILTER/clsFilterTable.h"
#include "FILTER/clsLegend.h"
#include "FILTER/clsOverlay.h"
#include "FILTER/clsSSAO.h"
#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "FILEIO/clsProjectReader.h"
#include "WIDGETCTRL/EX/clswxFileDialogEX.h"
#include "WIDGETCTRL/FILTER/clsFilterPanelKind.h"
#include "WIDGETCTRL/FILTER/clsLegendBuffer.h"
#include "WIDGETCTRL/FILTER/clsOverlayBuffer.h"
#include "WIDGETCTRL/FILTER/clsSSAOBuffer.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

namespace {

wxString ChooseFontFromUser(wxWindow* parent, const wxString& description)
{
    wxFont font;
    font.SetNativeFontInfoUserDesc(description);
    const wxFont chosen = wxGetFontFromUser(parent, font, "");
    // wxGetFontFromUser gives an invalid font on cancel, which becomes an empty description here.
    return chosen.IsOk() ? chosen.GetNativeFontInfoUserDesc() : wxString();
}

}  // namespace

wxString (*PropertyScene_cls::msfnChooseFont)(wxWindow* parent, const wxString& description) = ChooseFontFromUser;

// The close and eye buttons belong to the stack panes (mbCloseAndEye), and their events carry the
// filter name in the string.
wxBEGIN_EVENT_TABLE(PropertyScene_cls, wxPanelEX)
    EVT_BUTTON(SSAOBuffer_cls::kColorButtonId, PropertyScene_cls::OnBtnColorSSAO)
    EVT_BUTTON(ID_BTN_PROPERTY_ADD_FILTER, PropertyScene_cls::OnAddFilter)
    EVT_BUTTON(ID_BTN_PANE_CLOSE, PropertyScene_cls::OnDeleteFilter)
    EVT_BUTTON(ID_BTN_PANE_EYE, PropertyScene_cls::OnToggleValidity)
    EVT_BUTTON(OverlayBuffer_cls::kBrowseButtonId, PropertyScene_cls::OnOverlayPath)
    EVT_BUTTON(LegendBuffer_cls::kClearButtonId, PropertyScene_cls::OnLegendTargetClear)
    EVT_BUTTON(LegendBuffer_cls::kFontButtonId, PropertyScene_cls::OnLegendFont)
    EVT_MENU_RANGE(ID_MENU_ADD_FILTER_FIRST, ID_MENU_ADD_FILTER_LAST, PropertyScene_cls::OnAddMenu)
wxEND_EVENT_TABLE()

PropertyScene_cls::PropertyScene_cls(Property_cls* owner, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(owner, id, pos, size, style), PropertyStack_cls(owner)
{
    SetPanelType(_PANEL_PROPERTY_SCENE, _PANEL_UNDEFINED);
    InitPage(this);
    SetToDefaultParam();
    mpCSizer = new wxBoxSizer(wxVERTICAL);
    mpCAddButton = new wxButton(this, ID_BTN_PROPERTY_ADD_FILTER, _("Add Filter"));
    mpCSizer->Add(mpCAddButton, 0, wxEXPAND);
    // The add button holds sizer slot 0, so this index points just past it.
    miPaneSizerIndex = 1;
    SetSizer(mpCSizer);
    // Builds the stack for the filters present now.
    Reconnect();
}

PropertyScene_cls::~PropertyScene_cls() = default;

void PropertyScene_cls::SetToDefaultParam()
{
    // The page keeps only an empty, tagged config list of its own.
    mCConfList.Clear();
    mCConfList.SetTag("PropertyScene");
}

std::vector<Attribute_cls*> PropertyScene_cls::GetVpCListed()
{
    std::vector<Attribute_cls*> listed;
    // The order follows the filter control's list; the list is empty when there is no filter
    // control.
    if (FilterCtrl_cls* filters = GetPCFilterCtrl())
        for (FilterBase_cls* f : filters->mLpCFilter) listed.push_back(f);
    return listed;
}

bool PropertyScene_cls::HasPanel(Attribute_cls* attribute)
{
    // A filter of a kind with no registered panel gets no pane.
    return FilterPanelKind_cls::GetPC(attribute->GetStrAttributeName()) != nullptr;
}

Attribute_cls* PropertyScene_cls::GetPCNewBuffer(Attribute_cls* source)
{
    const FilterPanelKind_cls* kind = FilterPanelKind_cls::GetPC(source->GetStrAttributeName());
    // Null when the kind is not registered; the same holds for the panel lookup below.
    return kind ? kind->mpNewBuffer(source) : nullptr;
}

MultiInputPanel_cls* PropertyScene_cls::GetPCNewPanelOf(Attribute_cls* buffer, MNumPainBase_cls* pane)
{
    const FilterPanelKind_cls* kind = FilterPanelKind_cls::GetPC(buffer->GetStrAttributeName());
    return kind ? kind->mpNewPanel(buffer, pane) : nullptr;
}

void PropertyScene_cls::SyncBuffer(Attribute_cls* buffer)
{
    if (const FilterPanelKind_cls* kind = FilterPanelKind_cls::GetPC(buffer->GetStrAttributeName()))
        kind->mpSyncFromSrc(buffer);
}

void PropertyScene_cls::CommitBuffer(Attribute_cls* buffer)
{
    if (const FilterPanelKind_cls* kind = FilterPanelKind_cls::GetPC(buffer->GetStrAttributeName()))
        kind->mpForceSrcToSyncBuffer(buffer);
}

MNumPainBase_cls* PropertyScene_cls::GetPCNewStackPane()
{
    wxSize size = wxDefaultSize;
    MNumPainBase_cls* pane = new MNumPainBase_cls(this, size, false);
    pane->mbPanelHideButton = false;
    // Panes can be reordered by drag and drop and carry close and eye buttons, handled by
    // OnDeleteFilter and OnToggleValidity.
    pane->mbDragAndDrop = true;
    pane->mbCloseAndEye = true;
    FilterCtrl_cls* filters = GetPCFilterCtrl();
    // Falls back to a fixed address when no filter control exists.
    pane->mstrOwnerAddress = filters ? filters->GetStrSelf() : wxString("FilterCtrl::");
    return pane;
}

void PropertyScene_cls::Reconnect()
{
    wxWindow* parent = GetParent();
    // Freezing the parent hides the rebuild; Thaw comes after Layout, so the new stack is drawn
    // once.
    if (parent) parent->Freeze();
    RebuildStack();
    if (parent) {
        parent->Layout();
        parent->Thaw();
    }
}

void PropertyScene_cls::Disconnect()
{
    ClearRefuge();
    ClearStackPanels();
    // Add is disabled so no filter can be added while the page is disconnected.
    mpCAddButton->Disable();
    Layout();
}

void PropertyScene_cls::UpdatePanels(const wxString& tag)
{
    if (tag != GetName() && tag != "ALL") return;
    RefreshStack();
    UpdateButtonColor();
}

void PropertyScene_cls::ProcAfterMathScene(wxString what, wxString arg)
{
    (void)arg;
    // Only these two scene events change which filters exist; arg is not used.
    if (what == "FilterChange" || what == "DeleteFilter") ReconnectOrHold(false);
}

void PropertyScene_cls::UpdateButtonColor()
{
    // Buffer i belongs to panel i; the loop stops at the shorter list and paints only SSAO panels.
    for (size_t i = 0; i < mVpCBuffer.size() && i < mVpCMNumPanel.size(); ++i)
        if (mVpCBuffer[i]->IsAttributeSameAs("SSAO_cls"))
            if (auto* ssao = dynamic_cast<SSAOBuffer_cls*>(mVpCBuffer[i])) ssao->UpdateButtonColor(mVpCMNumPanel[i]);
}

FilterBase_cls* PropertyScene_cls::GetPCFilter(const wxString& name)
{
    FilterCtrl_cls* filters = GetPCFilterCtrl();
    return filters ? filters->GetPCFromName(name) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Stack commands

void PropertyScene_cls::OnAddFilter(wxCommandEvent& event)
{
    (void)event;
    wxMenu menu;
    for (const FilterKindRow_cls& row : FilterTable_cls::GetVRows()) menu.Append(row.mMenuId, wxGetTranslation(row.mpLabel));
    PopupMenu(&menu);
}

void PropertyScene_cls::OnAddMenu(wxCommandEvent& event)
{
    FilterCtrl_cls* filters = GetPCFilterCtrl();
    if (!filters) return;
    if (const FilterKindRow_cls* row = FilterTable_cls::GetPCRowFromMenuId(event.GetId()))
        filters->AddFilterCommand(row->mpClassName, row->mpDefaultName);
}

void PropertyScene_cls::OnDeleteFilter(wxCommandEvent& event)
{
    // The name is checked first, so an event for a filter that no longer exists sends no command;
    // a found filter also means the filter control exists.
    if (GetPCFilter(event.GetString())) GetPCFilterCtrl()->DeleteFilterCommand(event.GetString());
}

void PropertyScene_cls::OnToggleValidity(wxCommandEvent& event)
{
    // An int of 1 marks the filter valid, any other value invalid.
    if (GetPCFilter(event.GetString())) GetPCFilterCtrl()->SetFilterValidityCommand(event.GetString(), event.GetInt() == 1);
}

// ---------------------------------------------------------------------------------------------
// Buttons inside the filter panels

void PropertyScene_cls::OnDropDown(wxCommandEvent& event)
{
    // Offers objects of these four classes, with the event string, the filter name, passed as the
    // key that OnPopMenu later reads back.
    mCSelectorPopup.PopupObjectSelector(this, event.GetString(), "Particle_cls||VolumeBox_cls||HeightField_cls||Streamline_cls",
                                        "");
}

void PropertyScene_cls::OnPopMenu(wxCommandEvent& event)
{
    const wxString picked = mCSelectorPopup.GetStr(event.GetId());
    const wxString key = mCSelectorPopup.mstrKey;
    if (picked.empty() || key.empty()) return;
    FilterBase_cls* filter = GetPCFilter(key);
    // Only a Legend filter takes the picked object.
    if (filter && filter->IsAttributeSameAs("Legend_cls")) static_cast<Legend_cls*>(filter)->SelectObject(picked);
}

void PropertyScene_cls::OnLegendTargetClear(wxCommandEvent& event)
{
    FilterBase_cls* filter = GetPCFilter(event.GetString());
    // Setting the target to "None" clears it through a command, as an edit would.
    if (filter && filter->IsAttributeSameAs("Legend_cls")) static_cast<Legend_cls*>(filter)->mCTarget.PushCommandPair("None");
}

void PropertyScene_cls::OnLegendFont(wxCommandEvent& event)
{
    FilterBase_cls* filter = GetPCFilter(event.GetString());
    if (!filter || !filter->IsAttributeSameAs("Legend_cls")) return;
    Legend_cls* legend = static_cast<Legend_cls*>(filter);
    const wxString chosen = msfnChooseFont(this, legend->mCTextFontDesc.GetBodySTR());
    // An empty result means cancelled, so the font stays as it was.
    if (!chosen.empty()) legend->mCTextFontDesc.PushCommandPair(chosen);
}

void PropertyScene_cls::OnBtnColorSSAO(wxCommandEvent& event)
{
    FilterBase_cls* filter = GetPCFilter(event.GetString());
    if (!filter || !filter->IsAttributeSameAs("SSAO_cls")) return;
    SSAO_cls* ssao = static_cast<SSAO_cls*>(filter);
    const ColorRGBA_cls shown = ssao->GetColor();
    // The dialog starts at the current colour; an empty result means cancelled.
    const std::vector<float> rgb = GetColorFromDialog(wxColour(shown.r, shown.g, shown.b, shown.a));
    if (!rgb.empty()) ssao->SetBaseColor(rgb);
}

wxString PropertyScene_cls::GetStrOverlayStart(const wxString& currentPath, const wxString& lastImage)
{
    // A path that is empty or "None" counts as unset, so the dialog opens at the last image
    // instead; any other path is kept.
    if (!currentPath.empty() && currentPath != "None") return currentPath;
    return lastImage;
}

void PropertyScene_cls::OnOverlayPath(wxCommandEvent& event)
{
    FilterBase_cls* filter = GetPCFilter(event.GetString());
    if (!filter || !filter->IsAttributeSameAs("Overlay_cls")) return;
    Overlay_cls* overlay = static_cast<Overlay_cls*>(filter);
    wxString last;
    if (ConfListContainer_cls* main = ProjectReader_cls::GetUpperReceiver(ProjectReader_cls::kPlaceMain))
        if (ConfItem_cls* item = main->GetPCItem("LastFileIMG=")) last = item->GetBodySTR();
    const wxString path = ChooseFilePath(_("Select Image File (Sequence)"), "IMAGE",
                                         wxFileName(GetStrOverlayStart(overlay->mstrPathRemembered, last)));
    // An empty path means the dialog was cancelled.
    if (!path.empty()) overlay->mCPath.PushCommandPair(path);
}
