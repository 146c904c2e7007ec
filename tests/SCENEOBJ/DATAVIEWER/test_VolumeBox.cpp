// The volume box object: what a new one holds, its file check, frames and render buffer,
// automatic scale, export with its refusals, nesting and trimming, and its project text.
#include <gtest/gtest.h>

#include <wx/file.h>
#include <wx/filefn.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CORE/clsModelHooks.h"
#include "MODIFIER/clsNestedVolume.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "MODIFIER/clsTrimming.h"
#include "MODIFIER/clsVolumeBoolean.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/MeshFixtures.h"
#include "SCENEOBJ/DATAVIEWER/BudgetPlay.h"
#include "SCENEOBJ/SceneFixture.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "SIMDATA/clsVolumeSequence.h"
#include "SIMDATA/clsVolumeSnap.h"
#include "TIME/clsTimeCtrl.h"
#include "support/FailingRead.h"
#include "support/HookSwap.h"
#include "support/LogCapture.h"
#include "support/TestUtil.h"

namespace {

using simtest::DF3;

std::vector<wxString>& VolumeMessageBoxes()
{
    static std::vector<wxString> boxes;
    return boxes;
}

class VolumeBoxTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        simtest::SetPrefInt("PrefetchLength=", 2);
        simtest::SetClock(100, 0);
        VolumeMessageBoxes().clear();
        mpHooks = std::make_unique<hvtest::HookSwap<ModelHooks_cls>>();
        mpHooks->mHooks.mpMessageBox = [](const wxString& text, const wxString& caption) {
            VolumeMessageBoxes().push_back(caption + ": " + text);
        };
    }
    void TearDown() override
    {
        mpHooks.reset();
        SceneFixture::TearDown();
    }
    // Numbered sparse volumes big_0000.df3 ... of 256 x 256 x 640 byte samples (40 MiB of
    // zeros each) as the box's path.
    void UseBigFiles(VolumeBox_cls* box, int count)
    {
        std::string header = DF3(256, 256, 640, 0);
        header.resize(6);
        const std::string first = simtest::WriteNumbered(mDir, "big", ".df3", count, header);
        for (int f = 0; f < count; f++) {
            const std::string path = mDir.File(wxString::Format("big_%04d.df3", f).ToStdString());
            ASSERT_EQ(::truncate(path.c_str(), 6 + (40LL << 20)), 0) << path;
        }
        box->mCPath.SetBodyFromData(wxString::FromUTF8(first.c_str()));
        box->CheckFileSequence();
        ASSERT_EQ(box->GetCount(), count);
    }
    VolumeBox_cls* NewBox(const wxString& name)
    {
        auto* box = new VolumeBox_cls(Scene(), name);
        Scene()->InsertSceneObjNative(box, -1);
        return box;
    }
    // Numbered files v_0000.df3 ... of x * y * z samples, as the box's path.
    void UseFiles(VolumeBox_cls* box, int count, int x, int y, int z)
    {
        const std::string first = simtest::WriteNumbered(mDir, "v", ".df3", count, DF3(x, y, z, 7));
        box->mCPath.SetBodyFromData(wxString::FromUTF8(first.c_str()));
    }
    // The box's one frame, read from a DF3 file of these sizes; its snapshot.
    VolumeSnap_cls* LoadOneFrame(VolumeBox_cls* box, int x, int y, int z)
    {
        box->mCPath.SetBodyFromData(wxString(mDir.Write("in.df3", DF3(x, y, z, 9))));
        box->mCDataSequence.SetBodyFromData(0);
        Prepare(box);
        return box->GetPCCurrentSnap();
    }
    // One draw's preparation, as a first sample of a new frame.
    void Prepare(VolumeBox_cls* box)
    {
        box->mProcessedMark = 0;
        box->PrepareDraw(0, 0, false);
    }
    NestedVolume_cls* Nest(VolumeBox_cls* host, const wxString& target)
    {
        Read(host->GetStrTag() + "::New::Modifier::NestedVolume_cls::Nest" + target + "\n");
        auto* nest = dynamic_cast<NestedVolume_cls*>(host->GetPCAttribute("Nest" + target, 0));
        if (nest) nest->mCTarget.SetBodyFromData(target);
        return nest;
    }
    std::vector<double> Scale(VolumeBox_cls* box)
    {
        return box->GetPCParamGroup("Scale", "")->GetVInterpolatedValue(0.0, false, nullptr, false);
    }
    std::unique_ptr<hvtest::HookSwap<ModelHooks_cls>> mpHooks;
    hvtest::TempDir mDir;
};

