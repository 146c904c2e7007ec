// The common part of the pages that show an ordered list of attributes, one collapsible panel
// per attribute built on its edit copy: the modifier and data-process pages and the scene
// filter page. A rebuild keeps the panels and copies of the attributes that are still listed
// under the same name (the refuge), and every edit of a panel is written back into its
// attribute through the page's hook.
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsHookItem.h"
#include "MAINCANVAS/PROPERTY/clsPropertyBase.h"

class Attribute_cls;
class MultiInputPanel_cls;

class PropertyStack_cls : public PropertyBase_cls, public HookItem_cls {
public:
    explicit PropertyStack_cls(Property_cls* owner);
    ~PropertyStack_cls() override;

    // What the concrete page lists and how it treats one class.
    // The attributes listed now, in order; empty without a linked object.
    virtual std::vector<Attribute_cls*> GetVpCListed() = 0;
    // Whether the page has an edit copy for the attribute's class.
    virtual bool HasPanel(Attribute_cls* attribute) = 0;
    // The listed attributes that get a panel, in order.
    std::vector<Attribute_cls*> GetVpCShown();
    // A new edit copy and its panel in the pane; null for a class without one.
    virtual Attribute_cls* GetPCNewBuffer(Attribute_cls* source) = 0;
    virtual MultiInputPanel_cls* GetPCNewPanelOf(Attribute_cls* buffer, MNumPainBase_cls* pane) = 0;
    virtual void SyncBuffer(Attribute_cls* buffer) = 0;
    virtual void CommitBuffer(Attribute_cls* buffer) = 0;
    // A new empty pane with the page's address, reordering and close and eye buttons.
    virtual MNumPainBase_cls* GetPCNewStackPane() = 0;

    // Rebuilds the pane from the list, reusing the panels of attributes still listed.
    void RebuildStack();
    // The panels stay while a rebuild is held: they are built on edit copies, not on the
    // attributes, and the rebuild keeps those of the attributes still listed.
    void EmptyWhileHeld() override {}
    void SavePanelInfoToRefuge();
    MultiInputPanel_cls* GetPCMNumForReuse(Attribute_cls* attribute);
    void ClearRefuge();
    // Destroys the pane with its panels and every copy.
    void ClearStackPanels();
    // Rebuilds when the panels are not the listed attributes in order, also when their
    // number differs (the list changed without an announcement).
    void CheckPanelOrder();
    std::vector<bool> GetVbValidity();
    void SetAttributeInfo();
    // The refresh: order, copies, the page's row visibility, eye buttons and rows.
    void RefreshStack();
    virtual void HideAndShowStack() {}
    void OnAttributeChange(wxCommandEvent& event);
    void HookFunc01(wxCommandEvent& event) override { OnAttributeChange(event); }
    // A box ticked or a choice made in a panel: the rows it shows or hides follow at once.
    void HookFunc05(wxCommandEvent& event) override
    {
        (void)event;
        HideAndShowStack();
    }
    // Whether the hook may write back now (a linked object for the object pages).
    virtual bool CanCommit() { return true; }

    MNumPainBase_cls* mpCPainInRefuge = nullptr;
    std::vector<MultiInputPanel_cls*> mVpCMNumPanel;
    std::vector<Attribute_cls*> mVpCBuffer;
    std::vector<MultiInputPanel_cls*> mVpCMNumPanelInRefuge;
    std::vector<Attribute_cls*> mVpCBufferInRefuge;
};
