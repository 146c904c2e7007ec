// The height-field object: its settings and attributes, its project text, the file check with
// the remembered folder, reload, and the frame (and image path) it shows at a time: one file for
// every frame, a numbered sequence held at its last file, or wrapped by a repeating remap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MODIFIER/clsSequenceRemap.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/SceneFixture.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsImageSequence.h"
#include "TIME/clsTimeCtrl.h"
#include "support/TestUtil.h"

namespace {

class HeightFieldTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        simtest::SetClock(10, 0);
    }
    HeightField_cls* NewHF(const wxString& name) { return static_cast<HeightField_cls*>(Add("HeightField_cls", name)); }
    // The frame and path shown at frame f of the clock.
    std::pair<int, wxString> Shown(HeightField_cls* hf, int f)
    {
        TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
        time->mCFrameCurrent.SetBodyFromData((long long)f);
        int frame = -9, next = -9;
        double factor = -1;
        wxString path;
        if (!hf->GetFrameAndPath(time->GetCurrentNT(false), frame, next, factor, path)) return {-1, ""};
        return {frame, path.AfterLast('/')};
    }
    hvtest::TempDir mDir;
};

TEST_F(HeightFieldTest, NewObjectSettingsAttributesAndProjectText)
{
    HeightField_cls* hf = NewHF("HF");
    ASSERT_NE(hf, nullptr);
    const std::vector<std::pair<const char*, const char*>> items = {
        {"Path=", "None"}, {"Channel=", "0"}, {"UseColorCurve=", "0"}, {"UseRim=", "0"}, {"CastShadow=", "1"}, {"XRay=", "0"}};
    for (const auto& item : items) {
        ConfItem_cls* c = hf->GetPCItem(item.first);
        ASSERT_NE(c, nullptr) << item.first;
        EXPECT_EQ(wxString(item.second), c->GetBodySTR()) << item.first;
    }
    EXPECT_EQ(hf->mpCMaterial, hf->GetPCAttributeFromIndex(0));
    ColorCurve_cls* curve = hf->GetPCColorCurve(0);
    ASSERT_NE(curve, nullptr);

    hf->mCChannel.SetBodyFromData(3);
    hf->mCUseRim.SetBodyFromData(1);
    hf->mpCMaterial->mCShaderFlat.SetBodyFromData(1);
    const wxString text = SceneText();
    EXPECT_NE(text.Find("ReadMaterial::Begin"), wxNOT_FOUND) << text;
    Scene()->Clear();
    Read(text);
    auto* read = static_cast<HeightField_cls*>(Obj("HF"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(3, read->mCChannel.GetBodyINT());
    EXPECT_TRUE(read->mCUseRim.GetBodyBOOL());
    EXPECT_TRUE(read->mpCMaterial->mCShaderFlat.GetBodyBOOL());
}

TEST_F(HeightFieldTest, FileCheckReloadAndTheFrameShown)
{
    ConfItemSTR_cls last;
    mpMain->mCConfList.Add(&last, "LastFileHF=", "NONE", "");
    HeightField_cls* hf = NewHF("HF");
    // A numbered pattern that finds no file: not valid, nothing remembered, nothing drawn.
    hf->mCPath.SetBodyFromData(wxString(mDir.File("missing_0000.png")));
    hf->CheckFileSequence();
    EXPECT_FALSE(hf->IsDataValid());
    EXPECT_EQ(wxString("NONE"), last.GetBodySTR());
    EXPECT_EQ(-1, Shown(hf, 0).first);

    // One file: shown at every frame.
    hf->mCPath.SetBodyFromData(wxString(mDir.Write("one.png", "x")));
    hf->mCDataSequence.SetBodyFromData(0LL);
    hf->mpCImageSequence->mbSequence = false;
    hf->CheckFileSequence();
    EXPECT_TRUE(hf->IsDataValid());
    EXPECT_EQ(hf->mCPath.GetBodySTR(), last.GetBodySTR());
    EXPECT_EQ(wxString("one.png"), Shown(hf, 7).second);

    // Three numbered files: the frame's file, held at the last one, or wrapped by a remap that
    // repeats.
    hf->mCPath.SetBodyFromData(wxString(simtest::WriteNumbered(mDir, "h", ".png", 3, "x")));
    hf->mCDataSequence.SetBodyFromData(1LL);
    hf->CheckFileSequence();
    EXPECT_TRUE(hf->mpCImageSequence->mbSequence);
    EXPECT_EQ(std::make_pair(1, wxString("h_0001.png")), Shown(hf, 1));
    EXPECT_EQ(std::make_pair(2, wxString("h_0002.png")), Shown(hf, 7));
    Read(hf->GetStrTag() + "::New::Modifier::SequenceRemap_cls::SequenceRemap\n");
    auto* remap = dynamic_cast<SequenceRemap_cls*>(hf->GetPCAttribute("SequenceRemap", 0));
    ASSERT_NE(remap, nullptr);
    remap->mCRepeat.SetBodyFromData(1);
    remap->mCClamp.SetBodyFromData(0);
    remap->GetPCRemapGroup()->SetInitValue(7, 0, 0, 0);
    EXPECT_EQ(std::make_pair(1, wxString("h_0001.png")), Shown(hf, 0));  // 7 mod 3

    // Reload forgets the images; the path counts as unchecked.
    hf->Reload();
    EXPECT_EQ(wxString("None"), hf->mStrPathChecked);
    EXPECT_EQ(nullptr, hf->mpCImageSequence->GetPCSnap(0));
}

}  // namespace