TEST_F(VolumeBoxTest, NewBoxHoldsItsItemsMaterialAndCurve)
{
    VolumeBox_cls* box = NewBox("Vol");
    EXPECT_EQ(box->mStrClassTag, "VolumeBox_cls");
    EXPECT_EQ(box->mDrawOrder, 0);
    wxString text;
    box->ConfListContainer_cls::Serialize(text);
    const char* expected =
        "Path=None\nDataSequence=1\nSeqOffset=0\nSeqOffsetZ=0\nQuality=128\nSubQuality=4\nEnsembleMod=0\n"
        "ThinOutType=0\nThinOutFactor=1\nThinOutCrit=0.15";
    EXPECT_NE(text.Find(expected), wxNOT_FOUND) << text;
    const char* rest =
        "ZStack=0\nPathExporter=None\nExportType=0\nExportFileType=0\nShader=1\nDiscard0=0\nSelfShadow=0\n"
        "ShadowFactor=1";
    EXPECT_NE(text.Find(rest), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("ShaderQuality=16\nShaderFactor=-1"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("RepeatCC=0\nInfoIndex=0 0 0\n"), wxNOT_FOUND) << text;
    EXPECT_EQ(box->mCInfoIndex.mstrUpdateTag, "PROPERTY_INFO");
    EXPECT_EQ(box->mCShader.mstrUpdateTag, "VIEW3D::PROPERTY_MATERIAL");

    // The material first, then the colour curve: 0 is transparent green, 1 opaque red.
    ASSERT_EQ(box->mLpCAttribute.size(), 2u);
    EXPECT_EQ(box->mLpCAttribute.front(), box->GetPCMaterial());
    EXPECT_TRUE(box->GetPCMaterial()->mbPremultipliedBlend);
    ColorCurve_cls* curve = box->GetPCColorCurve(0);
    ASSERT_NE(curve, nullptr);
    double alpha = -1;
    ColorRGBA_cls low = curve->GetColor(0.0, &alpha, true);
    EXPECT_EQ((int)low.g, 255);
    EXPECT_EQ((int)low.r, 0);
    EXPECT_DOUBLE_EQ(alpha, 0.0);
    ColorRGBA_cls high = curve->GetColor(1.0, &alpha, true);
    EXPECT_EQ((int)high.r, 255);
    EXPECT_EQ((int)high.g, 0);
    EXPECT_DOUBLE_EQ(alpha, 1.0);
    EXPECT_EQ(box->mpCNext->mStep, -1);
    EXPECT_TRUE(box->mbNextFinished.load());
    EXPECT_EQ(box->mStrPathChecked, "");
}

TEST_F(VolumeBoxTest, TheFileCheckRunsOnceUntilPathZStackOrReload)
{
    ConfItemSTR_cls last;
    mpMain->mCConfList.Add(&last, "LastFileVOLUME=", "None", "");
    VolumeBox_cls* box = NewBox("Vol");
    UseFiles(box, 3, 4, 2, 2);
    Prepare(box);
    EXPECT_EQ(box->mStrPathChecked, box->mCPath.GetBodySTR());
    EXPECT_EQ(last.GetBodySTR(), box->mCPath.GetBodySTR());
    EXPECT_EQ(box->GetCount(), 3);
    EXPECT_TRUE(box->mpCVolumeSequence->mbSequence);

    // Later draws leave the files alone.
    last.SetBodyFromData("x");
    Prepare(box);
    EXPECT_EQ(last.GetBodySTR(), "x");
    // A later sample of the frame, or an object already drawn, never checks.
    box->mCPath.SetBodyFromData(wxString(mDir.File("other_0000.df3")));
    box->PrepareDraw(1, 0, false);
    box->mProcessedMark = 1;
    box->PrepareDraw(0, 0, false);
    EXPECT_NE(box->mStrPathChecked, box->mCPath.GetBodySTR());
    Prepare(box);
    EXPECT_EQ(box->mStrPathChecked, box->mCPath.GetBodySTR());
    EXPECT_EQ(last.GetBodySTR(), "x");  // no valid files: not remembered

    UseFiles(box, 3, 4, 2, 2);
    Prepare(box);
    EXPECT_EQ(last.GetBodySTR(), box->mCPath.GetBodySTR());
    last.SetBodyFromData("x");
    box->Reload();
    EXPECT_EQ(box->GetCount(), -1);
    // Its frames gone, the budget counts only the voxels the render buffer still shows.
    EXPECT_EQ(box->GetUsedMemoryByte(), 4 * 2 * 2);
    Prepare(box);
    EXPECT_EQ(last.GetBodySTR(), box->mCPath.GetBodySTR());
    // "ZStack=" alone makes the next draw count again, as image slices.
    box->mCZStack.SetBodyFromData(1);
    Prepare(box);
    EXPECT_TRUE(box->mbZStackChecked);
    EXPECT_EQ(box->mpCVolumeSequence->FileSequence_cls::miFileNum, -1);
}

TEST_F(VolumeBoxTest, FramesBlendBetweenFilesAndClampOrWrap)
{
    VolumeBox_cls* box = NewBox("Vol");
    UseFiles(box, 3, 4, 2, 2);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    // On a frame: only that snapshot is read, the buffer holds factor 0.
    simtest::SetClock(10, 1);
    Prepare(box);
    VolumeSequence_cls& seq = *box->mpCVolumeSequence;
    ASSERT_NE(seq.GetPCSnap(1), nullptr);
    EXPECT_TRUE(seq.GetPCSnap(1)->mbReadDone.load());
    EXPECT_EQ(box->mpCCurrent->mStep, 1);
    EXPECT_FLOAT_EQ(box->mpCCurrent->mInterpFactor, 0.0f);
    EXPECT_EQ(box->mpCCurrent->mNumX, 4);
    const int built = box->mpCCurrent->mPrepareCounter;
    Prepare(box);
    EXPECT_EQ(box->mpCCurrent->mPrepareCounter, built);  // same step: not rebuilt

    // Between frames both files are read and blended.
    time->mCSubFrameMax.SetBodyFromData(2);
    time->mCSubFrameCurrent.SetBodyFromData(1);
    Prepare(box);
    EXPECT_EQ(box->mpCCurrent->mStep, 1);
    EXPECT_NEAR(box->mpCCurrent->mInterpFactor, 0.5f, 1e-5);
    ASSERT_NE(seq.GetPCSnap(2), nullptr);
    EXPECT_TRUE(seq.GetPCSnap(2)->mbReadDone.load());

    // After the last file: held there, or wrapped by a remap that repeats.
    time->mCSubFrameCurrent.SetBodyFromData(0);
    time->mCFrameCurrent.SetBodyFromData(7);
    Prepare(box);
    EXPECT_EQ(box->mpCCurrent->mStep, 2);
    Read(box->GetStrTag() + "::New::Modifier::SequenceRemap_cls::SequenceRemap\n");
    auto* remap = dynamic_cast<SequenceRemap_cls*>(box->GetPCAttribute("SequenceRemap", 0));
    ASSERT_NE(remap, nullptr);
    remap->mCRepeat.SetBodyFromData(1);
    remap->mCClamp.SetBodyFromData(0);
    remap->GetPCRemapGroup()->SetInitValue(7, 0, 0, 0);
    Prepare(box);
    EXPECT_EQ(box->mpCCurrent->mStep, 1);  // 7 mod 3
    EXPECT_EQ(box->GetCurrentFrame(), 1);
}

TEST_F(VolumeBoxTest, ForwardPlaybackPreparesTheNextSampleAhead)
{
    VolumeBox_cls* box = NewBox("Vol");
    UseFiles(box, 3, 4, 2, 2);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    simtest::SetClock(10, 0);
    time->mCSubFrameMax.SetBodyFromData(1LL);  // the next sample is the next frame
    Scene()->InitializeStatusForDrawing();
    Scene()->CheckStatusForDrawing();
    ASSERT_TRUE(box->mbPrepareNextAllowed);
    time->mnPlayDirection = 1;
    box->mProcessedMark = 0;
    box->PrepareDraw(0, 0, true);
    // The worker fills the next buffer with frame 1 while this one shows frame 0.
    ThreadCommon_cls().WaitThreadsNOTDeleteFlag(&box->mbNextFinished, 1, 1);
    EXPECT_EQ(box->mpCCurrent->mStep, 0);
    EXPECT_EQ(box->mpCNext->mStep, 1);
    VolumeFoRender_cls* next = box->mpCNext;
    const int built = next->mPrepareCounter;
    // At frame 1 the buffers change roles instead of a rebuild.
    time->mCFrameCurrent.SetBodyFromData(1LL);
    box->mProcessedMark = 0;
    box->PrepareDraw(0, 0, true);
    ThreadCommon_cls().WaitThreadsNOTDeleteFlag(&box->mbNextFinished, 1, 1);
    EXPECT_EQ(box->mpCCurrent, next);
    EXPECT_EQ(next->mPrepareCounter, built);
    EXPECT_EQ(box->mpCNext->mStep, 2);
    // Stopped, or nested in another box: nothing ahead.
    time->mnPlayDirection = 0;
    time->mCFrameCurrent.SetBodyFromData(0LL);
    box->mProcessedMark = 0;
    box->PrepareDraw(0, 0, true);
    EXPECT_EQ(box->mpCNext->mStep, 2);
    time->mnPlayDirection = 1;
    VolumeBox_cls* host = NewBox("Host");
    Nest(host, "Vol");
    Scene()->InitializeStatusForDrawing();
    Scene()->CheckStatusForDrawing();
    EXPECT_FALSE(box->mbPrepareNextAllowed);
    EXPECT_FALSE(host->mbPrepareNextAllowed);
    time->mnPlayDirection = 0;
}

TEST_F(VolumeBoxTest, SingleFileServesEveryTime)
{
    VolumeBox_cls* box = NewBox("Vol");
    box->mCPath.SetBodyFromData(wxString(mDir.Write("one.df3", DF3(2, 2, 2, 3))));
    box->mCDataSequence.SetBodyFromData(0);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    time->mCSubFrameMax.SetBodyFromData(2);
    time->mCSubFrameCurrent.SetBodyFromData(1);
    simtest::SetClock(10, 4);
    time->mCSubFrameCurrent.SetBodyFromData(1);
    Prepare(box);
    EXPECT_FALSE(box->mpCVolumeSequence->mbSequence);
    EXPECT_FLOAT_EQ(box->mpCCurrent->mInterpFactor, 0.0f);  // nothing to blend with
    EXPECT_EQ(box->mpCCurrent->mNumX, 2);
    EXPECT_EQ(box->mpCVolumeSequence->GetPCSnap(0), box->mpCVolumeSequence->GetPCSnap(9));
}

TEST_F(VolumeBoxTest, RescaleKeysTheProportionsAsOneStep)
{
    VolumeBox_cls* box = NewBox("Vol");
    box->Rescale();  // nothing loaded: nothing to do
    EXPECT_TRUE(Pairs().empty());
    box->mCPath.SetBodyFromData(wxString(mDir.Write("big.df3", DF3(256, 128, 64, 1))));
    box->mCDataSequence.SetBodyFromData(0);
    Prepare(box);
    const size_t before = Undo()->mVstrDo.size();
    box->Rescale();
    EXPECT_EQ(Scale(box), (std::vector<double>{1, 0.5, 0.25}));
    // y and z keyed inside one block: one step to undo.
    ASSERT_EQ(Undo()->mVstrDo.size(), before + 4);
    EXPECT_TRUE(Undo()->mVstrDo[before].StartsWith("OpenBlock::Rescale")) << Undo()->mVstrDo[before];
    EXPECT_TRUE(Undo()->mVstrDo.back().StartsWith("CloseBlock::Rescale")) << Undo()->mVstrDo.back();
    box->Rescale();
    EXPECT_EQ(Undo()->mVstrDo.size(), before + 4);  // already keyed: no command
    Undo()->Undo();
    EXPECT_EQ(Scale(box), (std::vector<double>{1, 1, 1}));
}

TEST_F(VolumeBoxTest, ExportWritesBigEndianDF3AndRefusesBadTargets)
{
    VolumeBox_cls* box = NewBox("Vol");
    VolumeSnap_cls* snap = LoadOneFrame(box, 3, 2, 1);
    ASSERT_NE(snap, nullptr);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    auto startRun = [&](const std::string& path) {
        box->mCPathExporter.SetBodyFromData(wxString(path));
        ASSERT_TRUE(box->Export());
        time->ExportCommand();
    };

    startRun(mDir.File("missing/out_0000.df3"));
    EXPECT_FALSE(box->ExportSnap(snap));
    EXPECT_FALSE(box->mbExporting);
    EXPECT_EQ(time->mnPlayDirection, 0);
    EXPECT_TRUE(time->mstrRunStopped.EndsWith("Filepath is invalid")) << time->mstrRunStopped;

    startRun(mDir.File("out_0000.df3"));
    EXPECT_TRUE(box->ExportSnap(snap));
    std::string bytes = hvtest::ReadFileBytes(mDir.File("out_0000.df3"));
    EXPECT_EQ(bytes, DF3(3, 2, 1, 9));
    // The same step drawn again is this run's own: neither refused nor written again.
    EXPECT_TRUE(box->ExportSnap(snap));
    EXPECT_TRUE(time->mbExporting);
    // The next run meets the file: refused at that step, the file kept.
    time->StopPlayCommand();
    startRun(mDir.File("out_0000.df3"));
    EXPECT_FALSE(box->ExportSnap(snap));
    EXPECT_NE(time->mstrRunStopped.Find("A file with same name exists."), wxNOT_FOUND) << time->mstrRunStopped;
    EXPECT_EQ(hvtest::ReadFileBytes(mDir.File("out_0000.df3")), bytes);

    // Without data the export stops with the reason rather than stepping past the frame.
    startRun(mDir.File("other_0000.df3"));
    EXPECT_FALSE(box->ExportSnap(nullptr));
    EXPECT_FALSE(box->mbExporting);
    EXPECT_TRUE(time->mstrRunStopped.EndsWith("The frame has no data to export.")) << time->mstrRunStopped;
    // A frame whose file could not be read has none either, of its snapshot or of the render
    // buffer: nothing is written and the run stops with the reader's reason.
    box->mCPath.SetBodyFromData(wxString::FromUTF8(mDir.File("gone.df3").c_str()));
    for (long long type : {0LL, 1LL}) {
        box->mCExportType.SetBodyFromData(type);
        startRun(mDir.File("gone" + std::to_string(type) + "_0000.df3"));
        Prepare(box);
        EXPECT_FALSE(box->ExportSnap(box->GetPCCurrentSnap())) << type;
        EXPECT_FALSE(box->mbExporting);
        EXPECT_FALSE(time->mbExportStepDone);
        EXPECT_NE(time->mstrRunStopped.Find("The frame has no data to export: "), wxNOT_FOUND) << time->mstrRunStopped;
        EXPECT_NE(time->mstrRunStopped.Find("gone.df3: No such file or directory"), wxNOT_FOUND) << time->mstrRunStopped;
        EXPECT_FALSE(wxFileExists(box->GetStrExportFile()));
    }
    EXPECT_TRUE(VolumeMessageBoxes().empty());
}

// A time between two files needs both. When the second cannot be read (gone when the files are
// counted, or failing half way through its read) the view goes on showing the first, but the
// step holds no data: an export run of the render buffer or of the isosurface stops at that step
// with the file and the reason, writing nothing for it, and the information text names the
// file. Alike whether the draw prepares the step or playback prepared it ahead (on a worker
// thread when the voxels are downsized).
TEST_F(VolumeBoxTest, ABlendLackingItsSecondFileIsAStepWithoutData)
{
    const char* const gone = "No such file or directory";
    const char* const failed = "the file cannot be read: Input/output error";
    const struct {
        const char* what;
        bool failing;
        bool ahead;
        bool downsized;
        const char* reason;
    } cases[] = {
        {"missing, drawn", false, false, false, gone},
        {"missing, prepared ahead", false, true, false, gone},
        {"failing, drawn", true, false, false, failed},
        {"failing, prepared ahead", true, true, false, failed},
        {"failing, downsized, prepared ahead by a worker", true, true, true, failed},
    };
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hvtest::TempDir data, out;
        // Eleven files: the count steps over a gap (by tens, then ones), as in a longer series.
        for (int f = 0; f <= 10; f++)
            if (c.failing || f != 1)
                data.Write(wxString::Format("v_%04d.df3", f).ToStdString(), DF3(4, 4, 4, (char)(10 * (f + 1))));
        const wxString second = wxString::FromUTF8(data.File("v_0001.df3").c_str());
        std::unique_ptr<hvtest::FailingRead> failing;
        if (c.failing) failing = std::make_unique<hvtest::FailingRead>(data.File("v_0001.df3"), 6 + 32);
        const wxString name = wxString::Format("Vol%d", run++);
        VolumeBox_cls* box = NewBox(name);
        auto* iso = static_cast<Isosurface_cls*>(Add("Isosurface_cls", "Iso" + name));
        iso->mCVolumeLink.SetBodyFromData(name);
        box->mCPath.SetBodyFromData(wxString::FromUTF8(data.File("v_0000.df3").c_str()));
        box->mCExportType.SetBodyFromData(1LL);
        if (c.downsized) box->AddDataProcCommand("VolumeDownsize_cls", "Halve");
        const int side = c.downsized ? 2 : 4;
        simtest::SetClock(10, 0);
        time->mCSubFrameMax.SetBodyFromData(2LL);
        // One step of an export run: drawn (first sample), the next sample prepared ahead when
        // allowed, then written by the exporter.
        auto draw = [&](int sub) {
            time->mCSubFrameCurrent.SetBodyFromData((long long)sub);
            Scene()->InitializeStatusForDrawing();
            Scene()->CheckStatusForDrawing();
            box->mProcessedMark = 0;
            box->PrepareDraw(0, 0, c.ahead);
            ThreadCommon_cls().WaitThreadsNOTDeleteFlag(&box->mbNextFinished, 1, 1);
        };
        const struct {
            ExporterBase_cls* exporter;
            const char* file;
            std::function<bool()> write;
            const char* says;
        } exports[] = {
            {box, "vol_%04d.df3", [&] { return box->ExportSnap(box->GetPCCurrentSnap()); },
             "The frame has no data to export: "},
            {iso, "iso_%04d.obj", [&] { return iso->ExportSnap(); },
             "holds no data for this step: "},
        };
        auto stepFile = [&](const char* pattern, int step) {
            return wxString::FromUTF8(out.File(wxString::Format(pattern, step).ToStdString()).c_str());
        };
        for (const auto& e : exports) {
            e.exporter->mCPathExporter.SetBodyFromData(stepFile(e.file, 0));
            ASSERT_TRUE(e.exporter->Export());
            time->ExportCommand();
            draw(0);
            EXPECT_TRUE(e.write()) << time->mstrRunStopped;
            VolumeFoRender_cls* ahead = box->mpCNext;
            draw(1);
            // A second file whose header was read is prepared ahead and swapped in.
            if (c.ahead && c.failing) {
                EXPECT_EQ(box->mpCCurrent, ahead);
            }
            EXPECT_FALSE(e.write());
            EXPECT_FALSE(time->mbExporting);
            EXPECT_TRUE(time->mstrRunStopped.StartsWith("The export stopped at step 1 (frame 0, sub-frame 1)"))
                << time->mstrRunStopped;
            EXPECT_TRUE(time->mstrRunStopped.EndsWith(e.says + second + ": " + c.reason)) << time->mstrRunStopped;
            EXPECT_TRUE(wxFileExists(stepFile(e.file, 0)));
            EXPECT_FALSE(wxFileExists(stepFile(e.file, 1)));
        }
        EXPECT_EQ(hvtest::ReadFileBytes(out.File("vol_0000.df3")), DF3(side, side, side, 10));
        // The view shows the first file alone; the information text names the second.
        ASSERT_EQ(box->mpCCurrent->mNumX, side);
        ASSERT_NE(box->mpCCurrent->mpData_uchar, nullptr);
        EXPECT_EQ(box->mpCCurrent->mpData_uchar[0], 10);
        EXPECT_TRUE(box->GetStrInfo().Contains("Not blended with the next frame: " + second + ": " + c.reason))
            << box->GetStrInfo();
        time->mnPlayDirection = 0;
    }
    EXPECT_TRUE(VolumeMessageBoxes().empty());
}

