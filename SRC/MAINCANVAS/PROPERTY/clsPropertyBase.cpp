/*
 * Holds what all property pages share. Each page keeps a link string of the form
 * "SceneObjCtrl::Obj::<name>" and a pinned flag in its settings list, and rebuilds its input
 * panels from the linked object. Notices arrive through ProcAfterMathProperty, which updates the
 * link. ReconnectOrHold then either reconnects at once or, inside an open notice batch, empties
 * the page, sets the held flags and has the owner call RebuildHeld when the batch ends. In a
 * rebuild, AddPanel needs the pane that BeginReconnect creates, and FinishReconnect inserts that
 * pane into the page's sizer. InitPage must run first, since it sets the page that later methods
 * use.
 */
#include "MAINCANVAS/PROPERTY/clsPropertyBase.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "CORE/clsNoticeBatch.h"
#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clsVCenter.h"
#include "WIDGETCTRL/EX/clswxColourDialogEX.h"
#include "WIDGETCTRL/EX/clswxFileDialogEX.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsSizeAdjuster.h"

PropertyBase_cls::PropertyBase_cls(Property_cls* owner) : mpCProperty(owner) {}

PropertyBase_cls::~PropertyBase_cls() = default;

wxString PropertyBase_cls::GetStrLinkOf(const wxString& objectName)
{
    // GetPCLinkedObj and ProcAfterMathProperty take this format apart again.
    return "SceneObjCtrl::Obj::" + objectName;
}

bool PropertyBase_cls::ReadClipboardText(wxString& text)
{
    // Returns false without touching text when the clipboard cannot be opened or holds no text.
    if (!wxTheClipboard->Open()) return false;
    bool got = false;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
        wxTextDataObject data;
        got = wxTheClipboard->GetData(data);
        if (got) text = data.GetText();
    }
    wxTheClipboard->Close();
    return got;
}

void PropertyBase_cls::PutClipboardText(const wxString& text)
{
    if (!wxTheClipboard->Open()) return;
    // The clipboard takes ownership of the new data object.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

void PropertyBase_cls::InitPage(wxPanelEX* page)
{
    mpCPage = page;
    // The handlers belong to this base object but are bound on the page, so they fire for buttons
    // anywhere inside the page.
    page->Bind(wxEVT_BUTTON, &PropertyBase_cls::OnPinMode, this, ID_BTN_PROPERTY_PIN);
    page->Bind(wxEVT_BUTTON, &PropertyBase_cls::OnDropDown, this, ID_BTN_PROPERTY_DROPDOWN);
    // The whole id range goes to OnPopMenu, which turns the id back into an object name.
    page->Bind(wxEVT_MENU, &PropertyBase_cls::OnPopMenu, this, ID_MENU_SELECTOR_NEXT, ID_MENU_SELECTOR_LAST);
}

void PropertyBase_cls::DeclareLinkItems()
{
    // This cross-cast succeeds only when the concrete page also derives from
    // ConfListContainer_cls; otherwise the two settings are not registered.
    ConfListContainer_cls* list = dynamic_cast<ConfListContainer_cls*>(this);
    wxASSERT_MSG(list, "a page holds its own settings list");
    if (!list) return;
    list->mCConfList.Add(&mCLinkedObject, "LinkedObject=", "None", "");
    list->mCConfList.Add(&mCPinned, "Pinned=", "0", "");
}

MNumPainBase_cls* PropertyBase_cls::GetPCNewPain(wxWindow* parent, bool addressActive)
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    const wxString active = scene ? scene->GetActiveObjectName() : wxString();
    wxSize size = wxDefaultSize;
    MNumPainBase_cls* pane = new MNumPainBase_cls(parent, size, false);
    pane->mbPanelHideButton = false;
    const wxString self = scene ? scene->GetStrSelf() : wxString("SceneObjCtrl::");
    // The pane's owner address names the active object, or "None" when addressActive is false.
    pane->mstrOwnerAddress = addressActive ? self + "Obj::" + active : self + "None";
    return pane;
}

wxBoxSizer* PropertyBase_cls::GetNewPCBoxSizerInfoWithItems(wxWindow* parent)
{
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(BitmapPanel_cls::GetNewPCButtonPin(parent), 0, wxEXPAND);
    // The "dummy" label stays until SetLink or RebuildHeld writes the link into it.
    mpCObjName = new wxStaticText(parent, wxID_ANY, "dummy");
    sizer->Add(mpCObjName, 0, wxEXPAND);
    sizer->AddSpacer(4);
    sizer->Add(new VCenter_cls(BitmapPanel_cls::GetNewPCButtonDropDown(parent, ID_BTN_PROPERTY_DROPDOWN)), 0,
               wxEXPAND);
    sizer->AddStretchSpacer(1);
    return sizer;
}

