/*
 * Implements the shared stack logic of the property pages. RebuildStack parks the current pane,
 * panels and edit copies in the refuge, asks the concrete page for a new pane, and then, for each
 * shown attribute, either moves a refuged panel of the same name (with its copy) into the new pane
 * or builds a new copy and panel. Whatever is left in the refuge is destroyed at the end. The live
 * lists mVpCMNumPanel and mVpCBuffer, and the two refuge lists, are kept parallel index for index,
 * and reuse depends on that. RefreshStack checks the order first, then syncs the copies, the eye
 * buttons and the values.
 */
#include "MAINCANVAS/PROPERTY/clsPropertyStack.h"

#include <wx/sizer.h>

#include <algorithm>

#include "SCENEOBJ/clsAttribute.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/MODIFIER/clsModifierPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

PropertyStack_cls::PropertyStack_cls(Property_cls* owner) : PropertyBase_cls(owner) {}

PropertyStack_cls::~PropertyStack_cls()
{
    // The windows go with the page; the copies are the page's own.
    for (Attribute_cls* b : mVpCBuffer) Attribute_cls::DeleteBuffer(b);
    for (Attribute_cls* b : mVpCBufferInRefuge) Attribute_cls::DeleteBuffer(b);
}

std::vector<Attribute_cls*> PropertyStack_cls::GetVpCShown()
{
    std::vector<Attribute_cls*> shown;
    // Null entries in the list are skipped before the concrete page is asked about the class.
    for (Attribute_cls* attribute : GetVpCListed())
        if (attribute && HasPanel(attribute)) shown.push_back(attribute);
    return shown;
}

void PropertyStack_cls::SavePanelInfoToRefuge()
{
    if (mpCMNumPain) {
        // The pane is only detached, not destroyed, so its panels can still be taken over;
        // ClearRefuge destroys it.
        if (mpCSizer) mpCSizer->Detach(mpCMNumPain);
        mpCPainInRefuge = mpCMNumPain;
        mpCMNumPain = nullptr;
    }
    // Both refuge lists grow by the same steps from lists of equal length, so refuge panel k still
    // belongs to refuge copy k.
    mVpCMNumPanelInRefuge.insert(mVpCMNumPanelInRefuge.end(), mVpCMNumPanel.begin(), mVpCMNumPanel.end());
    mVpCBufferInRefuge.insert(mVpCBufferInRefuge.end(), mVpCBuffer.begin(), mVpCBuffer.end());
    mVpCMNumPanel.clear();
    mVpCBuffer.clear();
}

MultiInputPanel_cls* PropertyStack_cls::GetPCMNumForReuse(Attribute_cls* attribute)
{
    // Reuse needs the old pane and the new one, so it only works inside RebuildStack, after
    // GetPCNewStackPane.
    if (!mpCPainInRefuge || !mpCMNumPain) return nullptr;
    // Panels of another object's pane are never taken over.
    if (mpCMNumPain->mstrOwnerAddress != mpCPainInRefuge->mstrOwnerAddress) return nullptr;
    const wxString name = attribute->GetStrName();
    // The first refuged panel with the name wins. Example: refuge panels [Blur, Glow] with copies
    // [b0, b1]; for Glow k is 1, so Glow and b1 move to the live lists and the refuge keeps [Blur]
    // and [b0]. A second attribute of the same name takes the next match.
    for (size_t k = 0; k < mVpCMNumPanelInRefuge.size(); ++k) {
        if (mVpCMNumPanelInRefuge[k]->GetName() != name) continue;
        MultiInputPanel_cls* panel = mVpCMNumPanelInRefuge[k];
        mVpCMNumPanel.push_back(panel);
        mVpCBuffer.push_back(mVpCBufferInRefuge[k]);
        mVpCMNumPanelInRefuge.erase(mVpCMNumPanelInRefuge.begin() + (long)k);
        mVpCBufferInRefuge.erase(mVpCBufferInRefuge.begin() + (long)k);
        return panel;
    }
    return nullptr;
}

void PropertyStack_cls::ClearRefuge()
{
    if (mpCPainInRefuge) {
        // Destroying the pane takes the panels still in it along, so that list is only cleared,
        // while the copies are deleted one by one. Reused panels were reparented earlier and
        // survive.
        mpCPainInRefuge->Destroy();
        mpCPainInRefuge = nullptr;
    }
    mVpCMNumPanelInRefuge.clear();
    for (Attribute_cls* b : mVpCBufferInRefuge) Attribute_cls::DeleteBuffer(b);
    mVpCBufferInRefuge.clear();
}

void PropertyStack_cls::ClearStackPanels()
{
    // The panel pointers are only dropped here; each copy is deleted.
    ClearPanels();
    mVpCMNumPanel.clear();
    for (Attribute_cls* b : mVpCBuffer) Attribute_cls::DeleteBuffer(b);
    mVpCBuffer.clear();
}

