// The timeline's key and channel commands without windows: the exact copy text, which of the
// filter stack and the scene copy and delete serve, pasting keys at the current time, keying a
// group from rows of values, extrapolation, and each as one undo step.
#include <gtest/gtest.h>

#include "FILTER/clsFilterCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "TIMELINE/clsTimeline.h"
#include "clsMain.h"
#include "support/RegistryFixture.h"

namespace {

class TimelineKeyCommands : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        scene = ClassProvider_cls::GetPCSceneObjCtrl();
        filters = ClassProvider_cls::GetPCFilterCtrl();
        time = ClassProvider_cls::GetPCTimeCtrl();
        undo = ClassProvider_cls::GetPCUndo();
        time->mCFrameMax.SetBodyFromData((long long)100);
        for (const char* n : {"Box", "Kid"}) scene->AppendPrimitiveCommand(1, n);
        scene->Select("Kid", false, false, false);
        scene->SetToChildCommand("Box");
        // Unlinked, so that each member keeps its own keys and selection.
        mpMain->SetParamGroupConfCommand("Box::Position", "Linked=", false);
        mpMain->SetParameterConfCommand("Box::Position::x", "TimeDepend=", true, false);
        undo->Clear();
    }
    Parameter_cls* P(const wxString& path) { return mpMain->GetPCParameter(path); }
    // Keys the member at t with a value and selects that key.
    void SelectedKey(const wxString& path, double t, double value)
    {
        Parameter_cls* p = P(path);
        ASSERT_NE(p, nullptr) << path;
        const wxString address = path.StartsWith("Scene Filter::") ? "FilterCtrl::" + path.Mid(14) : "SceneObjCtrl::Obj::" + path;
        p->SetValueAtCommand(t, value, address, 1, 1.0);
        ASSERT_TRUE(mpMain->SelectKeyFrame(path, p->GetKeyIndex(t), true, true, -1));
    }
    // "time=value" of every key of a member.
    wxString Keys(const wxString& path)
    {
        wxString out;
        for (const KeyFrame_cls& k : P(path)->mVCKey) out << KeyFrame_cls::StrG(k.mdX) << "=" << k.mdValue << " ";
        return out.Trim();
    }
    // The project text of the scene, the filters and the current time. Key selection is no
    // undoable state: the selected flag of the key lines is left out.
    wxString SceneText()
    {
        wxString text;
        scene->Serialize(text);
        filters->Serialize(text);
        text << time->mCFrameCurrent.GetBodySTR() << "/" << time->mCSubFrameCurrent.GetBodySTR();
        wxString out;
        for (wxString line : wxSplit(text, '\n', '\0')) {
            wxArrayString items = wxSplit(line, ':', '\0');
            // "t::s::v::type::ease" splits into nine items with empty ones between.
            if (items.size() == 9 && (items[2] == "0" || items[2] == "1")) {
                items[2] = "_";
                line = wxJoin(items, ':', '\0');
            }
            out << line << "\n";
        }
        return out;
    }
    // One undo step takes the scene back to before; one redo to after.
    void ExpectOneStep(const wxString& before)
    {
        const wxString after = SceneText();
        undo->Undo();
        EXPECT_EQ(SceneText(), before);
        undo->Redo();
        EXPECT_EQ(SceneText(), after);
    }

    SceneObjCtrl_cls* scene = nullptr;
    FilterCtrl_cls* filters = nullptr;
    TimeCtrl_cls* time = nullptr;
    UndoManager_cls* undo = nullptr;
};