SceneObj_cls* PropertyBase_cls::GetPCLinkedObj()
{
    wxString link = mCLinkedObject.GetBodySTR();
    // "None" is the default that DeclareLinkItems registers.
    if (link.empty() || link == "None") return nullptr;
    // For "SceneObjCtrl::Obj::Cube", the first pop returns "SceneObjCtrl", the second drops "Obj",
    // and link is left holding "Cube".
    const wxString strController = PopStrItemFromStrLine(link, "::");
    wxASSERT_MSG(strController.IsSameAs("SceneObjCtrl"), "strController.IsSameAs(\"SceneObjCtrl\")");
    if (!strController.IsSameAs("SceneObjCtrl")) return nullptr;
    PopStrItemFromStrLine(link, "::");  // "Obj"
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    // The name is the rest of the link: a name may not hold "::", so nothing follows it.
    return scene ? scene->GetPCFromName(link) : nullptr;
}

void PropertyBase_cls::SetLink(const wxString& link, bool countChange, bool showNow)
{
    // With countChange false, the body is written directly, bypassing SetBodyFromData; the rename
    // path uses this.
    if (countChange)
        mCLinkedObject.SetBodyFromData(link);
    else
        mCLinkedObject.mstrBody = link;
    // While a batch holds the rebuild, the label stays stale; RebuildHeld sets it when the batch
    // ends.
    if (mpCObjName && showNow) mpCObjName->SetLabel(link);
}

bool PropertyBase_cls::IsHolding() const
{
    // A page without an owner never holds, so it always reconnects at once.
    return mpCProperty && NoticeBatch_cls::IsOpen();
}

void PropertyBase_cls::ProcAfterMathProperty(const wxString& word, wxString argument, bool force)
{
    if (word == "DeleteObject") {
        wxString link = mCLinkedObject.GetBodySTR();
        if (PopStrItemFromStrLine(link, "::") != "SceneObjCtrl") return;
        PopStrItemFromStrLine(link, "::");
        // The argument is the bare name of the deleted object. A matching link becomes "None", and
        // the page reconnects even when some other object was deleted.
        if (link == argument) SetLink("None", true, !IsHolding());
        ReconnectOrHold(false);
    } else if (word == "RenameObject") {
        // The argument is "old::new": for "Cube::Box", oldName is "Cube" and argument becomes
        // "Box".
        const wxString oldName = PopStrItemFromStrLine(argument, "::");
        const wxString& newName = argument;
        wxString link = mCLinkedObject.GetBodySTR();
        if (PopStrItemFromStrLine(link, "::") != "SceneObjCtrl") return;
        PopStrItemFromStrLine(link, "::");
        // Compared as a whole item, so names such as "Obj" or "Scene" cannot match a fixed part.
        if (link == oldName) SetLink(GetStrLinkOf(newName), false, !IsHolding());
        ReconnectOrHold(false);
    } else if (word == "SelectObject") {
        // Here the argument is a full link. A pinned page ignores the selection of any other
        // object unless force is set, while selecting its own linked object again still gets
        // through.
        if (!force && mCPinned.GetBodyBOOL() && mCLinkedObject.GetBodySTR() != argument) return;
        SetLink(argument, true, !IsHolding());
        ReconnectOrHold(true);
    }
}

void PropertyBase_cls::ReconnectOrHold(bool refresh)
{
    if (!IsHolding()) {
        Reconnect();
        if (refresh) UpdatePanels("ALL");
        return;
    }
    // The page is emptied only on its first hold within a batch. The refresh flag is ORed, so a
    // Delete followed by a Select still refreshes at the end.
    if (!mbRebuildHeld) EmptyWhileHeld();
    mbRebuildHeld = true;
    mbRefreshHeld = mbRefreshHeld || refresh;
    mpCProperty->HoldRebuild();
}

bool PropertyBase_cls::RebuildHeld()
{
    if (!mbRebuildHeld) return false;
    const bool refresh = mbRefreshHeld;
    // The flags are cleared first, so a second call in the same batch end returns false.
    mbRebuildHeld = mbRefreshHeld = false;
    if (mpCObjName) mpCObjName->SetLabel(mCLinkedObject.GetBodySTR());
    Reconnect();
    if (refresh) UpdatePanels("ALL");
    return true;
}

std::vector<float> PropertyBase_cls::GetColorFromDialog(wxColour colour)
{
    wxColourDialogEX* dialog = GetPCColourDialog();
    if (!dialog) return {};
    dialog->SetColour(colour);
    if (SizeAdjuster_cls* adjuster = GetPCSizeAdjuster())
        adjuster->AdjustWindowFitting(dialog, wxRect(wxGetMousePosition() - wxPoint(250, 250), wxSize(545, 385)));
    if (dialog->ShowModal() == wxID_CANCEL) return {};
    // Each channel is scaled to 0..1, so 255 becomes 1.0 and 128 about 0.502. The vector is empty
    // on cancel or when there is no dialog.
    return {dialog->GetR() / 255.0f, dialog->GetG() / 255.0f, dialog->GetB() / 255.0f};
}

