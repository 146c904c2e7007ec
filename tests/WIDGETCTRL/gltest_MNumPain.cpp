// Numeric panes: stacked input panels with collapse toggles, eye, close and hide buttons, and
// reordering by dropping a panel's drag text on an insertion strip.
#include <gtest/gtest.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>
#include <sstream>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"
#include "FILTER/clsFilterBase.h"
#include "FILTER/clsFilterCtrl.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WidgetTestUtil.h"
#include "clsMain.h"

namespace {

// The registry's filter stack, which a dropped filter pane moves, as its filters' names.
std::vector<wxString> Stack()
{
    std::vector<wxString> names;
    for (FilterBase_cls* f : ClassProvider_cls::GetPCFilterCtrl()->mLpCFilter) names.push_back(f->GetStrName());
    return names;
}

// The stack made of the three filters again, in this order.
void ResetStack()
{
    FilterCtrl_cls* filters = ClassProvider_cls::GetPCFilterCtrl();
    filters->Clear();
    std::wistringstream in;
    filters->ProcNew(in, "Blur_cls", "Blur");
    filters->ProcNew(in, "Glare_cls", "Glare");
    filters->ProcNew(in, "FilterDepth_cls", "Depth");
}

struct Item : public ConfListContainer_cls {
    Item() { mCConfList.Add(&mValue, "Value=", "1", ""); }
    ConfItemFLOAT_cls mValue;
};

class MNumPainTest : public testing::Test {
protected:
    void SetUp() override
    {
        wtest::InstallArtProvider();
        mpMain = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
        mpFrame = wtest::NewShownFrame("panes", wxSize(360, 420));
        mpHolder = new wxPanel(mpFrame);
        mpHolder->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            mButtons.push_back({e.GetId(), e.GetInt(), e.GetString()});
        });
        mpFrame->SetSizer(new wxBoxSizer(wxVERTICAL));
        mpFrame->GetSizer()->Add(mpHolder, 1, wxEXPAND);
        mpHolder->SetSizer(new wxBoxSizer(wxVERTICAL));
        mpFrame->Layout();
        ResetStack();
    }
    void TearDown() override
    {
        mpFrame->Destroy();
        wtest::Pump(30);
        ClassProvider_cls::DeleteSingleton();
        mpMain.reset();
    }
    // A pane of the three filters, built as the scene-filter page builds its pane.
    MNumPainBase_cls* FilterPane(bool hideButton)
    {
        wxSize size(340, 400);
        MNumPainBase_cls* pane = new MNumPainBase_cls(mpHolder, size, false);
        pane->mbPanelHideButton = hideButton;
        pane->mbDragAndDrop = true;
        pane->mbCloseAndEye = true;
        pane->mstrOwnerAddress = "FilterCtrl::";
        const bool valid[] = {true, false, true};
        for (int i = 0; i < 3; ++i) {
            MultiInputPanel_cls* p = new MultiInputPanel_cls(pane, Stack()[(size_t)i], false);
            p->CombineConfItem(mItems[i].mValue, "Value", true);
            p->FinishSetting();
            pane->SetMNum(p, mClosed, Stack()[(size_t)i], valid[i], false);
        }
        wxBoxSizer* s = new wxBoxSizer(wxVERTICAL);
        pane->InitLayoutNumPanels(s);
        pane->SetSizer(s);
        mpHolder->GetSizer()->Add(pane, 1, wxEXPAND);
        pane->LayoutNumPanels(true);
        mpHolder->Layout();
        wtest::Pump(100);
        return pane;
    }
    void Press(wxWindow* w)
    {
        mMouse.Click(w, wxPoint(w->GetClientSize().x / 2, w->GetClientSize().y / 2));
        wtest::Pump(60);
    }

    struct Posted {
        int id, value;
        wxString text;
    };
    std::unique_ptr<Main_cls> mpMain;
    wxFrame* mpFrame = nullptr;
    wxPanel* mpHolder = nullptr;
    wxArrayString mClosed;
    Item mItems[3];
    std::vector<Posted> mButtons;
    wtest::Mouse mMouse;
};

}  // namespace