TEST_F(TimelineKeyCommands, CopyWritesEveryGroupAndFiltersComeFirst)
{
    wxString text;
    EXPECT_FALSE(Timeline_cls::CopySelectedKeys(text)) << "no selected key: the command passes on";
    EXPECT_FALSE(Timeline_cls::DeleteSelectedKeys());

    SelectedKey("Box::Position::x", 0.25, 0);
    SelectedKey("Box::Position::x", 0.5, 2);
    ASSERT_TRUE(Timeline_cls::CopySelectedKeys(text));
    EXPECT_EQ(text,
              "CopySelectedKeys::Offset::0.25\n"
              "CopyParamGroup::SceneObjCtrl::Obj::Box::Position\n"
              "dim::0\n0.25::1::0::1::1\n0.5::1::2::1::1\nend\n"
              "dim::1\nend\n"
              "dim::2\nend\n"
              "EndCopyParamGroup\n");

    // A second group, of the child, joins the text: each selected group is copied.
    mpMain->SetParameterConfCommand("Kid::Scale::x", "TimeDepend=", true, false);
    SelectedKey("Kid::Scale::x", 0.1, 3);
    ASSERT_TRUE(Timeline_cls::CopySelectedKeys(text));
    EXPECT_TRUE(text.StartsWith("CopySelectedKeys::Offset::0.1\nCopyParamGroup::SceneObjCtrl::Obj::Kid::Scale\n"));
    EXPECT_TRUE(text.Contains("EndCopyParamGroup\nCopyParamGroup::SceneObjCtrl::Obj::Box::Position\n"));

    // With a filter's key selected too, only the filter is copied and deleted.
    filters->AddFilterCommand("Blur_cls", "F");
    mpMain->SetParameterConfCommand("Scene Filter::F::Width::W", "TimeDepend=", true, false);
    SelectedKey("Scene Filter::F::Width::W", 0.4, 0.05);
    ASSERT_TRUE(Timeline_cls::CopySelectedKeys(text));
    EXPECT_EQ(text, "CopySelectedKeys::Offset::0.4\nCopyParamGroup::FilterCtrl::F::Width\n"
                    "dim::0\n0.4::1::0.05::1::1\nend\nEndCopyParamGroup\n");
    const wxString before = SceneText();
    undo->Clear();
    ASSERT_TRUE(Timeline_cls::DeleteSelectedKeys());
    EXPECT_EQ(Keys("Scene Filter::F::Width::W"), "0=0.01");
    EXPECT_EQ(Keys("Box::Position::x"), "0=0 0.25=0 0.5=2");
    ExpectOneStep(before);
    // Then the scene's turn.
    ASSERT_TRUE(Timeline_cls::DeleteSelectedKeys());
    EXPECT_EQ(Keys("Box::Position::x"), "0=0");
    EXPECT_FALSE(Timeline_cls::DeleteSelectedKeys());
}