// An image sequence writes one picture per slice, each step once; a name whose slices have no
// picture format is refused before the run starts, and a slice already on disk stops the run.
TEST_F(VolumeBoxTest, ImageSequenceExportRefusesANameWithoutPictureFormatAndExistingSlices)
{
    static std::vector<wxString> saved;
    saved.clear();
    mpHooks->mHooks.mpCanSaveSlice = [](const wxString& path) { return path.EndsWith(".png"); };
    mpHooks->mHooks.mpSaveSlices8 = [](const unsigned char*, int, int, int depth, const std::function<wxString(int)>& name,
                                       wxString* failed, wxString* why) {
        for (int z = 0; z < depth; ++z) {
            saved.push_back(name(z));
            if (!wxFile().Create(name(z))) {
                if (failed) *failed = name(z);
                if (why) *why = "not made";
                return false;
            }
        }
        return true;
    };
    VolumeBox_cls* box = NewBox("Vol");
    VolumeSnap_cls* snap = LoadOneFrame(box, 2, 2, 3);
    ASSERT_NE(snap, nullptr);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    box->mCExportFileType.SetBodyFromData(1);

    hvtest::LogCapture log;
    box->mCPathExporter.SetBodyFromData(wxString(mDir.File("vol_0000.df3")));
    EXPECT_FALSE(box->Export());
    EXPECT_FALSE(box->mbExporting);
    EXPECT_NE(log.All().Find("vol_0000.df3"), wxNOT_FOUND) << log.All();
    EXPECT_NE(log.All().Find("\"df3\""), wxNOT_FOUND) << log.All();

    box->mCPathExporter.SetBodyFromData(wxString(mDir.File("vol_0000.png")));
    ASSERT_TRUE(box->Export());
    time->ExportCommand();
    EXPECT_TRUE(box->ExportSnap(snap));
    EXPECT_TRUE(box->ExportSnap(snap));
    const std::vector<wxString> slices = {mDir.File("vol_0000_0000.png"), mDir.File("vol_0000_0001.png"),
                                          mDir.File("vol_0000_0002.png")};
    EXPECT_EQ(saved, slices) << "each slice once";

    // A later run finds a slice of its first step on disk: refused there, naming the slice.
    time->StopPlayCommand();
    wxRemoveFile(slices[0]);
    ASSERT_TRUE(box->Export());
    time->ExportCommand();
    EXPECT_FALSE(box->ExportSnap(snap));
    EXPECT_EQ(saved.size(), 3u);
    EXPECT_NE(time->mstrRunStopped.Find("vol_0000_0001.png"), wxNOT_FOUND) << time->mstrRunStopped;
    EXPECT_FALSE(wxFileExists(slices[0])) << "nothing written before the refusal";
}

