// The isosurface object: its settings and attributes, its project text with the material and
// the keyed threshold, and the export of one frame with the exporter's refusals and a file
// that cannot be written.
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "CORE/clsModelHooks.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/DATAVIEWER/clsMarchingCube.h"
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

class IsosurfaceTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        simtest::SetClock(100, 0);
        Boxes().clear();
        mpHooks = std::make_unique<hvtest::HookSwap<ModelHooks_cls>>();
        mpHooks->mHooks.mpMessageBox = [](const wxString& text, const wxString&) { Boxes().push_back(text); };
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
// export runs inside the views' paint).
TEST_F(IsosurfaceTest, ExportOfAFrameAndItsRefusals)
{
    hvtest::TempDir dir;
    Isosurface_cls* iso = NewIso("Iso");
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    auto startRun = [&](const std::string& path) {
        iso->mCPathExporter.SetBodyFromData(wxString::FromUTF8(path.c_str()));
        ASSERT_TRUE(iso->Export());
        time->ExportCommand();
        ASSERT_TRUE(iso->IsExportRunning());
    };
    // A folder that does not exist: refused by the exporter.
    startRun(dir.File("none/iso_0000.obj"));
    EXPECT_FALSE(iso->ExportSnap());
    EXPECT_FALSE(iso->mbExporting);
    EXPECT_FALSE(time->mbExporting);
    EXPECT_TRUE(time->mstrRunStopped.EndsWith("Filepath is invalid")) << time->mstrRunStopped;

    // An empty extraction writes an empty file, once however often the step is drawn; a new
    // run meets it and is refused.
    startRun(dir.File("iso_0000.obj"));
    EXPECT_TRUE(iso->ExportSnap());
    EXPECT_TRUE(iso->ExportSnap());
    EXPECT_TRUE(iso->mbExporting);
    EXPECT_TRUE(time->mbExportStepDone);
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(dir.File("iso_0000.obj").c_str())));
    EXPECT_EQ("", hvtest::ReadFileBytes(dir.File("iso_0000.obj")));
    time->StopPlayCommand();
    startRun(dir.File("iso_0000.obj"));
    EXPECT_FALSE(iso->ExportSnap());
    EXPECT_FALSE(iso->mbExporting);
    EXPECT_NE(wxNOT_FOUND, time->mstrRunStopped.Find("A file with same name exists.")) << time->mstrRunStopped;

    // A new name in an existing folder that still cannot be opened (too long for the file
    // system): the export stops with the reason, naming the file.
    const std::string tooLong = dir.File(std::string(300, 'x') + "_0000.obj");
    startRun(tooLong);
    EXPECT_FALSE(iso->ExportSnap());
    EXPECT_FALSE(iso->mbExporting);
    EXPECT_NE(wxNOT_FOUND, time->mstrRunStopped.Find("xxx_0000.obj")) << time->mstrRunStopped;
    EXPECT_NE(wxNOT_FOUND, time->mstrRunStopped.Find(wxSysErrorMsgStr(ENAMETOOLONG))) << time->mstrRunStopped;
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
