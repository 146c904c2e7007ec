// What the scene dialog's OK applies: the length, the working area kept inside it, and keys
// that keep or do not keep their frame numbers, as one undo step.
#include <gtest/gtest.h>

#include "PARAMETER/clsParameter.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "TIMELINE/clsScene.h"
#include "clsMain.h"
#include "support/RegistryFixture.h"

namespace {

class SceneDialog : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        time = ClassProvider_cls::GetPCTimeCtrl();
        undo = ClassProvider_cls::GetPCUndo();
        ClassProvider_cls::GetPCSceneObjCtrl()->AppendPrimitiveCommand(1, "Box");
        mpMain->SetParamGroupConfCommand("Box::Position", "Linked=", false);
        mpMain->SetParameterConfCommand("Box::Position::x", "TimeDepend=", true, false);
        Frames(100, 0, 100);
        x()->SetValueAtCommand(0.5, 3.0, "SceneObjCtrl::Obj::Box::Position::x", 1, 1.0);
        undo->Clear();
    }
    void Frames(int length, int start, int end)
    {
        time->mCFrameMax.SetBodyFromData((long long)length);
        time->mCWAMin.SetBodyFromData((long long)start);
        time->mCWAMax.SetBodyFromData((long long)end);
    }
    Parameter_cls* x() { return mpMain->GetPCParameter("Box::Position::x"); }
    wxString State()
    {
        return wxString::Format("%lld %lld %lld %g", time->mCFrameMax.GetBodyINT(), time->mCWAMin.GetBodyINT(),
                                time->mCWAMax.GetBodyINT(), x()->mVCKey.back().mdX);
    }
    TimeCtrl_cls* time = nullptr;
    UndoManager_cls* undo = nullptr;
};

TEST_F(SceneDialog, LengthWorkingAreaAndKeysInOneStep)
{
    struct Case {
        int start, end, length, start2, end2, remap;
        const char* after;
    } cases[] = {
        // The end shown as -1 follows the length; with remap the key keeps its NT.
        {0, 100, 200, 0, -1, 0, "200 0 200 0.5"},
        // Without remap the key stays on frame 50.
        {0, 100, 200, 0, -1, 1, "200 0 200 0.25"},
        {10, 80, 50, 10, 80, 0, "50 10 50 0.5"},
        // A length of 0 becomes 1; a negative start 0.
        {0, 100, 0, -5, -1, 0, "1 0 1 0.5"},
        // A start past the length is brought back to it.
        {0, 100, 100, 120, 130, 0, "100 100 100 0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        Frames(100, c.start, c.end);
        undo->Clear();
        const wxString before = State();
        Scene_cls::Apply(c.length, c.start2, c.end2, c.remap, 100);
        EXPECT_EQ(State(), c.after);
        ASSERT_FALSE(undo->mVstrDo.empty());
        EXPECT_EQ(undo->mVstrDo.front(), "OpenBlock::SceneConfigure\n");
        undo->Undo();
        EXPECT_EQ(State(), before);
    }
    // Nothing changed, with either choice: no step.
    Frames(100, 0, 100);
    undo->Clear();
    Scene_cls::Apply(100, 0, -1, 0, 100);
    Scene_cls::Apply(100, 0, -1, 1, 100);
    EXPECT_TRUE(undo->mVstrDo.empty());
}

}  // namespace