TEST_F(VolumeBoxTest, NestingMarksTargetsListsThemAndRefusesCycles)
{
    VolumeBox_cls* a = NewBox("A");
    VolumeBox_cls* b = NewBox("B");
    VolumeBox_cls* c = NewBox("C");
    NestedVolume_cls* ab = Nest(a, "B");
    ASSERT_NE(ab, nullptr);
    ab->mCNestSize.SetBodyFromData(0.3);
    ab->mCNestRim.SetBodyFromData(0.05);
    ab->mCNestType.SetBodyFromData(1);
    Nest(a, "C")->mCNestSize.SetBodyFromData(0.2);
    Scene()->InitializeStatusForDrawing();
    Scene()->CheckStatusForDrawing();
    EXPECT_FALSE(a->mbNested);
    EXPECT_TRUE(b->mbNested);
    EXPECT_TRUE(c->mbNested);
    EXPECT_EQ(b->mDrawOrder, 2);
    EXPECT_FALSE(a->mbPrepareNextAllowed);
    EXPECT_EQ(a->GetVpCDependency(), (std::vector<VolumeBox_cls*>{b, c}));
    std::vector<float> sizes, rims;
    a->GetVNest(sizes, rims);
    EXPECT_EQ(sizes, (std::vector<float>{0.3f, 0.2f}));
    EXPECT_EQ(rims, (std::vector<float>{0.05f, 0.01f}));
    EXPECT_EQ(a->GetNestType(), 1);
    EXPECT_EQ(a->GetVpCChain(4), (std::vector<VolumeBox_cls*>{a, b}));

    // A hidden target is still marked but neither prepared nor listed.
    b->mCVisible.SetBodyFromData(0);
    EXPECT_EQ(a->GetVpCDependency(), (std::vector<VolumeBox_cls*>{c}));
    b->mCVisible.SetBodyFromData(1);

    // B nesting A back closes a loop: both nestings are refused, nothing recurses.
    Nest(b, "A");
    Scene()->InitializeStatusForDrawing();
    Scene()->CheckStatusForDrawing();
    EXPECT_FALSE(a->mbNested);
    EXPECT_FALSE(b->mbNested);
    EXPECT_TRUE(c->mbNested);
    EXPECT_EQ(a->GetVpCDependency(), (std::vector<VolumeBox_cls*>{c}));
    EXPECT_TRUE(b->GetVpCDependency().empty());
    sizes.clear();
    rims.clear();
    a->GetVNest(sizes, rims);
    EXPECT_EQ(sizes, (std::vector<float>{0.2f}));
    Prepare(a);  // returns: the loop is not followed
    EXPECT_EQ(a->GetVpCChain(4), (std::vector<VolumeBox_cls*>{a, c}));
}

