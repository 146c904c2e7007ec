// The particle layout panels in a real window: the format page's pane of "Format.Main",
// "Header" and "Body", their row buttons clicked with the mouse, each click one undoable edit
// of the token list, the page rebuilt afterwards as the property window rebuilds it.
#include <gtest/gtest.h>
#include <wx/sizer.h>

#include <map>
#include <memory>

#include "CORE/clsClassProvider.h"
#include "CORE/clsParser.h"
#include "FILEIO/clsProjectReader.h"
#include "SIMDATA/clsParticleFormat.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clsAtoiComboCtrl.h"
#include "WIDGETCTRL/FORMAT/clsParticleFormatPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WidgetTestUtil.h"
#include "clsMain.h"

namespace {

ParticleFormat_cls* GFormat = nullptr;

// The particle object "Dust" stands in for the scene controller's routing of its lines.
bool ReceiveDustLine(std::wistream& stream, const wxString& tag, const wxString& line)
{
    if (tag != "SceneObjCtrl" || !GFormat) return false;
    Parser_cls parser;
    wxString rest = line;
    if (parser.PopStrItemFromStrLine(rest, "::") != "Obj" || parser.PopStrItemFromStrLine(rest, "::") != "Dust")
        return false;
    wxString item = parser.PopStrItemFromStrLine(rest, "::");
    GFormat->ReadStrLine(stream, item, rest);
    return true;
}

wxString Joined(const wxArrayString& list)
{
    wxString s;
    for (size_t i = 0; i < list.size(); i++) s += (i ? "," : "") + list[i];
    return s;
}

class ParticleFormatPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        wtest::InstallArtProvider();
        mpMain = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
        mpFormat = std::make_unique<ParticleFormat_cls>(nullptr, "Dust");
        GFormat = mpFormat.get();
        ProjectReader_cls::SetExtraReceiver(ReceiveDustLine);
        mpFrame = wtest::NewShownFrame("format page", wxSize(420, 560));
        mpHolder = new wxPanel(mpFrame);
        mpFrame->SetSizer(new wxBoxSizer(wxVERTICAL));
        mpFrame->GetSizer()->Add(mpHolder, 1, wxEXPAND);
        mpHolder->SetSizer(new wxBoxSizer(wxVERTICAL));
        mpFrame->Layout();
        // The page: a row button runs its command, then the page is built again.
        mpHolder->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            if (ParticleFormatPanel_cls::ProcButton(*mpFormat, e.GetId(), "Dust")) mpHolder->CallAfter([this] { Build(); });
        });
        Build();
    }
    void TearDown() override
    {
        ProjectReader_cls::SetExtraReceiver(nullptr);
        mpFrame->Destroy();
        wtest::Pump(30);
        GFormat = nullptr;
        mpFormat.reset();
        ClassProvider_cls::DeleteSingleton();
        mpMain.reset();
    }
    void Build()
    {
        if (mpPane) mpPane->Destroy();
        wxSize size(400, 540);
        mpPane = new MNumPainBase_cls(mpHolder, size, false);
        mpPane->mbPanelHideButton = false;
        MultiInputPanel_cls* panels[] = {ParticleFormatPanel_cls::GetPCNewPanelFormatMain(*mpFormat, mpPane),
                                         ParticleFormatPanel_cls::GetPCNewPanelFormatHeader(*mpFormat, mpPane),
                                         ParticleFormatPanel_cls::GetPCNewPanelFormatBody(*mpFormat, mpPane)};
        for (MultiInputPanel_cls* p : panels) mpPane->SetMNum(p, mClosed, p->GetName(), true, false);
        wxBoxSizer* s = new wxBoxSizer(wxVERTICAL);
        mpPane->InitLayoutNumPanels(s);
        mpPane->SetSizer(s);
        mpHolder->GetSizer()->Add(mpPane, 1, wxEXPAND);
        ParticleFormatPanel_cls::UpdateHeaderPanel(*mpFormat, mpPane);
        ParticleFormatPanel_cls::UpdateBodyPanel(*mpFormat, mpPane);
        mpPane->LayoutNumPanels(true);
        mpHolder->Layout();
        wtest::Pump(80);
    }
    wxWindow* Button(int id) { return mpPane ? mpPane->FindWindow(id) : nullptr; }
    void Click(int id)
    {
        wxWindow* w = Button(id);
        ASSERT_NE(w, nullptr) << id;
        ASSERT_TRUE(w->IsEnabled()) << id;
        mMouse.Click(w, wxPoint(w->GetClientSize().x / 2, w->GetClientSize().y / 2));
        wtest::Pump(150);
    }
    UndoManager_cls* Undo() { return ClassProvider_cls::GetPCUndo(); }

    std::unique_ptr<Main_cls> mpMain;
    std::unique_ptr<ParticleFormat_cls> mpFormat;
    wxFrame* mpFrame = nullptr;
    wxPanel* mpHolder = nullptr;
    MNumPainBase_cls* mpPane = nullptr;
    wxArrayString mClosed;
    wtest::Mouse mMouse;
};

}  // namespace

