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

// Warning boxes of the exporter, caught instead of shown.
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
    }
    void TearDown() override
    {
        ModelHooks_cls::Set(mpOld);
        ModelRegistryFixture::TearDown();
    }
    const ModelHooks_cls* mpOld = nullptr;
    hvtest::TempDir mDir;
    ExporterBase_cls mExporter;
};

TEST_F(ExporterTest, InvalidPathStopsTheExport)
{
    mExporter.mCPathExporter.SetItem("PathExporter=", "None");
    EXPECT_FALSE(mExporter.IsExportValid());
    EXPECT_TRUE(mExporter.Export());
    EXPECT_TRUE(mExporter.mbExporting);
    EXPECT_FALSE(mExporter.CheckExport());
    EXPECT_FALSE(mExporter.mbExporting);
    EXPECT_EQ(ViewerMessageBoxes(), (std::vector<wxString>{"Warning: Filepath is invalid"}));
    mExporter.mCPathExporter.SetBodyFromData(wxString(mDir.File("missing/out_0000.bin")));
    EXPECT_FALSE(mExporter.IsExportValid());
}

TEST_F(ExporterTest, AnExistingFileIsNeverOverwritten)
{
    mExporter.mCPathExporter.SetItem("PathExporter=", wxString(mDir.File("out_0000.bin")));
    ASSERT_TRUE(mExporter.IsExportValid());
    ASSERT_TRUE(mExporter.Export());
    ClassProvider_cls::GetPCTimeCtrl()->mCSubFrameMax.SetBodyFromData(2);
    ClassProvider_cls::GetPCTimeCtrl()->mCFrameCurrent.SetBodyFromData(3);
    ClassProvider_cls::GetPCTimeCtrl()->mCSubFrameCurrent.SetBodyFromData(1);
    // The output numbering starts at 0 in steps of 1 and follows the time step.
    const wxString file = mExporter.GetStrExportFile();
    EXPECT_EQ(file, wxString(mDir.File("out_0007.bin")));
    EXPECT_TRUE(mExporter.CheckExport());
    EXPECT_TRUE(mExporter.CheckOverwrite(file));
    mDir.Write("out_0007.bin", "keep");
    EXPECT_FALSE(mExporter.CheckOverwrite(file));
    EXPECT_FALSE(mExporter.mbExporting);
    EXPECT_EQ(hvtest::ReadFileBytes(mDir.File("out_0007.bin")), "keep");
    EXPECT_EQ(ViewerMessageBoxes(),
              (std::vector<wxString>{"Warning: A file with same name exists.\nOverwrite is forbidden for safety."}));
    // Export while exporting stops the playback instead.
    mExporter.mbExporting = true;
    EXPECT_FALSE(mExporter.Export());
}

}  // namespace
