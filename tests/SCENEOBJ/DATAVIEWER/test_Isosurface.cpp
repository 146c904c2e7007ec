// The isosurface object: its settings and attributes, its project text with the material and
// the keyed threshold, and the export of a step from its box's voxels with the exporter's
// refusals, a box without the step's data, an empty surface and a file that cannot be written.
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CORE/clsModelHooks.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/DATAVIEWER/clsMarchingCube.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/SceneFixture.h"
#include "SCENEOBJ/clsIsosurfProp.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "TIME/clsTimeCtrl.h"
#include "support/HookSwap.h"
#include "support/TestUtil.h"

namespace {

std::vector<wxString>& Boxes()
{
    static std::vector<wxString> boxes;
    return boxes;
}

// Lines posted to the log pane.
std::vector<wxString>& Posted()
{
    static std::vector<wxString> posted;
    return posted;
}

class IsosurfaceTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        simtest::SetClock(100, 0);
        Boxes().clear();
        mpHooks = std::make_unique<hvtest::HookSwap<ModelHooks_cls>>();
        mpHooks->mHooks.mpMessageBox = [](const wxString& text, const wxString&) { Boxes().push_back(text); };
        mpHooks->mHooks.mpPostLog = [](const wxString& text) { Posted().push_back(text); };
    }
    void TearDown() override
    {
        mpHooks.reset();
        SceneFixture::TearDown();
    }
    Isosurface_cls* NewIso(const wxString& name) { return static_cast<Isosurface_cls*>(Add("Isosurface_cls", name)); }

    std::unique_ptr<hvtest::HookSwap<ModelHooks_cls>> mpHooks;
};

TEST_F(IsosurfaceTest, NewObjectSettingsAndAttributes)
{
    Isosurface_cls* iso = NewIso("Iso");
    ASSERT_NE(iso, nullptr);
    EXPECT_TRUE(iso->IsSameAs("Isosurface_cls"));
    const std::vector<std::pair<const char*, const char*>> items = {
        {"VolumeLink=", "None"}, {"CastShadow=", "1"}, {"Optimize=", "0"}, {"UseVBO=", "0"}, {"PathExporter=", "None"}};
    for (const auto& item : items) {
        ConfItem_cls* c = iso->GetPCItem(item.first);
        ASSERT_NE(c, nullptr) << item.first;
        EXPECT_EQ(wxString(item.second), c->GetBodySTR()) << item.first;
    }
    EXPECT_EQ(nullptr, iso->GetPCItem("XRay=")) << "the x-ray row's flag is not saved";
    EXPECT_EQ(iso->mpCMaterial, iso->GetPCAttributeFromIndex(0));
    EXPECT_EQ(iso->mpCProp, iso->GetPCAttributeFromIndex(1));
    EXPECT_EQ(wxString("0.5"), iso->mpCProp->mCThreshold.GetBodySTR().Left(3));
    EXPECT_FLOAT_EQ(0.5f, iso->GetLevel());
    EXPECT_EQ(nullptr, iso->GetPCLinkedVolume());
    iso->mCVolumeLink.SetBodyFromData("Iso");  // an object, but no volume box
    EXPECT_EQ(nullptr, iso->GetPCLinkedVolume());
    Add("VolumeBox_cls", "Vol");
    iso->mCVolumeLink.SetBodyFromData("Vol");
    EXPECT_EQ(Obj("Vol"), (SceneObj_cls*)iso->GetPCLinkedVolume());
}