// A volume boolean cuts by a primitive's or a mesh's inside test, placed by both objects'
// matrices; the ahead preparation on its worker cuts the same way, since the shape object is
// taken from the scene before the worker starts.
TEST_F(VolumeBoxTest, BooleanByObjectShapeUsesTheObjectsInsideTest)
{
    VolumeBox_cls* box = NewBox("Vol");
    UseFiles(box, 3, 16, 16, 16);
    box->GetPCParamGroup("Scale", "")->SetInitValue(1, 1, 1, 0);
    Read("SceneObjCtrl::New::Primitive_cls::Sphere::Ball\n");
    SceneObj_cls* ball = Obj("Ball");
    ASSERT_NE(ball, nullptr);
    ball->GetPCParamGroup("Scale", "")->SetInitValue(0.5, 0.5, 0.5, 0);
    Read(box->GetStrTag() + "::New::DataProc::VolumeBoolean_cls::Cut\n");
    auto* cut = dynamic_cast<VolumeBoolean_cls*>(box->GetPCDataProc("Cut", 0));
    ASSERT_NE(cut, nullptr);
    cut->mCBooleanShape.SetBodyFromData(2);
    cut->mCBooleanObject.SetBodyFromData("Ball");
    // Voxel centres along x: i = 3 at -0.5625, 8 at 0.0625, 11 at 0.4375, 12 at 0.5625.
    auto at = [](VolumeFoRender_cls* r, int i, int j, int k) { return (int)r->mpData_uchar[i + 16 * (j + 16 * k)]; };
    Prepare(box);
    VolumeFoRender_cls* r = box->mpCCurrent;
    ASSERT_NE(r->mpData_uchar, nullptr);
    EXPECT_EQ(at(r, 8, 8, 8), 7);
    EXPECT_EQ(at(r, 11, 8, 8), 7);
    EXPECT_EQ(at(r, 12, 8, 8), 0);
    EXPECT_EQ(at(r, 0, 0, 0), 0);

    // Moving the ball changes the signature: prepared again, cut where the ball is now.
    ball->GetPCParamGroup("Position", "")->SetInitValue(0.5, 0, 0, 0);
    Prepare(box);
    EXPECT_EQ(at(box->mpCCurrent, 12, 8, 8), 7);
    EXPECT_EQ(at(box->mpCCurrent, 3, 8, 8), 0);

    // A mesh cube of half size: "Diffierence" cuts its inside only.
    const std::string cube = mDir.Write("cube.obj", meshfix::CubeObj());
    SceneObj_cls* mesh = Add("MeshObj_cls", "Cube");
    ASSERT_NE(mesh, nullptr);
    mesh->GetPCItem("Path=")->SetBodyFromData(wxString::FromUTF8(cube.c_str()));
    mesh->GetPCParamGroup("Scale", "")->SetInitValue(0.5, 0.5, 0.5, 0);
    cut->mCBooleanObject.SetBodyFromData("Cube");
    cut->mCBooleanType.SetBodyFromData(1);
    Prepare(box);
    r = box->mpCCurrent;
    EXPECT_EQ(at(r, 8, 8, 8), 0);
    EXPECT_EQ(at(r, 11, 11, 11), 0);
    EXPECT_EQ(at(r, 12, 8, 8), 7);
    EXPECT_EQ(at(r, 0, 15, 0), 7);

    // The next sample, prepared on the worker, is cut by the mesh as well.
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    time->mCSubFrameMax.SetBodyFromData(1LL);
    Scene()->InitializeStatusForDrawing();
    Scene()->CheckStatusForDrawing();
    time->mnPlayDirection = 1;
    Prepare(box);
    box->PrepareDraw(0, 0, true);
    ThreadCommon_cls().WaitThreadsNOTDeleteFlag(&box->mbNextFinished, 1, 1);
    time->mnPlayDirection = 0;
    ASSERT_EQ(box->mpCNext->mStep, 1);
    ASSERT_NE(box->mpCNext->mpData_uchar, nullptr);
    EXPECT_EQ(at(box->mpCNext, 8, 8, 8), 0);
    EXPECT_EQ(at(box->mpCNext, 12, 8, 8), 7);
    // Its signature names the mesh as the GUI thread saw it: no rebuild when it is shown.
    EXPECT_EQ(box->mpCNext->mStrProcCounter, box->mpCCurrent->mStrProcCounter);

    // An object without an inside test (another volume box) cuts nothing.
    cut->mCBooleanObject.SetBodyFromData("Vol");
    time->mCFrameCurrent.SetBodyFromData(2LL);
    Prepare(box);
    EXPECT_EQ(at(box->mpCCurrent, 8, 8, 8), 7);
}

