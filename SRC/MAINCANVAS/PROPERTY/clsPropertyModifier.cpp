/*
 * Builds the property window's modifier or data-process page and supplies the stack hooks of
 * PropertyStack_cls for it. The constructor picks the page kind from mode, adds the header and the
 * add button, and links to the active object. The overrides here choose the listed attributes and
 * give each an edit copy from ModifierTable_cls and a panel from ModifierPanel_cls. SyncBuffer and
 * CommitBuffer move values between an edit copy and its source; a commit happens only while an
 * object is linked. Disconnect empties the stack and disables the add button, while Reconnect,
 * UpdatePanels and ProcAfterMathModifier rebuild or refresh it.
 */
#include "MAINCANVAS/PROPERTY/clsPropertyModifier.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MODIFIER/clsModifierTable.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/MODIFIER/clsModifierPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

wxBEGIN_EVENT_TABLE(PropertyModifier_cls, wxPanelEX)
    EVT_BUTTON(ID_BTN_PROPERTY_ADD_MODIFIER, PropertyModifier_cls::OnAddItem)
    EVT_BUTTON(ID_BTN_PANE_CLOSE, PropertyModifier_cls::OnDeleteModifier)
    EVT_BUTTON(ID_BTN_PANE_EYE, PropertyModifier_cls::OnToggleValidity)
    EVT_BUTTON(ID_BTN_VOLUME_COORD_EDIT, PropertyModifier_cls::OnVolumeCoordEdit)
    EVT_MENU_RANGE(ID_MENU_ADD_MODIFIER_FIRST, ID_MENU_ADD_MODIFIER_LAST, PropertyModifier_cls::OnAddMenu)
wxEND_EVENT_TABLE()

PropertyModifier_cls::PropertyModifier_cls(Property_cls* owner, int mode, int id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : wxPanelEX(owner, id, pos, size, style), PropertyStack_cls(owner)
{
    // Mode 0 gives the modifier page and any other value the data-process page. IsDataProcPage
    // later tests the panel type set here.
    SetPanelType(mode == 0 ? _PANEL_PROPERTY_MODIFIER : _PANEL_PROPERTY_DATAPROC, _PANEL_UNDEFINED);
    InitPage(this);
    SetToDefaultParam();

    mpCSizer = new wxBoxSizer(wxVERTICAL);
    mpCSizer->Add(GetNewPCBoxSizerInfoWithItems(this), 0, wxEXPAND);
    mpCAddButton = new wxButton(this, ID_BTN_PROPERTY_ADD_MODIFIER,
                                IsDataProcPage() ? _("Add Processor") : _("Add Modifier"));
    mpCSizer->Add(mpCAddButton, 0, wxEXPAND);
    // Slot 2 in the sizer comes after the header and the add button.
    miPaneSizerIndex = 2;
    SetSizer(mpCSizer);
    // This runs last, because Disconnect and Reconnect touch mpCAddButton and the layout, which
    // must exist by then.
    LinkToActive();
}

PropertyModifier_cls::~PropertyModifier_cls() = default;

void PropertyModifier_cls::SetToDefaultParam()
{
    mCConfList.Clear();
    mCConfList.SetTag("PropertyModifier");
    DeclareLinkItems();
}

std::vector<Attribute_cls*> PropertyModifier_cls::GetVpCListed()
{
    std::vector<Attribute_cls*> listed;
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object) return listed;
    // The data-process page lists every data process. The modifier page skips the attributes
    // before GetIndexModifierInit, so first = 3 with five attributes lists the last two.
    if (IsDataProcPage()) {
        listed.assign(object->mLpCDataProc.begin(), object->mLpCDataProc.end());
    } else {
        // Materials, properties and colour curves come before the first modifier.
        const int first = object->GetIndexModifierInit();
        int i = 0;
        for (Attribute_cls* a : object->mLpCAttribute)
            if (i++ >= first) listed.push_back(a);
    }
    return listed;
}

bool PropertyModifier_cls::HasPanel(Attribute_cls* attribute)
{
    const ModifierClassRow_cls* row = ModifierTable_cls::GetPCRow(attribute->GetStrAttributeName());
    // Only a class with a table row whose mpNewBuffer is set gets a panel.
    return row && row->mpNewBuffer;
}

Attribute_cls* PropertyModifier_cls::GetPCNewBuffer(Attribute_cls* source)
{
    return ModifierTable_cls::GetPCNewBuffer(source);
}

MultiInputPanel_cls* PropertyModifier_cls::GetPCNewPanelOf(Attribute_cls* buffer, MNumPainBase_cls* pane)
{
    return ModifierPanel_cls::GetPCNewPanel(buffer, pane);
}

void PropertyModifier_cls::SyncBuffer(Attribute_cls* buffer)
{
    buffer->SyncBufferFromSrc();
}

void PropertyModifier_cls::CommitBuffer(Attribute_cls* buffer)
{
    // With no linked object the edit copy is not written back.
    if (SceneObj_cls* object = GetPCLinkedObj()) buffer->SyncSrcFromBuffer(object);
}

MNumPainBase_cls* PropertyModifier_cls::GetPCNewStackPane()
{
    MNumPainBase_cls* pane = GetPCNewPain(this, true);
    // Dragging, close and eye buttons are turned on here. The close and eye buttons reach
    // OnDeleteModifier and OnToggleValidity through the event table.
    pane->mbDragAndDrop = true;
    pane->mbCloseAndEye = true;
    return pane;
}

void PropertyModifier_cls::Disconnect()
{
    // Clearing the panels and resetting the page's minimum size lets the page shrink back to its
    // header. The add button stays disabled until a Reconnect finds an object.
    ClearRefuge();
    mpCPage->SetMinSize(wxSize(-1, -1));
    ClearStackPanels();
    mpCAddButton->Disable();
    Layout();
}

void PropertyModifier_cls::Reconnect()
{
    // Without an object a reconnect is the same as a disconnect.
    if (!GetPCLinkedObj()) {
        Disconnect();
        return;
    }
    RebuildStack();
    mpCAddButton->Enable();
    Layout();
    // The parent is laid out too, because the page's height changes with the stack.
    if (wxWindow* parent = GetParent()) parent->Layout();
}

void PropertyModifier_cls::UpdatePanels(const wxString& tag)
{
    // Only this page's own name or "ALL" triggers a refresh.
    if (tag != GetName() && tag != "ALL") return;
    if (!GetPCLinkedObj()) {
        // The object went away without an announcement: nothing may point at it.
        if (mpCMNumPain) Disconnect();
        return;
    }
    RefreshStack();
}

void PropertyModifier_cls::HideAndShowStack()
{
    SceneObj_cls* object = GetPCLinkedObj();
    if (!object) return;
    bool changed = false;
    // changed sits after the || so HideAndShow runs on every edit copy, not just up to the first
    // change.
    for (Attribute_cls* b : mVpCBuffer) changed = ModifierPanel_cls::HideAndShow(b, object) || changed;
    if (!changed) return;
    Layout();
    if (wxWindow* parent = GetParent()) parent->Layout();
}

void PropertyModifier_cls::ProcAfterMathModifier(wxString what, wxString arg)
{
    // Only modifier and data-process changes of the linked object, named in arg, lead to
    // ReconnectOrHold(false).
    if (what != "ModifierChange" && what != "DataProcChange") return;
    SceneObj_cls* object = GetPCLinkedObj();
    if (object && object->GetStrName() == arg) ReconnectOrHold(false);
}