TEST_F(IsosurfaceTest, ProjectTextKeepsSettingsMaterialAndThreshold)
{
    Isosurface_cls* iso = NewIso("Iso");
    iso->mCVolumeLink.SetBodyFromData("Vol");
    iso->mCOptimize.SetBodyFromData(1);
    iso->mpCMaterial->mCWireframe.SetBodyFromData(1);
    iso->mpCProp->mCThreshold.SetBodyFromData(0.25);
    iso->mpCProp->SyncronizeParam("Iso");
    const wxString text = SceneText();
    EXPECT_NE(text.Find("ReadMaterial::Begin"), wxNOT_FOUND) << text;
    Scene()->Clear();
    Read(text);
    auto* read = static_cast<Isosurface_cls*>(Obj("Iso"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(wxString("Vol"), read->mCVolumeLink.GetBodySTR());
    EXPECT_EQ(1, read->mCOptimize.GetBodyINT());
    EXPECT_TRUE(read->mpCMaterial->mCWireframe.GetBodyBOOL());
    EXPECT_FLOAT_EQ(0.25f, read->GetLevel());
}

// Each refusal or failure ends the run at its step with the reason, never with a box (the
// export runs inside the views' paint). The surface is built from the linked box's voxels of
// the step at the step's level: a box that does not hold them stops the run, and a level that
// no cell crosses writes an empty file, said in the log with the step.
TEST_F(IsosurfaceTest, ExportOfAStepAndItsRefusals)
{
    hvtest::TempDir dir;
    Isosurface_cls* iso = NewIso("Iso");
    auto* box = static_cast<VolumeBox_cls*>(Add("VolumeBox_cls", "Vol"));
    // 8^3 voxels rising along x from 0 to 224.
    std::string ramp = simtest::DF3(8, 8, 8, 0);
    for (size_t i = 6; i < ramp.size(); i++) ramp[i] = (char)(32 * ((i - 6) % 8));
    box->mCPath.SetBodyFromData(wxString::FromUTF8(dir.Write("ramp.df3", ramp).c_str()));
    box->mCDataSequence.SetBodyFromData(0);
    iso->mCVolumeLink.SetBodyFromData("Vol");
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    auto setLevel = [&](double level) {
        iso->mpCProp->mCThreshold.SetBodyFromData(level);
        iso->mpCProp->SyncronizeParam("Iso");
    };
    // Started as the button does (a run still going ended first), and the box prepared for
    // the first step as the draw does.
    auto startRun = [&](const std::string& path) {
        if (time->mnPlayDirection != 0) time->StopPlayCommand();
        iso->mCPathExporter.SetBodyFromData(wxString::FromUTF8(path.c_str()));
        ASSERT_TRUE(iso->Export());
        time->ExportCommand();
        ASSERT_TRUE(iso->IsExportRunning());
        box->mProcessedMark = 0;
        box->PrepareDraw(0, 0, true);
    };
    // A folder that does not exist: refused by the exporter.
    startRun(dir.File("none/iso_0000.obj"));
    EXPECT_FALSE(iso->ExportSnap());
    EXPECT_FALSE(iso->mbExporting);
    EXPECT_FALSE(time->mbExporting);
    EXPECT_TRUE(time->mstrRunStopped.EndsWith("Filepath is invalid")) << time->mstrRunStopped;

    // A level no cell crosses: an empty file, once however often the step is drawn, and a log
    // line that names the step; a new run meets the file and is refused.
    setLevel(0.95);
    startRun(dir.File("iso_0000.obj"));
    Posted().clear();
    EXPECT_TRUE(iso->ExportSnap());
    EXPECT_TRUE(iso->ExportSnap());
    EXPECT_TRUE(iso->mbExporting);
    EXPECT_TRUE(time->mbExportStepDone);
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(dir.File("iso_0000.obj").c_str())));
    EXPECT_EQ("", hvtest::ReadFileBytes(dir.File("iso_0000.obj")));
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_TRUE(Posted()[0].StartsWith("The isosurface \"Iso\" is empty at step 0 (frame 0, sub-frame 0)")) << Posted()[0];
    EXPECT_TRUE(Posted()[0].Contains("the level 0.95 (242 of 255; the data's values run from 0 to 224)")) << Posted()[0];
    startRun(dir.File("iso_0000.obj"));
    EXPECT_FALSE(iso->ExportSnap());
    EXPECT_FALSE(iso->mbExporting);
    EXPECT_NE(wxNOT_FOUND, time->mstrRunStopped.Find("A file with same name exists.")) << time->mstrRunStopped;

    // A level inside the data, changed just before the run: the surface at that level, made
    // at the step whatever was extracted before; the first layer of cells crosses 0.5.
    setLevel(0.5);
    startRun(dir.File("tri_0000.obj"));
    Posted().clear();
    setLevel(0.1);
    EXPECT_TRUE(iso->ExportSnap());
    const std::string text = hvtest::ReadFileBytes(dir.File("tri_0000.obj"));
    EXPECT_EQ(0u, text.find("v 0.0")) << "x = 0.1 * 255 / 32 = 0.8 voxels from the first layer: " << text.substr(0, 40);
    EXPECT_NE(std::string::npos, text.find("\nf ")) << text.substr(0, 40);
    EXPECT_TRUE(Posted().empty());

    // Neither a box not prepared for the step nor a box without data is exported from: the run
    // stops with the step and the reason, writing nothing.
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"not prepared for the step",
         [&] {
             time->mCFrameCurrent.SetBodyFromData(3);
         },
         "holds no data for this step: it was not prepared for this time"},
        {"a file that is gone",
         [&] {
             box->mCPath.SetBodyFromData(wxString::FromUTF8(dir.File("gone.df3").c_str()));
             box->mProcessedMark = 0;
             box->PrepareDraw(0, 0, true);
         },
         "gone.df3: "},
        {"no link", [&] { iso->mCVolumeLink.SetBodyFromData("None"); }, "The isosurface is linked to no volume box."},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "stop" + std::to_string(run++) + "_0000.obj";
        startRun(dir.File(name));
        c.make();
        EXPECT_FALSE(iso->ExportSnap());
        EXPECT_FALSE(iso->mbExporting);
        EXPECT_FALSE(time->mbExporting);
        EXPECT_FALSE(time->mbExportStepDone);
        EXPECT_NE(wxNOT_FOUND, time->mstrRunStopped.Find(c.reason)) << time->mstrRunStopped;
        EXPECT_FALSE(wxFileExists(iso->GetStrExportFile())) << iso->GetStrExportFile();
    }

    // A new name in an existing folder that still cannot be opened (too long for the file
    // system): the export stops with the reason, naming the file.
    iso->mCVolumeLink.SetBodyFromData("Vol");
    box->mCPath.SetBodyFromData(wxString::FromUTF8(dir.File("ramp.df3").c_str()));
    const std::string tooLong = dir.File(std::string(300, 'x') + "_0000.obj");
    startRun(tooLong);
    EXPECT_FALSE(iso->ExportSnap());
    EXPECT_FALSE(iso->mbExporting);
    EXPECT_NE(wxNOT_FOUND, time->mstrRunStopped.Find("xxx_0000.obj")) << time->mstrRunStopped;
    EXPECT_NE(wxNOT_FOUND, time->mstrRunStopped.Find(wxSysErrorMsgStr(ENAMETOOLONG))) << time->mstrRunStopped;
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
