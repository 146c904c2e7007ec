/*
 * Builds the property window: a header bar with a View button, a strip of page icons, and one
 * panel per built page. The strip's cells map to page indices through mViPageOfCell. Picking a
 * cell runs OnSelector, and HideAndShow then moves the shown page into this window and parks every
 * other page in a 1x1 holder window. Object notices reach ProcAfterMath, which forwards them to
 * the object-bound pages and lays the window out at once, or, while a notice batch is open, leaves
 * the rebuild and layout to the batch's end through HoldRebuild. The shown page index is saved and
 * read back through the "Selector=" setting.
 */
#include "MAINCANVAS/PROPERTY/clsProperty.h"

#include <wx/menu.h>
#include <wx/sizer.h>

#include <algorithm>

#include "CORE/clsNoticeBatch.h"
#include "MAINCANVAS/PROPERTY/clsPropertyFormat.h"
#include "MAINCANVAS/PROPERTY/clsPropertyInfo.h"
#include "MAINCANVAS/PROPERTY/clsPropertyMaterial.h"
#include "MAINCANVAS/PROPERTY/clsPropertyModifier.h"
#include "MAINCANVAS/PROPERTY/clsPropertyObject.h"
#include "MAINCANVAS/PROPERTY/clsPropertyRender.h"
#include "MAINCANVAS/PROPERTY/clsPropertyScene.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/EX/clsIconSelector.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WIDGETCTRL/EX/clsScrollPanel.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "WIDGETCTRL/EX/clsVCenter.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"

// Both tables are indexed by page index, not by strip cell; the strip's labels and art are picked
// through mViPageOfCell.
const char* const Property_cls::msPageName[PROPERTY_PAGE_NUM] = {
    "render", "scene filter", "object", "material", "modifier", "data process", "format", "information"};
const char* const Property_cls::msPageArt[PROPERTY_PAGE_NUM] = {
    "wxART_RENDER",   "wxART_FILTER",  "wxART_OBJECT_SQUARE", "wxART_TEXTURE",
    "wxART_MODIFIER", "wxART_EXECUTE", "wxART_TEXT_ICON",     "wxART_INFO"};

wxBEGIN_EVENT_TABLE(Property_cls, wxPanelEX)
    EVT_BUTTON(ID_BTN_PROPERTY_VIEW, Property_cls::OnMenuView)
    EVT_LEFT_DOWN(wxPanelEX::OnLeftDown)
wxEND_EVENT_TABLE()

template <class Page>
Page* Property_cls::AddPage(int index, Page* page)
{
    // Each page is stored twice at the same index: as a panel for showing and layout, and as its
    // property base for notices. The typed pointer is returned so the caller keeps it in its own
    // member.
    mpCPage[index] = page;
    mpCPageBase[index] = page;
    return page;
}

Property_cls::Property_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(parent, id, pos, size, style)
{
    SetPanelType(_PANEL_PROPERTY, _PANEL_UNDEFINED);
    // Paired with the Thaw at the end of the constructor, so building the pages does not repaint
    // step by step.
    Freeze();
    SetBackgroundColour(wxColour(128, 96, 96, 255));
    // Registers the Selector setting before anything can read it.
    SetDefault();

    wxBoxSizer* main = ConstructHeader(PANELBAR_DEFAULT_HIDESHOW);
    mpCPanelBar->Freeze();
    StringProvider_cls* strings = GetPCStringProvider();
    mpCView = new TextButton_cls(mpCPanelBar, ID_BTN_PROPERTY_VIEW, strings ? strings->GetStrMenu("View") : "View");
    mpCView->SetEventTarget(this);
    // After the type icon and the selector, before the stretch.
    wxSizer* bar = mpCPanelBar->GetSizer();
    // Clamping to the item count appends the button when the bar holds fewer than two items,
    // instead of inserting past the end; with one item it goes in at position 1.
    bar->Insert(std::min<size_t>(2, bar->GetItemCount()), new VCenter_cls(mpCView), 0, wxEXPAND);

    // Pages in index order.
    mpCRender = AddPage(PROPERTY_PAGE_RENDER,
                        new PropertyRender_cls(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL));
    mpCScene = AddPage(PROPERTY_PAGE_SCENE,
                       new PropertyScene_cls(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL));
    mpCObject = AddPage(PROPERTY_PAGE_OBJECT,
                        new PropertyObject_cls(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL));
    mpCMaterial = AddPage(PROPERTY_PAGE_MATERIAL,
                          new PropertyMaterial_cls(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL));
    // One class serves both the modifier page and the data-process page, told apart by the 0 or 1
    // passed as the second argument.
    mpCModifier = AddPage(PROPERTY_PAGE_MODIFIER, new PropertyModifier_cls(this, 0, wxID_ANY, wxDefaultPosition,
                                                                           wxDefaultSize, wxTAB_TRAVERSAL));
    mpCDataProc = AddPage(PROPERTY_PAGE_DATAPROC, new PropertyModifier_cls(this, 1, wxID_ANY, wxDefaultPosition,
                                                                           wxDefaultSize, wxTAB_TRAVERSAL));
    mpCFormat = AddPage(PROPERTY_PAGE_FORMAT,
                        new PropertyFormat_cls(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL));
    mpCInfo = AddPage(PROPERTY_PAGE_INFO,
                      new PropertyInfo_cls(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL));

    std::vector<wxString> arts;
    // Unbuilt pages get no cell. If only render and object were built, mViPageOfCell would be {0,
    // 2}, and cell 1 would show the object page.
    for (int i = 0; i < PROPERTY_PAGE_NUM; ++i) {
        if (!mpCPage[i]) continue;
        mViPageOfCell.push_back(i);
        arts.push_back(msPageArt[i]);
    }
    mpCIconSelector = new IconSelector_cls(this, wxID_ANY, 0, arts, wxDefaultPosition, wxSize(-1, 40), 0);
    mpCIconSelector->SetItemSize(wxSize(36, 36));
    mpCIconSelector->SetBackgroundColour(wxColour(188, 218, 254, 255));
    // Labels are pushed in cell order, so label k belongs to the icon of cell k.
    for (int page : mViPageOfCell) mpCIconSelector->mVStrLabel.push_back(msPageName[page]);

    main->Add(mpCIconSelector, 0, wxEXPAND);
    // Every built page joins the main sizer; HideAndShow then reparents the ones not shown into
    // the holder.
    for (wxPanelEX* page : mpCPage)
        if (page) main->Add(page, 0, wxEXPAND);
    // The holder is 1x1 and added with no flags, so it takes almost no room while it holds the
    // hidden pages.
    mpCPageHolder = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(1, 1));
    main->Add(mpCPageHolder, 0, 0);

    // Bound to the strip's id, so only combobox events from the strip reach OnSelector.
    Bind(wxEVT_COMBOBOX, &Property_cls::OnSelector, this, mpCIconSelector->GetId());
    // SelectPage only sets the strip's value; HideAndShow is what actually moves the pages.
    SelectPage(0);
    HideAndShow();
    mpCPanelBar->Layout();
    mpCPanelBar->Thaw();
    Thaw();
}

