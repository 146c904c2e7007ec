#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <fstream>
#include <string>
#include <vector>

#include "CORE/clsModelHooks.h"
#include "MODIFIER/clsModifierBase.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsDataViewerBase.h"
#include "SCENEOBJ/DATAVIEWER/clsExporterBase.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "support/ModelRegistryFixture.h"
#include "support/TestUtil.h"

namespace {

class DataViewerTest : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        SceneObjCtrl_cls* ctrl = ClassProvider_cls::GetPCSceneObjCtrl();
        mpViewer = new DataViewerBase_cls(ctrl);
        mpViewer->Initialize("Viewer");
        ctrl->InsertSceneObjNative(mpViewer, 0);
    }
    DataViewerBase_cls* mpViewer = nullptr;
};

TEST_F(DataViewerTest, PathItemsInOrder)
{
    wxString text;
    mpViewer->ConfListContainer_cls::Serialize(text);
    EXPECT_NE(text.Find("\nPath=None\nDataSequence=1\nSeqOffset=0\n"), wxNOT_FOUND) << text;
    EXPECT_TRUE(mpViewer->mCPath.mbPath);
    EXPECT_EQ(mpViewer->mCPath.mstrUpdateTag, "VIEW3D::PROPERTY_OBJECT");
    EXPECT_EQ(mpViewer->mStrPathChecked, "");
}

TEST_F(DataViewerTest, ModFrameWrapsOrClamps)
{
    struct {
        int frame, count;
        bool wrap;
        int expected;
    } cases[] = {{12, 10, true, 2}, {12, 10, false, 9}, {-1, 10, true, 9}, {-1, 10, false, 0},
                 {-10, 10, true, 0}, {5, 10, false, 5},  {3, 0, true, 0},    {-4, 0, false, 0}};
    for (auto& c : cases) {
        int f = c.frame;
        DataViewerBase_cls::ModFrame(f, c.count, c.wrap);
        EXPECT_EQ(f, c.expected) << c.frame << " of " << c.count << " wrap " << c.wrap;
    }
}

TEST_F(DataViewerTest, CloneListsAttributesThenDataProcessesAndFindsCurves)
{
    auto* a = new ColorCurve_cls("A", ColorCurve_cls::GetArrayStringRGBA());
    auto* b = new ColorCurve_cls("B", ColorCurve_cls::GetArrayStringRGBA());
    mpViewer->mLpCAttribute.push_back(a);
    mpViewer->mLpCAttribute.push_back(b);
    mpViewer->mLpCDataProc.push_back(new ModifierBase_cls("VolumeDownsize_cls", "P"));
    mpViewer->mLpCDataProc.push_back(new ModifierBase_cls("VolumeDownsize_cls", "Q"));
    mpViewer->SyncConfListTag();
    EXPECT_EQ(mpViewer->GetPCColorCurve(0), a);
    EXPECT_EQ(mpViewer->GetPCColorCurve(1), b);
    EXPECT_EQ(mpViewer->GetPCColorCurve(2), nullptr);

    ParamGroup_cls* position = mpViewer->GetPCParamGroup("Position", "");
    position->SetInitValue(3, 4, 5, 0);
    auto* clone = new ViewerClone_cls();
    mpViewer->Clone(*clone, 0.0);
    std::vector<wxString> names;
    for (AttributeClone_cls* s : clone->mvpAttribClone) names.push_back(s->GetStrName());
    EXPECT_EQ(names, (std::vector<wxString>{"A", "B", "P", "Q"}));
    EXPECT_EQ(clone->GetNumAttribute("ColorCurve_cls"), 2);
    EXPECT_EQ(clone->GetNumAttribute("VolumeDownsize_cls"), 2);
    EXPECT_EQ(clone->GetNumAttribute("Nothing_cls"), 0);
    EXPECT_EQ(clone->GetPCAttribCloneFromAttribName("VolumeDownsize_cls", 1)->GetStrName(), "Q");
    EXPECT_EQ(clone->GetPCAttribCloneFromAttribName("VolumeDownsize_cls", 2), nullptr);
    // An empty group name gives the group bearing the attribute's own name: the curve's channels.
    ParamGroup_cls* channels = clone->GetPCParamGroup("B", "");
    ASSERT_NE(channels, nullptr);
    EXPECT_EQ(channels->GetStrName(), "B");
    EXPECT_NE(clone->GetPCParamGroup("A", "Range"), nullptr);
    EXPECT_EQ(clone->GetPCParamGroup("Z", ""), nullptr);
    EXPECT_DOUBLE_EQ(clone->mMatrix[12], 3);
    EXPECT_DOUBLE_EQ(clone->mMatrix[14], 5);
    ASSERT_NE(clone->GetPCItem("Path="), nullptr);

    // The clone is a copy: edits of the viewer do not reach it, and it outlives them.
    mpViewer->mCPath.SetBodyFromData("/elsewhere");
    EXPECT_EQ(clone->GetPCItem("Path=")->GetBodySTR(), "None");
    delete clone;
}

// Nothing of the exporter opens a box: it runs inside the views' paint. Any box asked for is
// caught here.
std::vector<wxString>& ViewerMessageBoxes()
{
    static std::vector<wxString> boxes;
    return boxes;
}