TEST_F(TimelineKeyCommands, PasteLandsAtTheCurrentTimeInsideTheScene)
{
    SelectedKey("Box::Position::x", 0.25, 1);
    SelectedKey("Box::Position::x", 0.5, 2);
    wxString copied;
    ASSERT_TRUE(Timeline_cls::CopySelectedKeys(copied));

    struct Case {
        int frame;
        const char* text;
        const char* keys;
    } cases[] = {
        // Spacing kept, the earliest key at the current time.
        {50, nullptr, "0=0 0.25=1 0.5=1 0.75=2"},
        // A key past the end of the scene is dropped.
        {90, nullptr, "0=0 0.25=1 0.5=2 0.9=1"},
        // Lines before the header are passed over; without "Offset" keys land at now + time.
        {10, "junk\nCopySelectedKeys\nCopyParamGroup::SceneObjCtrl::Obj::Box::Position\ndim::0\n0.25::0::7::1::1\n"
             "end\nEndCopyParamGroup\n",
         "0=0 0.25=1 0.35=7 0.5=2"},
        // A block for an object that is gone is skipped; the next block is still pasted.
        {0, "CopySelectedKeys::Offset::0\nCopyParamGroup::SceneObjCtrl::Obj::Gone::Position\ndim::0\n0.3::1::5::1::1\n"
            "end\nEndCopyParamGroup\nCopyParamGroup::SceneObjCtrl::Obj::Box::Position\ndim::0\n0.6::1::6::1::1\nend\n"
            "EndCopyParamGroup\n",
         "0=0 0.25=1 0.5=2 0.6=6"},
        // No header: nothing at all.
        {0, "CopyParamGroup::SceneObjCtrl::Obj::Box::Position\ndim::0\n0.6::1::6::1::1\nend\n", "0=0 0.25=1 0.5=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        time->SetCurrentFrameCommand(c.frame);
        undo->Clear();
        const wxString before = SceneText();
        Timeline_cls::PasteKeys(c.text ? wxString(c.text) : copied);
        EXPECT_EQ(Keys("Box::Position::x"), c.keys);
        if (before == SceneText()) {
            EXPECT_TRUE(undo->mVstrDo.empty());
            continue;
        }
        EXPECT_EQ(undo->mVstrDo.front(), "OpenBlock::PasteKey\n");
        ExpectOneStep(before);
        undo->Undo();
    }
}

TEST_F(TimelineKeyCommands, ValueRowsKeyOneGroupStepByStep)
{
    time->mCSubFrameMax.SetBodyFromData((long long)2);
    time->mCSubFrameStepping.SetBodyFromData((long long)1);
    for (const char* m : {"y", "z"})
        mpMain->SetParameterConfCommand(wxString("Box::Position::") + m, "TimeDepend=", true, false);
    undo->Clear();
    // No selected key: nothing.
    Timeline_cls::PasteValueRows("1,2,3\n");
    EXPECT_TRUE(undo->mVstrDo.empty());

    for (const char* text : {"1,2,3\n4\n5,6,7,8", "\n1,2,3\n\n4\r\n5,6,7,8\n\n"}) {
        SCOPED_TRACE(text);
        time->SetCurrentFrameCommand(0);
        time->SetCurrentSubFrameCommand(0);
        SelectedKey("Box::Position::x", 0.5, 9);
        undo->Clear();
        const wxString before = SceneText();
        Timeline_cls::PasteValueRows(text);
        // Frame 0, then frame 0 sub-frame 1 (NT 0.005), then frame 1; later fields of a short
        // row keep the previous row's values, fields past the members are ignored.
        EXPECT_EQ(Keys("Box::Position::x"), "0=1 0.005=4 0.01=5 0.5=9");
        EXPECT_EQ(Keys("Box::Position::y"), "0=2 0.005=2 0.01=6");
        EXPECT_EQ(Keys("Box::Position::z"), "0=3 0.005=3 0.01=7");
        EXPECT_EQ(time->mCFrameCurrent.GetBodyINT(), 1);
        EXPECT_EQ(time->mCSubFrameCurrent.GetBodyINT(), 0);
        ExpectOneStep(before);
        undo->Undo();
    }

    // A row with an empty field keeps that member's value; a field that is no number too.
    time->SetCurrentFrameCommand(0);
    Timeline_cls::PasteValueRows("1,,3\nx,5\n");
    EXPECT_EQ(Keys("Box::Position::x"), "0=1 0.005=1 0.5=9");
    EXPECT_EQ(Keys("Box::Position::y"), "0=0 0.005=5");
    EXPECT_EQ(Keys("Box::Position::z"), "0=3 0.005=3");
    undo->Undo();

    // The first selected group belongs to the child object: nothing happens.
    mpMain->DeselectKeyFrame("");
    mpMain->SetParameterConfCommand("Kid::Scale::x", "TimeDepend=", true, false);
    SelectedKey("Kid::Scale::x", 0.1, 3);
    undo->Clear();
    Timeline_cls::PasteValueRows("1,2,3\n");
    EXPECT_TRUE(undo->mVstrDo.empty());
}

TEST_F(TimelineKeyCommands, ExtrapolateReachesOnlyParametersWithSelectedKeys)
{
    filters->AddFilterCommand("Blur_cls", "F");
    undo->Clear();
    Timeline_cls::SetExtrapolate(true);
    EXPECT_TRUE(undo->mVstrDo.empty()) << "no selected key: no step";

    SelectedKey("Box::Position::x", 0.5, 1);
    mpMain->SetParameterConfCommand("Scene Filter::F::Width::W", "TimeDepend=", true, false);
    SelectedKey("Scene Filter::F::Width::W", 0.5, 0.1);
    undo->Clear();
    const wxString before = SceneText();
    Timeline_cls::SetExtrapolate(true);
    EXPECT_TRUE(P("Box::Position::x")->mCExtrapolate.GetBodyBOOL());
    EXPECT_FALSE(P("Box::Position::y")->mCExtrapolate.GetBodyBOOL());
    EXPECT_TRUE(P("Scene Filter::F::Width::W")->mCExtrapolate.GetBodyBOOL());
    EXPECT_EQ(undo->mVstrDo.front(), "OpenBlock::SetExtrapolate\n");
    ExpectOneStep(before);
    // Already on: nothing more to do.
    const size_t steps = undo->mVstrDo.size();
    Timeline_cls::SetExtrapolate(true);
    EXPECT_EQ(undo->mVstrDo.size(), steps);
    Timeline_cls::SetExtrapolate(false);
    EXPECT_FALSE(P("Box::Position::x")->mCExtrapolate.GetBodyBOOL());
}

}  // namespace