wxFileDialogEX* PropertyBase_cls::OpenFilePathDialog(const wxString& message, const wxString& wildcard,
                                                     const wxFileName& start)
{
    wxFileDialogEX* files = GetPCFileDialog();
    if (!files) return nullptr;
    files->MakeDialog(mpCPage, wxFD_OPEN);
    files->SetMessage(message);
    files->SetWildcard(wildcard);
    if (!start.GetPath().empty()) files->SetInitPath(start.GetPath(), start.GetFullName());
    return files;
}

wxString PropertyBase_cls::ChooseFilePath(const wxString& message, const wxString& wildcard, const wxFileName& start)
{
    wxFileDialogEX* files = OpenFilePathDialog(message, wildcard, start);
    if (!files) return wxString();
    const wxString path = files->ShowModal() == wxID_OK ? files->GetPath() : wxString();
    // The dialog is destroyed on both OK and cancel; the path is empty on cancel.
    files->DestroyDialog();
    return path;
}

void PropertyBase_cls::OnPinMode(wxCommandEvent& event)
{
    // The event's int is stored as 1 or 0.
    mCPinned.SetBodyFromData(wxString::Format("%d", event.GetInt() != 0 ? 1 : 0));
}

void PropertyBase_cls::OnDropDown(wxCommandEvent& event)
{
    (void)event;
    // The chosen entry comes back as a menu event in the bound range, which OnPopMenu handles.
    mCSelectorPopup.PopupObjectSelector(mpCPage, "", "ALL", "");
}

void PropertyBase_cls::OnPopMenu(wxCommandEvent& event)
{
    const wxString name = mCSelectorPopup.GetStr(event.GetId());
    if (name.empty() || !mpCProperty) return;
    // Goes through the owner, so every object-bound page switches, with force set.
    mpCProperty->SelectObject(name);
}

void PropertyBase_cls::ClearPanels()
{
    if (!mpCMNumPain) return;
    // The pane is detached before it is destroyed, so the sizer keeps no pointer to a destroyed
    // window.
    if (mpCSizer) mpCSizer->Detach(mpCMNumPain);
    // Closing the panels must not record their last values as edits.
    for (MultiInputPanel_cls* panel : mpCMNumPain->mVpCMNumPanelLink) panel->mbNoUndo = true;
    mpCMNumPain->Destroy();
    // Set to null so BeginReconnect knows to make a new pane.
    mpCMNumPain = nullptr;
}

void PropertyBase_cls::Disconnect()
{
    if (!mpCPage) return;
    // Resetting the minimum size lets the emptied page shrink.
    mpCPage->SetMinSize(wxSize(-1, -1));
    ClearPanels();
    mpCPage->Layout();
}

void PropertyBase_cls::LinkToActive()
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    if (scene && scene->GetPCActive()) {
        // With no active object, the page is emptied but its link is left as it was.
        SetLink(GetStrLinkOf(scene->GetActiveObjectName()), true);
        Reconnect();
    } else {
        Disconnect();
    }
}

SceneObj_cls* PropertyBase_cls::BeginReconnect()
{
    Disconnect();
    SceneObj_cls* object = GetPCLinkedObj();
    // A link naming no object leaves the page empty, and null tells the caller to stop the
    // rebuild.
    if (!object) return nullptr;
    mpCPage->SetMinSize(wxSize(-1, -1));
    // Disconnect has just cleared the pane, so a new one is made on every successful call.
    if (!mpCMNumPain) mpCMNumPain = GetPCNewPain(mpCPage, true);
    return object;
}

void PropertyBase_cls::AddPanel(MultiInputPanel_cls* panel, const wxString& label)
{
    mpCMNumPain->SetMNum(panel, mAstrClosedPanel, label, true, true);
}

void PropertyBase_cls::ShowRowsAtOnce(MultiInputPanel_cls* panel, HookItem_cls* page)
{
    if (!panel || !page) return;
    // Returns early if this hook is already set for the page, so repeated calls do not stack
    // hooks.
    for (const auto& hook : panel->mpCHookCtrl->mVpCHookItem)
        if (hook->mpCHookItem == page && hook->mpFunc == &HookItem_cls::HookFunc05) return;
    // One hook is set per event type, checkbox and combobox.
    for (wxEventType type : {wxEVT_CHECKBOX, wxEVT_COMBOBOX})
        panel->SetHook(page, &HookItem_cls::HookFunc05, (int)type, -1, "");
}

void PropertyBase_cls::ShowRowsAtOnce(HookItem_cls* page)
{
    if (!mpCMNumPain) return;
    for (MultiInputPanel_cls* panel : mpCMNumPain->mVpCMNumPanelLink) ShowRowsAtOnce(panel, page);
}

void PropertyBase_cls::FinishReconnect()
{
    if (!mpCMNumPain) return;
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    mpCMNumPain->InitLayoutNumPanels(sizer);
    mpCMNumPain->SetSizer(sizer);
    // mpCSizer must already be set, and miPaneSizerIndex must not exceed its item count.
    mpCSizer->Insert((size_t)miPaneSizerIndex, mpCMNumPain, 0, wxEXPAND);
    mpCPage->Layout();
}