class ExporterTest : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        ViewerMessageBoxes().clear();
        mpOld = ModelHooks_cls::Get();
        static ModelHooks_cls link;
        if (mpOld) link = *mpOld;
        link.mpMessageBox = [](const wxString& text, const wxString& caption) { ViewerMessageBoxes().push_back(caption + ": " + text); };
        ModelHooks_cls::Set(&link);
        mpTime = ClassProvider_cls::GetPCTimeCtrl();
        mpTime->mCSubFrameMax.SetBodyFromData(2);
    }
    void TearDown() override
    {
        EXPECT_TRUE(ViewerMessageBoxes().empty()) << ViewerMessageBoxes()[0];
        ModelHooks_cls::Set(mpOld);
        ModelRegistryFixture::TearDown();
    }
    // The export button: the exporter, then the run.
    void StartRun()
    {
        ASSERT_TRUE(mExporter.Export());
        mpTime->ExportCommand();
        ASSERT_TRUE(mExporter.IsExportRunning());
    }
    // One draw of the present step as the viewers export: the file written unless the run has
    // it already.
    bool DrawStep(const std::string& content)
    {
        wxString file;
        bool done = false;
        if (!mExporter.BeginExportStep(file, &done)) return done;
        if (!mExporter.CheckOverwrite(file)) return false;
        std::ofstream(file.utf8_str().data()) << content;
        return mExporter.FinishExportStep(true, wxString());
    }
    const ModelHooks_cls* mpOld = nullptr;
    hvtest::TempDir mDir;
    ExporterBase_cls mExporter;
    TimeCtrl_cls* mpTime = nullptr;
};

TEST_F(ExporterTest, InvalidPathStopsTheRunAtItsFirstStepWithTheReason)
{
    mExporter.mCPathExporter.SetItem("PathExporter=", "None");
    EXPECT_FALSE(mExporter.IsExportValid());
    StartRun();
    EXPECT_FALSE(DrawStep("x"));
    EXPECT_FALSE(mExporter.mbExporting);
    EXPECT_FALSE(mpTime->mbExporting);
    EXPECT_EQ(mpTime->mnPlayDirection, 0);
    EXPECT_FALSE(mpTime->mbExportStepDone);
    EXPECT_EQ(mpTime->mstrRunStopped,
              "The export stopped at step 0 (frame 0, sub-frame 0), file \"None\": Filepath is invalid");
    mExporter.mCPathExporter.SetBodyFromData(wxString(mDir.File("missing/out_0000.bin")));
    EXPECT_FALSE(mExporter.IsExportValid());
}

// Each step is written once by its first draw; the step's later draws find it written (not
// refused), the next run writes again and refuses a file of the run before, kept as it is.
TEST_F(ExporterTest, EachStepIsWrittenOnceAndAFileNotOfThisRunIsNeverOverwritten)
{
    mExporter.mCPathExporter.SetItem("PathExporter=", wxString(mDir.File("out_0000.bin")));
    ASSERT_TRUE(mExporter.IsExportValid());
    mpTime->mCWAMin.SetBodyFromData(3);
    mpTime->mCWASubMin.SetBodyFromData(1);
    StartRun();
    // The output numbering starts at 0 in steps of 1 and follows the time step.
    EXPECT_EQ(mExporter.GetStrExportFile(), wxString(mDir.File("out_0007.bin")));
    EXPECT_TRUE(DrawStep("first"));
    EXPECT_TRUE(mpTime->mbExportStepDone);
    for (int draw = 0; draw < 3; draw++) EXPECT_TRUE(DrawStep("again")) << draw;
    EXPECT_EQ(hvtest::ReadFileBytes(mDir.File("out_0007.bin")), "first");
    EXPECT_TRUE(mpTime->mbExporting);
    EXPECT_TRUE(mpTime->ProcPlay());
    EXPECT_FALSE(mpTime->mbExportStepDone);
    EXPECT_TRUE(DrawStep("second"));
    EXPECT_EQ(hvtest::ReadFileBytes(mDir.File("out_0008.bin")), "second");

    // A new run over the same folder meets the files of the last: it stops at its first step
    // and names it, the file untouched.
    mpTime->StopPlayCommand();
    EXPECT_FALSE(mExporter.IsExportRunning()) << "the flag of an ended run is cleared";
    StartRun();
    EXPECT_FALSE(DrawStep("third"));
    EXPECT_FALSE(mExporter.mbExporting);
    EXPECT_EQ(mpTime->mnPlayDirection, 0);
    EXPECT_EQ(hvtest::ReadFileBytes(mDir.File("out_0007.bin")), "first");
    EXPECT_EQ(mpTime->mstrRunStopped,
              "The export stopped at step 7 (frame 3, sub-frame 1), file \"" + wxString(mDir.File("out_0007.bin")) +
                  "\": A file with same name exists.\nOverwrite is forbidden for safety.");

    // A write that fails stops the run at its step with the writer's reason.
    wxRemoveFile(mDir.File("out_0007.bin"));
    StartRun();
    wxString file;
    ASSERT_TRUE(mExporter.BeginExportStep(file, nullptr));
    EXPECT_FALSE(mExporter.FinishExportStep(false, "No space left on device"));
    EXPECT_FALSE(mpTime->mbExportStepDone);
    EXPECT_EQ(mpTime->mnPlayDirection, 0);
    EXPECT_TRUE(mpTime->mstrRunStopped.EndsWith("out_0007.bin\": No space left on device")) << mpTime->mstrRunStopped;

    // Export while exporting stops the playback instead.
    StartRun();
    EXPECT_FALSE(mExporter.Export());
    EXPECT_EQ(mpTime->mnPlayDirection, 0);
    EXPECT_FALSE(mExporter.IsExportRunning());
}

}  // namespace