TEST_F(MNumPainTest, StripsSurroundThePanelsAndDropsReorderThroughTheController)
{
    MNumPainBase_cls* pane = FilterPane(false);
    wtest::SaveShot(mpFrame, "numeric_pane_filters");
    ASSERT_EQ(pane->mVpCInsertTarget.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pane->mVpCInsertTarget[(size_t)i]->mIndex, i);
    const wxString glare = pane->GetStrDragText("Glare");
    EXPECT_EQ(glare, "DraggingPanel::FilterCtrl::::Glare");

    struct Case {
        int strip;
        std::vector<wxString> after;
    };
    const Case cases[] = {
        {1, {"Blur", "Glare", "Depth"}},  // right above itself
        {2, {"Blur", "Glare", "Depth"}},  // right below itself
        {0, {"Glare", "Blur", "Depth"}},
        {3, {"Blur", "Depth", "Glare"}},
    };
    for (const Case& c : cases) {
        ResetStack();
        AcceptDropPanel_cls* target =
            static_cast<AcceptDropPanel_cls*>(pane->mVpCInsertTarget[(size_t)c.strip]->GetDropTarget());
        EXPECT_TRUE(target->OnDropText(0, 0, glare));
        EXPECT_EQ(Stack(), c.after) << c.strip;
    }

    // Text from elsewhere is accepted by the strip but moves nothing, nor does a name the stack
    // does not hold.
    ResetStack();
    for (const char* foreign : {"Glare", "DraggingPanel::SceneObjCtrl::Obj::Box::Glare",
                                "DraggingPanel::FilterCtrl::::Nothing", "Dragging::FilterCtrl::::Glare"})
        pane->mVpCInsertTarget[0]->ProcDrop(foreign);
    EXPECT_EQ(Stack(), (std::vector<wxString>{"Blur", "Glare", "Depth"}));

    // A filter's handle dropped on a strip of an object's modifier pane moves the filter, by
    // that pane's strip index: the tag, not the pane, chooses the controller.
    wxSize size(340, 120);
    MNumPainBase_cls* modifiers = new MNumPainBase_cls(mpHolder, size, false);
    modifiers->mbDragAndDrop = true;
    modifiers->mstrOwnerAddress = "SceneObjCtrl::Obj::Box";
    MultiInputPanel_cls* tracking = new MultiInputPanel_cls(modifiers, "Tracking", false);
    tracking->CombineConfItem(mItems[0].mValue, "Value", true);
    tracking->FinishSetting();
    modifiers->SetMNum(tracking, mClosed, "Tracking", true, false);
    wxBoxSizer* s = new wxBoxSizer(wxVERTICAL);
    modifiers->InitLayoutNumPanels(s);
    modifiers->SetSizer(s);
    ASSERT_EQ(modifiers->mVpCInsertTarget.size(), 2u);
    auto* strip = static_cast<AcceptDropPanel_cls*>(modifiers->mVpCInsertTarget[0]->GetDropTarget());
    EXPECT_TRUE(strip->OnDropText(0, 0, pane->GetStrDragText("Depth")));
    EXPECT_EQ(Stack(), (std::vector<wxString>{"Depth", "Blur", "Glare"}));
}

TEST_F(MNumPainTest, HeadersPostEyeCloseAndHideAndTheToggleCollapsesByTitle)
{
    mClosed.Add("Depth");
    mClosed.Add("Elsewhere");
    MNumPainBase_cls* pane = FilterPane(true);
    // The first header has the pane-hide button, the others eye and close buttons.
    ASSERT_EQ(pane->mVpCEyeButton.size(), 2u);
    EXPECT_EQ(pane->mVpCEyeButton[0]->mStatus, 0u);  // Glare starts not valid
    EXPECT_FALSE(pane->GetPCMNum("Depth")->IsShown());
    EXPECT_EQ(pane->mVpCHSButton[2]->mpCButton->mStatus, 0u);
    EXPECT_EQ(pane->GetPCMNum("None"), nullptr);

    Press(pane->FindWindow(ID_BTN_PANE_HIDE));
    Press(pane->mVpCEyeButton[0]);
    wxWindow* closeOfDepth = nullptr;
    for (wxWindow* w : pane->GetChildren())
        if (w->GetId() == ID_BTN_PANE_CLOSE) closeOfDepth = w;  // the last one: Depth
    ASSERT_TRUE(closeOfDepth);
    Press(closeOfDepth);
    ASSERT_EQ(mButtons.size(), 3u);
    EXPECT_EQ(mButtons[0].id, ID_BTN_PANE_HIDE);
    EXPECT_EQ(mButtons[1].id, ID_BTN_PANE_EYE);
    EXPECT_EQ(mButtons[1].value, 1);
    EXPECT_EQ(mButtons[1].text, "Glare");
    EXPECT_EQ(mButtons[2].id, ID_BTN_PANE_CLOSE);
    EXPECT_EQ(mButtons[2].text, "Depth");

    // The toggle of "Blur" collapses it and remembers its title; again, it opens.
    Press(pane->mVpCHSButton[0]->mpCButton);
    EXPECT_FALSE(pane->GetPCMNum("Blur")->IsShown());
    EXPECT_NE(mClosed.Index("Blur"), wxNOT_FOUND);
    wtest::SaveShot(mpFrame, "numeric_pane_collapsed");
    Press(pane->mVpCHSButton[0]->mpCButton);
    EXPECT_TRUE(pane->GetPCMNum("Blur")->IsShown());
    EXPECT_EQ(mClosed.Index("Blur"), wxNOT_FOUND);
    EXPECT_NE(mClosed.Index("Elsewhere"), wxNOT_FOUND);
    EXPECT_TRUE(mButtons.size() == 3u);  // the toggles' own events stay in the pane

    pane->SyncValidityToData({true, true});
    EXPECT_EQ(pane->mVpCEyeButton[1]->mStatus, 1u);
}

TEST_F(MNumPainTest, AnEmptyPaneHoldsOnlyItsFinalStrip)
{
    wxSize size(100, 100);
    MNumPainBase_cls* dnd = new MNumPainBase_cls(mpHolder, size, true);
    dnd->mbDragAndDrop = true;
    wxBoxSizer* s1 = new wxBoxSizer(wxVERTICAL);
    dnd->InitLayoutNumPanels(s1);
    ASSERT_EQ(dnd->mVpCInsertTarget.size(), 1u);
    EXPECT_EQ(dnd->mVpCInsertTarget[0]->mIndex, 0);
    EXPECT_EQ(s1->GetItemCount(), 1u);
    delete s1;
    MNumPainBase_cls* plain = new MNumPainBase_cls(mpHolder, size, true);
    wxBoxSizer* s2 = new wxBoxSizer(wxVERTICAL);
    plain->InitLayoutNumPanels(s2);
    EXPECT_EQ(s2->GetItemCount(), 0u);
    delete s2;
}