TEST_F(VolumeBoxTest, TheLastValidTrimmingDecides)
{
    VolumeBox_cls* box = NewBox("Vol");
    double lower[3] = {0, 0, 0}, upper[3] = {1, 1, 1};
    box->ProcTrimming(lower, upper);
    EXPECT_EQ(std::vector<double>(lower, lower + 3), (std::vector<double>{0, 0, 0}));
    Read(box->GetStrTag() + "::New::Modifier::Trimming_cls::T1\n");
    Read(box->GetStrTag() + "::New::Modifier::Trimming_cls::T2\n");
    auto* t1 = dynamic_cast<Trimming_cls*>(box->GetPCAttribute("T1", 0));
    auto* t2 = dynamic_cast<Trimming_cls*>(box->GetPCAttribute("T2", 0));
    ASSERT_TRUE(t1 && t2);
    t1->GetPCParamGroup("X Min/Max")->SetInitValue(0.2, 0.7, 0, 0);
    t2->GetPCParamGroup("Y Min/Max")->SetInitValue(0.4, 0.6, 0, 0);
    t2->mCValidity.SetBodyFromData(0);
    box->ProcTrimming(lower, upper);
    EXPECT_EQ(std::vector<double>(lower, lower + 3), (std::vector<double>{0.2, 0, 0}));
    EXPECT_EQ(std::vector<double>(upper, upper + 3), (std::vector<double>{0.7, 1, 1}));
}