void PropertyStack_cls::RebuildStack()
{
    // The save must come before the new pane is made, because GetPCMNumForReuse compares the new
    // pane's owner address with the parked one's.
    SavePanelInfoToRefuge();
    mpCMNumPain = GetPCNewStackPane();
    // After every rebuild all panels show open.
    mAstrClosedPanel.Clear();
    for (Attribute_cls* attribute : GetVpCShown()) {
        // The state comes from the attribute itself; a missing "Validity=" item counts as off.
        const bool valid = attribute->GetPCItem("Validity=") && attribute->GetPCItem("Validity=")->GetBodyBOOL();
        if (MultiInputPanel_cls* panel = GetPCMNumForReuse(attribute)) {
            wxASSERT_MSG(mpCPainInRefuge != NULL, "mpCPainInRefuge != NULL");
            // The panel leaves the old pane's sizer and link list before it is reparented, so the
            // old pane no longer refers to it when ClearRefuge destroys that pane.
            if (wxSizer* old = mpCPainInRefuge->GetSizer()) old->Detach(panel);
            auto& link = mpCPainInRefuge->mVpCMNumPanelLink;
            link.erase(std::remove(link.begin(), link.end(), panel), link.end());
            panel->Reparent(mpCMNumPain);
            mpCMNumPain->SetMNum(panel, mAstrClosedPanel, panel->GetName(), valid, true);
            continue;
        }
        // Classes without an edit copy get no panel and no entry in either list.
        Attribute_cls* buffer = GetPCNewBuffer(attribute);
        if (!buffer) continue;
        MultiInputPanel_cls* panel = GetPCNewPanelOf(buffer, mpCMNumPain);
        if (!panel) {
            // A copy without a panel would leave the lists out of step.
            Attribute_cls::DeleteBuffer(buffer);
            continue;
        }
        // The copy and its panel are pushed in the same pass, keeping index k of both lists on the
        // same attribute.
        mVpCBuffer.push_back(buffer);
        // The hooks get the attribute's name; OnAttributeChange picks the copy to commit by
        // comparing the event's string with the copies' names.
        ModifierPanel_cls::SetHooks(panel, this, &HookItem_cls::HookFunc01, attribute->GetStrName());
        ShowRowsAtOnce(panel, this);
        mVpCMNumPanel.push_back(panel);
        mpCMNumPain->SetMNum(panel, mAstrClosedPanel, attribute->GetStrName(), valid, true);
    }
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    mpCMNumPain->InitLayoutNumPanels(sizer);
    mpCMNumPain->SetSizer(sizer);
    ClearRefuge();
    // Every panel, reused or new, reloads its values from its copy.
    for (MultiInputPanel_cls* p : mVpCMNumPanel) p->UpdateValues(-1);
    // Unlike SavePanelInfoToRefuge, this step dereferences mpCSizer and mpCPage without a check,
    // so both must be set before a rebuild.
    mpCSizer->Add(mpCMNumPain, 0, wxEXPAND);
    mpCPage->Layout();
    // The page keeps its width and takes the height that fits the new stack.
    mpCPage->SetSize(wxSize(mpCPage->GetSize().x, mpCPage->GetBestSize().y));
}

void PropertyStack_cls::CheckPanelOrder()
{
    std::vector<Attribute_cls*> listed = GetVpCShown();
    // With no pane and nothing to show there is nothing to compare. A pane with panels and an
    // empty list still differs in size and is rebuilt.
    if (!mpCMNumPain && listed.empty()) return;
    // The panels follow the list by name, position by position; a list that changed size
    // without an announcement is rebuilt too rather than trusted.
    bool same = listed.size() == mVpCMNumPanel.size();
    // Example: list [Blur, Glow] against panels [Glow, Blur] differs at position 0, so the page
    // goes through Reconnect.
    for (size_t i = 0; same && i < listed.size(); ++i)
        if (mVpCMNumPanel[i]->GetName() != listed[i]->GetStrName()) same = false;
    if (!same) Reconnect();
}

std::vector<bool> PropertyStack_cls::GetVbValidity()
{
    std::vector<bool> validity;
    for (Attribute_cls* attribute : GetVpCShown()) {
        ConfItem_cls* item = attribute->GetPCItem("Validity=");
        // An attribute without the item counts as off here too.
        validity.push_back(item && item->GetBodyBOOL());
    }
    return validity;
}

void PropertyStack_cls::SetAttributeInfo()
{
    for (Attribute_cls* b : mVpCBuffer) SyncBuffer(b);
}

void PropertyStack_cls::RefreshStack()
{
    CheckPanelOrder();
    SetAttributeInfo();
    HideAndShowStack();
    if (!mpCMNumPain) return;
    const std::vector<bool> validity = GetVbValidity();
    // The eye buttons are synced only when their count matches the shown attributes; otherwise
    // they stay as they are.
    if (validity.size() == mpCMNumPain->mVpCEyeButton.size()) mpCMNumPain->SyncValidityToData(validity);
    mpCMNumPain->UpdateValues();
}

void PropertyStack_cls::OnAttributeChange(wxCommandEvent& event)
{
    // Every copy with the event's name is committed, so attributes sharing a name are all written.
    if (!CanCommit()) return;
    const wxString name = event.GetString();
    for (Attribute_cls* b : mVpCBuffer)
        if (b->GetStrName() == name) CommitBuffer(b);
}