Property_cls::~Property_cls()
{
    // HoldRebuild registers a callback on this window that captures this, so the window is dropped
    // from the batch before it goes away.
    NoticeBatch_cls::Forget(this);
}

void Property_cls::SetDefault()
{
    mCConfList.Clear();
    mCConfList.SetTag("PropertyPanel");
    // The default "0" is the render page's index.
    mCConfList.Add(&mCSelector, "Selector=", "0", "");
}

wxPanelEX* Property_cls::GetPCPage(int index) const
{
    // An index out of range gives null, just like a page that is not built.
    return index >= 0 && index < PROPERTY_PAGE_NUM ? mpCPage[index] : nullptr;
}

PropertyBase_cls* Property_cls::GetPCPageBase(int index) const
{
    return index >= 0 && index < PROPERTY_PAGE_NUM ? mpCPageBase[index] : nullptr;
}

int Property_cls::GetPageIndex() const
{
    // A missing strip or a cell out of range falls back to the first built page; the result is -1
    // only when no page is built.
    const int cell = mpCIconSelector ? mpCIconSelector->GetValueInt() : -1;
    if (cell >= 0 && (size_t)cell < mViPageOfCell.size()) return mViPageOfCell[(size_t)cell];
    return mViPageOfCell.empty() ? -1 : mViPageOfCell.front();
}

void Property_cls::SelectPage(int index)
{
    if (!mpCIconSelector || mViPageOfCell.empty()) return;
    // The index is clamped first: 12 becomes 7, the information page. If that page is not built,
    // find fails and cell 0, the first built page, is chosen.
    index = std::clamp(index, 0, PROPERTY_PAGE_NUM - 1);
    auto cell = std::find(mViPageOfCell.begin(), mViPageOfCell.end(), index);
    mpCIconSelector->SetValueInt(cell == mViPageOfCell.end() ? 0 : (int)(cell - mViPageOfCell.begin()));
}

void Property_cls::HideAndShow()
{
    const int shown = GetPageIndex();
    // The pages not shown wait in the holder: each scroll step moves every direct child of this
    // window, and the toolkit complains about every hidden one.
    for (wxPanelEX* page : mpCPage) {
        // When shown is -1, GetPCPage returns null, which no page equals, so every page is parked.
        if (!page || page == GetPCPage(shown)) continue;
        if (page->IsShown()) page->Hide();
        if (page->GetParent() != mpCPageHolder) page->Reparent(mpCPageHolder);
    }
    if (wxPanelEX* page = GetPCPage(shown)) {
        if (page->GetParent() != this) page->Reparent(this);
        page->Show();
#ifdef __WXGTK__
        // A window moved into a shown parent shows itself only when the program is next idle;
        // until then it is a hidden child, which the layout's first scroll step makes the
        // toolkit complain about, and it draws nothing.
        page->GTKShowFromOnIdle();
#endif
    }
    Layout();
    // Posting the size event makes it run after the current handler returns, not inside it.
    SendSizeEvent(wxSEND_EVENT_POST);
    // Runs after every page move, so the controls of the page just moved in also pass the wheel on
    // to scrolling.
    ScrollPanel_cls::RouteWheelToScrolling(this);
}