TEST_F(VolumeBoxTest, ProjectTextKeepsMaterialAndFormat)
{
    VolumeBox_cls* box = NewBox("Vol");
    box->GetPCMaterial()->mCTexFilter.SetBodyFromData(0);
    box->mCQuality.SetBodyFromData(64);
    const wxString text = SceneText();
    EXPECT_NE(text.Find("ReadMaterial::Begin"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("ConfItemList::Begin::SceneObj::Vol::Format"), wxNOT_FOUND) << text;
    Scene()->Clear();
    Read(text);  // the new-object line makes the box again
    VolumeBox_cls* read = static_cast<VolumeBox_cls*>(Obj("Vol"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetPCMaterial()->mCTexFilter.GetBodyINT(), 0);
    EXPECT_EQ(read->mCQuality.GetBodyINT(), 64);
}


// Sixteen volumes of 40 MiB (640 MiB in all) played under a budget of 64 MiB through the main
// window's idle step: the data held never pass the budget, each frame is read ahead when it
// comes, and the process's peak resident memory stays within the budget and a fifth of it above
// what it held before.
TEST_F(VolumeBoxTest, PlayingFilesTenTimesTheBudgetKeepsToIt)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own memory hides the program's";
#endif
    const long long limit = 64LL << 20;
    simtest::SetPrefInt("MemoryLimitMB=", limit >> 20);
    const int frames = 16;
    VolumeBox_cls* box = NewBox("Big");
    ASSERT_NO_FATAL_FAILURE(UseBigFiles(box, frames));
    VolumeSequence_cls* seq = box->mpCVolumeSequence;
    ASSERT_NO_FATAL_FAILURE(budgetplay::PlayThroughTheIdleStep(
        Scene(), frames, limit, [seq] { return seq->mReadingLock.load() == 0; },
        [seq](int f) {
            VolumeSnap_cls* snap = seq->GetPCSnap(f);
            return snap && snap->mbReadDone.load() && snap->mpData_uchar;
        },
        [seq](int f) { seq->GetPCSnap(f)->MarkDraw(); }));
}

// The same volumes drawn frame by frame, as the view prepares each frame (see BudgetPlay.h).
TEST_F(VolumeBoxTest, PlayingAndDrawingFilesTenTimesTheBudgetCountsTheRenderBuffers)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own memory hides the program's";
#endif
    const int frames = 16;
    VolumeBox_cls* box = NewBox("Big");
    ASSERT_NO_FATAL_FAILURE(UseBigFiles(box, frames));
    budgetplay::Hooks h;
    h.reload = [box] {
        box->Reload();
        box->mpCCurrent->Clear();
    };
    h.sequence = [box] { return box->mpCVolumeSequence; };
    h.snapBytes = [box](int slot) {
        auto* snap = static_cast<VolumeSnap_cls*>(box->mpCVolumeSequence->GetSnapAt(slot));
        return snap ? snap->GetUsedMemoryByte() : 0LL;
    };
    h.renderBytes = [box] { return box->mpCCurrent->GetUsedMemoryByte() + box->mpCNext->GetUsedMemoryByte(box->mpCCurrent); };
    h.drawRenderBytes = h.renderBytes;
    h.prepareDraw = [box] {
        box->mProcessedMark = 0;
        box->PrepareDraw(0, 0, true);
    };
    h.settled = [box] { return box->mpCVolumeSequence->mReadingLock.load() == 0 && box->mbNextFinished.load(); };
    h.prepared = [box] { return box->mpCCurrent->mpData_uchar != nullptr; };
    ASSERT_NO_FATAL_FAILURE(budgetplay::PlayAndDrawWithinTheBudget(Scene(), frames, h));
}

}  // namespace