TEST_F(ParticleFormatPanelTest, RowButtonsEditTheListsOneUndoStepEach)
{
    wtest::SaveShot(mpFrame, "particle_format_page");
    ParticleFormat_cls& f = *mpFormat;
    EXPECT_EQ(f.mNumHeaderRow, 2);
    EXPECT_EQ(f.mNumBodyRow, 3);
    // Up on the first row and Down on the last are off.
    EXPECT_FALSE(Button(ID_PARTICLE_HEADER_UP)->IsEnabled());
    EXPECT_FALSE(Button(ID_PARTICLE_HEADER_DOWN + 1)->IsEnabled());
    EXPECT_TRUE(Button(ID_PARTICLE_HEADER_DOWN)->IsEnabled());

    Click(ID_PARTICLE_HEADER_DOWN);
    EXPECT_EQ(Joined(f.mAstrHeader), "Time,ParticleNumber");
    Undo()->Undo();
    EXPECT_EQ(Joined(f.mAstrHeader), "ParticleNumber,Time");
    Undo()->Redo();
    EXPECT_EQ(Joined(f.mAstrHeader), "Time,ParticleNumber");

    f.mAstrHeader.Clear();
    f.mAstrHeader.Add("ParticleNumber");
    f.mAstrHeader.Add("Time");
    f.mAstrHeader.Add("Dummy");
    Build();
    Click(ID_PARTICLE_HEADER_ADD + 2);
    EXPECT_EQ(Joined(f.mAstrHeader), "ParticleNumber,Time,Dummy,Dummy");
    EXPECT_EQ(f.mNumHeaderRow, 4);
    MultiInputPanel_cls* header = mpPane->GetPCMNum("Header");
    ASSERT_NE(header, nullptr);
    ASSERT_NE(header->mpCWarning, nullptr);
    EXPECT_FALSE(header->mpCWarning->IsShown());  // dummies may repeat

    Click(ID_PARTICLE_BODY_DELETE + 2);
    EXPECT_EQ(Joined(f.mAstrBodyBinary), "XYZ(float),Type(int)");
    Click(ID_PARTICLE_BODY_ADD + 1);
    EXPECT_EQ(Joined(f.mAstrBodyBinary), "XYZ(float),Type(int),Type(int)");
    MultiInputPanel_cls* body = mpPane->GetPCMNum("Body");
    ASSERT_NE(body->mpCWarning, nullptr);
    EXPECT_TRUE(body->mpCWarning->IsShown());  // a field read twice
    wtest::SaveShot(mpFrame, "particle_format_page_warning");

    // Deleting every row leaves the lone "+", which gives "XYZ(float)" again.
    for (int k = 0; k < 3; k++) Click(ID_PARTICLE_BODY_DELETE);
    EXPECT_TRUE(f.mAstrBodyBinary.empty());
    EXPECT_NE(Button(ID_PARTICLE_BODY_ADD), nullptr);
    EXPECT_EQ(Button(ID_PARTICLE_BODY_DELETE), nullptr);
    Click(ID_PARTICLE_BODY_ADD);
    EXPECT_EQ(Joined(f.mAstrBodyBinary), "XYZ(float)");
}

TEST_F(ParticleFormatPanelTest, ChoicesAndTheTextBody)
{
    ParticleFormat_cls& f = *mpFormat;
    // A changed row choice is written into its item; the page makes it the list's command.
    MultiInputPanel_cls* header = mpPane->GetPCMNum("Header");
    AtoiComboCtrl_cls* choice = nullptr;
    for (InputItem_cls& row : header->mVCInputItem)
        if (row.mpCConfItem == f.mVCItemHeader[1].get()) choice = dynamic_cast<AtoiComboCtrl_cls*>(row.mpCWindow);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetCount(), 5u);
    choice->SetValueInt(3);
    wxCommandEvent e(wxEVT_COMBOBOX, choice->GetId());
    e.SetEventObject(choice);
    e.SetInt(3);
    choice->GetEventHandler()->ProcessEvent(e);
    wtest::Pump(40);
    const size_t steps = Undo()->mVstrDo.size();
    f.UpdateHeaderCommand("Dust");
    EXPECT_EQ(Joined(f.mAstrHeader), "ParticleNumber,Dummyx3");
    EXPECT_EQ(Undo()->mVstrDo.size(), steps + 1);

    // Text files: the Body panel lists the text tokens (18 choices) and edits the text list.
    f.mCDataType.SetBodyFromData(0);
    f.mAstrHeader.Clear();
    f.mAstrHeader.Add("Time");
    Build();
    EXPECT_FALSE(Button(ID_PARTICLE_HEADER_UP)->IsEnabled());
    EXPECT_FALSE(Button(ID_PARTICLE_HEADER_DOWN)->IsEnabled());
    Click(ID_PARTICLE_BODY_UP + 1);
    EXPECT_EQ(Joined(f.mAstrBodyAscii), "Type,XYZ,Size");
    EXPECT_EQ(Joined(f.mAstrBodyBinary), "XYZ(float),Type(int),Size(float)");
    wtest::SaveShot(mpFrame, "particle_format_page_text");

    // Eleven tokens from a hand-edited project: ten rows get their buttons, the eleventh only its
    // choice, and "+" is off, so that no id reaches into the next range.
    f.mAstrHeader.Clear();
    for (int i = 0; i < 11; i++) f.mAstrHeader.Add("Dummy");
    Build();
    EXPECT_EQ(f.mNumHeaderRow, 11);
    EXPECT_FALSE(Button(ID_PARTICLE_HEADER_ADD)->IsEnabled());
    EXPECT_NE(Button(ID_PARTICLE_HEADER_DELETE + 9), nullptr);
    std::map<int, int> uses;
    for (wxWindow* w : mpPane->GetPCMNum("Header")->GetChildren())
        if (w->GetId() >= ID_PARTICLE_HEADER_DELETE && w->GetId() <= ID_PARTICLE_HEADER_DOWN + 9) uses[w->GetId()]++;
    EXPECT_EQ(uses.size(), 40u);
    for (auto& u : uses) EXPECT_EQ(u.second, 1) << u.first;
}