void Property_cls::OnSelector(wxCommandEvent& event)
{
    (void)event;
    HideAndShow();
}

void Property_cls::OnMenuView(wxCommandEvent& event)
{
    (void)event;
    wxMenu menu;
    // The item is checked when the panel bar shows its items, and unchecked when there is no bar.
    ShortcutGUI_cls::SetMenuCheckItem(GetPCShortcut(), &menu, ID_MENU_SHOW_PANEL_MANAGE,
                                      mpCPanelBar && mpCPanelBar->mbItemShown);
    mpCView->PopMenu(this, &menu);
}

void Property_cls::UpdatePanels(const wxString& tag)
{
    for (PropertyBase_cls* page : mpCPageBase)
        if (page) page->UpdatePanels(tag);
}

void Property_cls::ProcAfterMath(const wxString& word, wxString argument, bool force)
{
    // Recorded for every word, including words that no branch below handles.
    mstrLastNotice = word;
    if (word == "DeleteObject" || word == "RenameObject" || word == "SelectObject") {
        // The render and scene-filter pages are bound to no object.
        static const int bound[] = {PROPERTY_PAGE_OBJECT,   PROPERTY_PAGE_MATERIAL, PROPERTY_PAGE_MODIFIER,
                                    PROPERTY_PAGE_DATAPROC, PROPERTY_PAGE_FORMAT,   PROPERTY_PAGE_INFO};
        // The loop skips pages that are not built; a null entry in the table simply has no effect.
        for (int index : bound)
            if (PropertyBase_cls* page = mpCPageBase[index]) page->ProcAfterMathProperty(word, argument, force);
        // Inside a batch, the layout happens once at its end instead of once per notice.
        if (NoticeBatch_cls::IsOpen())
            HoldRebuild();
        else
            LayoutPages();
    }
    // The modifier and data-process pages share one handler; the word decides which of them
    // receives the notice.
    if (word == "ModifierChange" && mpCModifier) mpCModifier->ProcAfterMathModifier(word, argument);
    if (word == "DataProcChange" && mpCDataProc) mpCDataProc->ProcAfterMathModifier(word, argument);
    if ((word == "FilterChange" || word == "DeleteFilter") && mpCScene) mpCScene->ProcAfterMathScene(word, argument);
    // The data-process page lays itself and this window out when it rebuilds.
    if (word == "ModifierChange" || word == "FilterChange" || word == "DeleteFilter") {
        if (NoticeBatch_cls::IsOpen())
            HoldRebuild();
        else
            LayoutPages();
    }
}

void Property_cls::LayoutPages()
{
    // Freeze and Thaw keep the intermediate states of the layout from being painted.
    Freeze();
    Layout();
    SendSizeEvent(wxSEND_EVENT_POST);
    Thaw();
    // The pages' new controls scroll the window too.
    ScrollPanel_cls::RouteWheelToScrolling(this);
}

void Property_cls::HoldRebuild()
{
    // May be called once per notice and once per holding page. RebuildHeldPages asks every page,
    // and RebuildHeld does nothing on a page that held nothing.
    NoticeBatch_cls::AtEnd(this, [this] { RebuildHeldPages(); });
}

void Property_cls::RebuildHeldPages()
{
    for (PropertyBase_cls* page : mpCPageBase)
        if (page) page->RebuildHeld();
    // One layout covers all the pages rebuilt at this batch end.
    LayoutPages();
}

void Property_cls::SelectObject(wxString name)
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    // Without a scene controller, the fallback prefix matches the one GetStrLinkOf writes.
    const wxString self = scene ? scene->GetStrSelf() : wxString("SceneObjCtrl::");
    // Passing force as true skips the pinned test in ProcAfterMathProperty.
    ProcAfterMath("SelectObject", self + "Obj::" + name, true);
}

void Property_cls::Serialize(wxString& out)
{
    // The max with 0 makes a window with no built page save 0 instead of -1.
    mCSelector.SetBodyFromData(wxString::Format("%d", std::max(GetPageIndex(), 0)));
    ConfListContainer_cls::Serialize(out);
}

void Property_cls::ReadStrLine(std::wistream& stream, wxString line, wxString tag)
{
    // When the list does not take the line, the shown page is left unchanged.
    if (!ConfListContainer_cls::ReadStrLine(stream, line, tag)) return;
    // A number outside the pages is clamped to the nearest page.
    const long long value = mCSelector.GetBodyINT();
    // The value is clamped as a long long before the cast, so a huge value cannot wrap around in
    // int: 5000000000 becomes 7.
    SelectPage((int)std::clamp<long long>(value, 0, PROPERTY_PAGE_NUM - 1));
    // Needed because SelectPage only sets the strip's value and does not move the pages.
    HideAndShow();
}
