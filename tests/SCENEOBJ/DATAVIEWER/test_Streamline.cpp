// The streamline viewer object: what a new one holds, its streamline materials (their block,
// reader, mirror items and colour), material commands with undo, files, trimming and the
// preparation of the render data for a time.
#include <gtest/gtest.h>

#include <wx/tokenzr.h>

#include <sstream>
#include <string>
#include <vector>

#include "MODIFIER/clsStreamFiltering.h"
#include "MODIFIER/clsStreamSetAlpha.h"
#include "MODIFIER/clsStreamTransform.h"
#include "MODIFIER/clsTrimming.h"
#include "PARAMETER/ParamTestKeys.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/BudgetPlay.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/SceneFixture.h"
#include "SCENEOBJ/clsStreamlineProp.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsStreamlineForRender.h"
#include "SIMDATA/clsStreamlineFormat.h"
#include "SIMDATA/clsStreamlineSequence.h"
#include "SIMDATA/clsStreamlineSnap.h"
#include "TIME/clsTimeCtrl.h"
#include "support/LogCapture.h"
#include "support/TestUtil.h"

namespace {

// Two lines of three vertices each, "x y z u index" per vertex.
const char* const kTwoLines = "0 0 0 0 0\n1 0 0 0.5 0\n2 0 0 1 0\n0 1 0 0 1\n1 1 0 0.5 1\n2 1 0 1 1\n";

class StreamlineTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        simtest::SetPrefInt("PrefetchLength=", 0);
        simtest::SetClock(100, 0);
    }
    Streamline_cls* NewLines(const wxString& name) { return static_cast<Streamline_cls*>(Add("Streamline_cls", name)); }
    static wxString Attributes(SceneObj_cls* o) { return wxJoin(o->GetAstrAttribList(), ','); }
    static std::vector<double> At(ParamGroup_cls* g, double x) { return g->GetVInterpolatedValue(x, false, nullptr, false); }
    Trimming_cls* AddTrim(Streamline_cls* s, const wxString& name)
    {
        Read(s->GetStrTag() + "::New::Modifier::Trimming_cls::" + name + "\n");
        return dynamic_cast<Trimming_cls*>(s->GetPCAttribute(name, 0));
    }
    hvtest::TempDir mDir;
};

TEST_F(StreamlineTest, NewObjectHoldsMaterialCurvePropAndItsSettings)
{
    // The ribbon's tool and the add-object menu create through this command.
    Scene()->AppendSceneObjCommand("Streamline", "");
    auto* s = dynamic_cast<Streamline_cls*>(Obj("Streamline"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mDrawOrder, 2);
    EXPECT_EQ(Attributes(s), "Material.0,ColorCurve.0,StreamlineProp");
    EXPECT_EQ(s->GetPCAttribute("StreamlineProp", 0)->GetStrAttributeName(), "StreamlineProp_cls");
    wxString list;
    s->ConfListContainer_cls::Serialize(list);
    EXPECT_TRUE(list.EndsWith("UseQuaternion=0\nDissolve=0\nUseColorCurve=0\nXRay=0\nRepeatCC=0\nStreamlineShader=0\n"
                              "ConfItemList::End\n"))
        << list;
    ColorCurve_cls* curve = s->GetPCColorCurve(0);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(At(curve, 0.0), (std::vector<double>{0, 1, 0, 0}));
    EXPECT_EQ(At(curve, 1.0), (std::vector<double>{1, 0, 0, 1}));
    EXPECT_EQ(s->mpCCurrent->mNumVertex, -1);

    // The format travels in the properties block and follows a rename.
    EXPECT_TRUE(SceneText().Contains("ConfItemList::Begin::SceneObj::Streamline::Format\nVersion=0\n"));
    Read("SceneObjCtrl::Rename::Streamline::To::Flow\n");
    EXPECT_EQ(s->mpCFormat->mCConfList.mstrTag, "SceneObj::Flow::Format");
    EXPECT_EQ(s->GetPCMaterial(0)->mCConfList.mstrTag, "SceneObj::Flow::Material.0");
    // No colour curve is made by command on a streamline object.
    EXPECT_FALSE(s->ProcNew("ColorCurve", "Extra"));
}

TEST_F(StreamlineTest, ProjectTextRoundTripKeepsMaterialsFormatAndKeys)
{
    Streamline_cls* s = NewLines("Lines");
    s->AddMaterialCommand();
    s->GetPCMaterial(1)->mCMappingType.SetBodyFromData(1);
    s->GetPCMaterial(1)->GetPCParamGroup("Emission")->mVCParameter[0].SetValueAtCommand(
        0.0, 0.25, "SceneObjCtrl::Obj::Lines::Material.1::Emission::R", -1, 1.0);
    s->mpCFormat->mCVersion.SetBodyFromData(1);
    s->mCStreamlineShader.SetBodyFromData(1);
    const wxString before = SceneText();
    Read("SceneObjCtrl::Delete::Lines\n");
    ASSERT_EQ(Obj("Lines"), nullptr);
    Read(before);
    auto* back = dynamic_cast<Streamline_cls*>(Obj("Lines"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Attributes(back), "Material.0,Material.1,ColorCurve.0,StreamlineProp");
    EXPECT_EQ(SceneText(), before);
}

TEST_F(StreamlineTest, MaterialBlockIsWrittenExactlyWithoutMirrorItems)
{
    Streamline_cls* s = NewLines("Lines");
    MaterialStreamline_cls* m = s->GetPCMaterial(0);
    ASSERT_NE(m, nullptr);
    wxString block;
    m->Serialize(block);
    const wxString head =
        "ReadMaterial::Begin\nConfItemList::Begin::SceneObj::Lines::Material.0\nShy=0\nAdditive=0\nCullBack=1\n"
        "DepthMask=1\nWireframe=0\nBlendType=0\nTexturePath=None\nTextureOffset=0\nTextureUse=1\nTextureSequence=1\n"
        "Mapping=0\nTexFilter=1\nTexWrap=1\nCustomName=MaterialName\nColorCurveDepend=0\nBlendType=0\n"
        "MappingType=0\nConfItemList::End\nReadParamGroup::Emission";
    EXPECT_TRUE(block.StartsWith(head)) << block;
    EXPECT_TRUE(block.EndsWith("ReadMaterial::End\n")) << block;
    wxArrayString groups;
    for (const wxString& line : wxStringTokenize(block, "\n")) {
        EXPECT_FALSE(line.StartsWith("Emit=") || line.StartsWith("AlphaFactor=")) << line;
        if (line.StartsWith("ReadParamGroup::") && line != "ReadParamGroup::End")
            groups.Add(line.AfterFirst(':').AfterFirst(':').BeforeFirst(':'));
    }
    EXPECT_EQ(wxJoin(groups, ','), "Emission,AlphaFactor");
    EXPECT_EQ(At(m->GetPCParamGroup("Emission"), 0.0), (std::vector<double>{1, 1, 1}));
    EXPECT_EQ(At(m->GetPCParamGroup("AlphaFactor"), 0.0), (std::vector<double>{1}));
}

TEST_F(StreamlineTest, MaterialReaderTakesItsBlockAndRefusesMalformedText)
{
    Streamline_cls* s = NewLines("Lines");
    MaterialStreamline_cls* m = s->GetPCMaterial(0);
    wxString block;
    m->Serialize(block);
    // The material's own "BlendType=" line comes last and sets both items.
    block.Replace("\nMappingType=0\n", "\nMappingType=1\n");
    block.Replace("ColorCurveDepend=0\nBlendType=0\n", "ColorCurveDepend=0\nBlendType=1\n");
    std::wistringstream in(block.AfterFirst('\n').ToStdWstring());
    EXPECT_TRUE(m->ReadStrLine(in, "ReadMaterial", "Begin"));
    EXPECT_EQ(m->mCBlendTypeOwn.GetBodyINT(), 1);
    EXPECT_EQ(m->MaterialOption_cls::mCBlendType.GetBodyINT(), 1);
    EXPECT_EQ(m->mCMappingType.GetBodyINT(), 1);
    EXPECT_TRUE(m->IsAdditive());

    // Another first item: declined, nothing read from the stream.
    std::wistringstream other(L"MappingType=0\n");
    EXPECT_FALSE(m->ReadStrLine(other, "ReadAttribute", "Begin"));
    EXPECT_EQ(other.tellg(), 0);

    // A wrong header and a block cut short are reported in the log, and the program goes on.
    struct Case {
        const char* rest;
        const char* text;
        const char* log;
    } cases[] = {
        {"Bogus", "MappingType=0\n", "Unexpected header"},
        {"Begin", "ConfItemList::Begin::SceneObj::Lines::Material.0\nMappingType=0\nConfItemList::End\n", "cut off"},
        {"Begin", "ReadParamGroup::Emission\nReadMaterial::End\n", "no end line"},
    };
    for (const Case& c : cases) {
        hvtest::LogCapture log;
        std::wistringstream bad(wxString(c.text).ToStdWstring());
        m->ReadStrLine(bad, "ReadMaterial", c.rest);
        EXPECT_TRUE(log.All().Contains(c.log)) << c.text << " | " << log.All();
    }
}

TEST_F(StreamlineTest, MirrorItemsColourAndKeys)
{
    Streamline_cls* s = NewLines("Lines");
    MaterialStreamline_cls* m = s->GetPCMaterial(0);
    ParamGroup_cls* emission = m->GetPCParamGroup("Emission");
    emission->mVCParameter[1].SetValueAtCommand(0.0, 0.5, "SceneObjCtrl::Obj::Lines::Material.0::Emission::G", -1, 1.0);
    emission->mVCParameter[2].SetValueAtCommand(0.0, 0.0, "SceneObjCtrl::Obj::Lines::Material.0::Emission::B", -1, 1.0);
    m->GetPCParamGroup("AlphaFactor")->mVCParameter[0].SetValueAtCommand(
        0.0, 0.25, "SceneObjCtrl::Obj::Lines::Material.0::AlphaFactor::A", -1, 1.0);
    s->SetMaterialInfo();
    EXPECT_EQ(m->mCEmit.GetBodyFLOATARRAY(), (std::vector<float>{1.0f, 0.5f, 0.0f}));
    EXPECT_FLOAT_EQ((float)m->mCAlphaFactor.GetBodyDOUBLE(), 0.25f);

    float rgba[4];
    m->GetColor(0.0, false, rgba);
    EXPECT_EQ(std::vector<float>(rgba, rgba + 4), (std::vector<float>{1.0f, 0.5f, 0.0f, 1.0f}));
    m->GetColor(0.0, true, rgba);
    EXPECT_FLOAT_EQ(rgba[3], 0.25f);

    // Unchanged items key nothing; a changed component keys that member alone, undoably.
    const int steps = Undo()->mCurrent;
    s->SyncMaterialStreamline();
    EXPECT_EQ(Undo()->mCurrent, steps);
    m->mCEmit.SetBodyFromData("1 0.5 0.75");
    s->mpCStreamlineProp->mCLineWidth.SetBodyFromData(4.0);
    s->SyncMaterialStreamline();
    EXPECT_EQ(Undo()->mCurrent, steps + 2);
    EXPECT_EQ(At(emission, 0.0), (std::vector<double>{1, 0.5, 0.75}));
    EXPECT_EQ(At(s->mpCStreamlineProp->GetPCParamGroup("Width"), 0.0), (std::vector<double>{4}));
}

TEST_F(StreamlineTest, MaterialsAreAddedAndDeletedAsUndoableSteps)
{
    Streamline_cls* s = NewLines("L");
    Read(s->GetStrTag() + "::New::Modifier::Trimming_cls::Trimming\n");
    s->AddMaterialCommand();
    Undo()->Clear();
    s->AddMaterialCommand();
    EXPECT_EQ(Attributes(s), "Material.0,Material.1,Material.2,ColorCurve.0,StreamlineProp,Trimming");
    ASSERT_EQ(Pairs().size(), 1u);
    EXPECT_EQ(Pairs()[0], "SceneObjCtrl::Obj::L::Delete::MaterialStreamline_cls::Material.2 | "
                          "SceneObjCtrl::Obj::L::New::MaterialStreamline_cls::Material.2");
    Undo()->Undo();
    EXPECT_EQ(Attributes(s), "Material.0,Material.1,ColorCurve.0,StreamlineProp,Trimming");
    Undo()->Redo();

    // A deleted material comes back on undo with its settings and its keys.
    MaterialStreamline_cls* m = s->GetPCMaterial(2);
    m->mCCustomName.SetBodyFromData("Glow");
    // Both "BlendType=" items, as a block read back leaves them.
    m->mCBlendTypeOwn.SetBodyFromData(1);
    m->MaterialOption_cls::mCBlendType.SetBodyFromData(1);
    m->GetPCParamGroup("Emission")->mVCParameter[1].SetValueAtCommand(0.5, 0.25, "SceneObjCtrl::Obj::L::Material.2::Emission::G",
                                                                      -1, 1.0);
    const wxString before = SceneText();
    Undo()->Clear();
    s->ProcDeleteMaterial(2);
    EXPECT_EQ(Attributes(s), "Material.0,Material.1,ColorCurve.0,StreamlineProp,Trimming");
    ASSERT_EQ(Undo()->mVstrDo.size(), 4u);
    EXPECT_EQ(Undo()->mVstrDo.front().Trim(), "OpenBlock::MaterialDelete");
    EXPECT_TRUE(Undo()->mVstrUndo[1].StartsWith("SceneObjCtrl::Obj::L::ReadMaterial::Begin\n"));
    EXPECT_EQ(Undo()->mVstrDo.back().Trim(), "CloseBlock::MaterialDelete");
    Undo()->Undo();
    EXPECT_EQ(Attributes(s), "Material.0,Material.1,Material.2,ColorCurve.0,StreamlineProp,Trimming");
    EXPECT_EQ(s->GetPCMaterial(2)->mCCustomName.GetBodySTR(), "Glow");
    EXPECT_EQ(SceneText(), before);
    Undo()->Redo();
    EXPECT_EQ(s->GetNumMaterial(), 2);

    // After deleting the first of two materials the next one added takes the free name, placed
    // before the colour curve.
    s->ProcDeleteMaterial(0);
    EXPECT_EQ(Attributes(s), "Material.1,ColorCurve.0,StreamlineProp,Trimming");
    s->AddMaterialCommand();
    EXPECT_EQ(Attributes(s), "Material.1,Material.0,ColorCurve.0,StreamlineProp,Trimming");
    // A name that exists adds nothing.
    EXPECT_FALSE(s->ProcNewMaterial("Material.1"));
    EXPECT_EQ(s->GetNumMaterial(), 2);
}

TEST_F(StreamlineTest, FileCheckSetsModeAndRemembersValidPaths)
{
    ConfItemSTR_cls last;
    mpMain->mCConfList.Add(&last, "LastFileSTREAM=", "NONE", "");
    Streamline_cls* s = NewLines("L");
    // A path that names nothing leaves the remembered path alone.
    s->mCPath.SetBodyFromData(wxString(mDir.File("missing.txt")));
    s->CheckFileSequence();
    EXPECT_FALSE(s->IsDataValid());
    EXPECT_EQ(last.GetBodySTR(), "NONE");

    // One file keeps single-file mode; three numbered files switch to numbered mode.
    s->mCPath.SetBodyFromData(wxString(mDir.Write("single.txt", kTwoLines)));
    s->CheckFileSequence();
    EXPECT_TRUE(s->IsDataValid());
    EXPECT_FALSE(s->mpCSequence->mbSequence);
    EXPECT_EQ(last.GetBodySTR(), s->mCPath.GetBodySTR());
    s->mCPath.SetBodyFromData(wxString(simtest::WriteNumbered(mDir, "s", ".txt", 3, kTwoLines)));
    s->CheckFileSequence();
    EXPECT_TRUE(s->mpCSequence->mbSequence);
    EXPECT_EQ(s->mpCSequence->GetCount(), 3);
    EXPECT_EQ(s->mStrPathChecked, s->mCPath.GetBodySTR());
    s->Reload();
    EXPECT_EQ(s->mStrPathChecked, "");
    EXPECT_EQ(s->mpCCurrent->mFrameLast, -1);
}

TEST_F(StreamlineTest, PrepareDrawBuildsTheFrameOnceAndFallsBackToTheHelix)
{
    Streamline_cls* s = NewLines("L");
    // No file: the snapshot's default helix of 130 vertices.
    s->PrepareDraw(0, 0);
    EXPECT_EQ(s->mpCCurrent->mNumVertex, 130);
    const int built = s->mpCCurrent->mChangeCounter;
    s->PrepareDraw(0, 0);
    s->PrepareDraw(1, 0);
    EXPECT_EQ(s->mpCCurrent->mChangeCounter, built);

    // Numbered files: each frame's file, two lines with their end vertices.
    s->mCPath.SetBodyFromData(wxString(simtest::WriteNumbered(mDir, "s", ".txt", 3, kTwoLines)));
    s->PrepareDraw(0, 0);
    EXPECT_EQ(s->mpCCurrent->mNumVertex, 8);
    EXPECT_EQ(s->mpCCurrent->mFrameLast, 0);
    simtest::SetClock(100, 2);
    s->PrepareDraw(0, 0);
    EXPECT_EQ(s->mpCCurrent->mFrameLast, 2);
    // Frames past the files in numbered mode load nothing; the last build stays.
    simtest::SetClock(100, 7);
    const int last = s->mpCCurrent->mChangeCounter;
    s->PrepareDraw(0, 0);
    EXPECT_EQ(s->mpCCurrent->mChangeCounter, last);
}

TEST_F(StreamlineTest, IdleReadAheadFillsTheNextFramesInTheBackground)
{
    Streamline_cls* s = NewLines("L");
    simtest::SetPrefInt("PrefetchLength=", 3);
    s->mCPath.SetBodyFromData(wxString(simtest::WriteNumbered(mDir, "s", ".txt", 5, kTwoLines)));
    s->CheckFileSequence();
    // The scene's walk reaches the object; each call starts at most one read.
    for (int k = 0; k < 3; k++) {
        s->SceneObj_cls::PrefetchData(nullptr);
        ASSERT_TRUE(hvtest::WaitUntil([&] {
            StreamlineSnap_cls* snap = s->mpCSequence->GetPCSnap(k);
            return snap && snap->mbReadDone.load();
        })) << k;
    }
    EXPECT_EQ(s->mpCSequence->GetPCSnap(2)->mNumVertex, 8);
    EXPECT_FALSE(s->mpCSequence->GetPCSnap(3) && s->mpCSequence->GetPCSnap(3)->mbReadDone.load());
}

// Ten files whose vertices take 16 MiB each (160 MiB in all) played under a budget of 64 MiB
// through the main window's idle step: the data held never pass the budget, each frame is read
// when it comes, the process's peak resident memory stays within the budget and a fifth of it
// above what it held before, and a frame released on the way is read again when it is shown.
TEST_F(StreamlineTest, PlayingFilesAboveTheBudgetKeepsToItAndReadsReleasedFramesAgain)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own memory hides the program's";
#endif
    const long long limit = 64LL << 20;
    simtest::SetPrefInt("MemoryLimitMB=", limit >> 20);
    simtest::SetPrefInt("PrefetchLength=", 10);
    const int frames = 10;
    const int lines = (16 << 20) / 24 - 2;  // 24 bytes a vertex, with the two end vertices
    std::string rest;
    for (int i = 1; i < lines; i++) rest += "0 0 0 0 0\n";
    std::string first;
    for (int f = 0; f < frames; f++) {
        // The first vertex tells the frame its data came from.
        const std::string path = mDir.Write(wxString::Format("big_%04d.txt", f).ToStdString(),
                                            std::to_string(f + 1) + " 0 0 0 0\n" + rest);
        if (f == 0) first = path;
    }
    rest = std::string();
    Streamline_cls* s = NewLines("Big");
    s->mCPath.SetBodyFromData(wxString::FromUTF8(first.c_str()));
    s->CheckFileSequence();
    StreamlineSequence_cls* seq = s->mpCSequence;
    ASSERT_EQ(seq->GetCount(), frames);
    ASSERT_NO_FATAL_FAILURE(budgetplay::PlayThroughTheIdleStep(
        Scene(), frames, limit, [seq] { return seq->mReadingLock.load() == 0; },
        [seq, lines](int f) {
            StreamlineSnap_cls* snap = seq->GetPCSnap(f);
            return snap && snap->mbReadDone.load() && snap->mpXYZ && snap->mNumVertex == lines + 2;
        },
        [seq](int f) { EXPECT_FLOAT_EQ(seq->GetPCSnap(f)->mpXYZ[1][0], (float)(f + 1)); }));
    EXPECT_GE(s->GetUsedMemoryMB(), 32u);  // the scene counts what the object holds

    // Frame 0 went to make room; shown again, it is read again, and its own data are drawn.
    StreamlineSnap_cls* gone = seq->GetPCSnap(0);
    ASSERT_FALSE(gone && gone->mpXYZ && gone->mbReadDone.load());
    simtest::SetClock(100, 0);
    s->PrepareDraw(0, 0);
    ASSERT_TRUE(hvtest::WaitUntil([seq] { return seq->mReadingLock.load() == 0; }));
    ASSERT_NE(seq->GetPCSnap(0), nullptr);
    EXPECT_TRUE(seq->GetPCSnap(0)->mbReadDone.load());
    ASSERT_EQ(s->mpCCurrent->mNumVertex, lines + 2);
    EXPECT_FLOAT_EQ(s->mpCCurrent->mpXYZ[1][0], 1.0f);
    // The prepared vertices (28 bytes each with their alpha) count beside the snapshots.
    seq->GetTotalUsedMemoryMB();
    EXPECT_EQ(s->mpCCurrent->GetUsedMemoryByte(), 28LL * (lines + 2));
    EXPECT_EQ(s->GetUsedMemoryByte(), seq->mUsedMemoryByte + 28LL * (lines + 2));

    // Over the budget, each idle step releases one frame outside the frames shown and next
    // until the data fit again: 56 MiB hold those two and the prepared copy.
    simtest::SetPrefInt("MemoryLimitMB=", 56);
    simtest::SetPrefInt("PrefetchLength=", 1);
    for (int step = 0; step < frames; step++) {
        int heldMB = 0;
        if (!Scene()->KeepMemoryBudget(false, heldMB)) break;
    }
    long long held = 0;
    Scene()->GetTotalUsedMemoryByte(held);
    EXPECT_LE(held, 56LL << 20);
    ASSERT_NE(seq->GetPCSnap(0), nullptr);  // the frame shown stays
    EXPECT_TRUE(seq->GetPCSnap(0)->mpXYZ);
}

TEST_F(StreamlineTest, TrimmingTakesTheLastValidModifier)
{
    Streamline_cls* s = NewLines("L");
    StreamlineTrim_cls open;
    s->ProcTrimming(open, 0.0);
    EXPECT_EQ(std::vector<double>(open.mMin, open.mMin + 3), (std::vector<double>{-9999, -9999, -9999}));
    EXPECT_EQ(std::vector<double>(open.mMax, open.mMax + 3), (std::vector<double>{9999, 9999, 9999}));
    EXPECT_EQ(open.mMatrix[0], 1.0);
    EXPECT_EQ(open.mMatrix[1], 0.0);
    EXPECT_EQ(open.mMatrix[15], 1.0);
    EXPECT_EQ(open.mSmoothWidth, 0.0f);
    EXPECT_EQ(open.mThinning, 0.0f);
    EXPECT_EQ(open.mMode, 0);

    Trimming_cls* a = AddTrim(s, "TrimA");
    Trimming_cls* b = AddTrim(s, "TrimB");
    ASSERT_TRUE(a && b);
    auto setup = [](Trimming_cls* t, double lo, bool smooth, int type) {
        t->mCValidity.SetBodyFromData(1);
        t->mCSmooth.SetBodyFromData(smooth ? 1 : 0);
        t->mCTrimType.SetBodyFromData(type);
        t->GetPCParamGroup("X Min/Max")->SetInitValue(lo, 1.0, 0.0, 0.0);
        t->GetPCParamGroup("Thinning")->SetInitValue(0.3, 0.6, 0.0, 0.0);
    };
    setup(a, -0.5, true, 1);
    setup(b, -0.25, false, 2);
    struct Case {
        bool secondOn;
        double xMin;
        float width;
        int mode;
    } cases[] = {{true, -0.25, 0.0f, 2}, {false, -0.5, 0.3f, 1}};
    for (const Case& c : cases) {
        b->mCValidity.SetBodyFromData(c.secondOn ? 1 : 0);
        StreamlineTrim_cls trim;
        s->ProcTrimming(trim, 0.0);
        EXPECT_DOUBLE_EQ(trim.mMin[0], c.xMin) << c.secondOn;
        EXPECT_FLOAT_EQ(trim.mSmoothWidth, c.width) << c.secondOn;
        EXPECT_FLOAT_EQ(trim.mThinning, 0.6f) << c.secondOn;
        EXPECT_EQ(trim.mMode, c.mode) << c.secondOn;
    }
}

// The data processes on the default helix (13 streamlines of 10 vertices, index i / 10, value
// i / 10): in list order per class, filtering before alpha before transform; a keyed transform
// moves the vertices while the data frame stays.
TEST_F(StreamlineTest, DataProcessesActOnThePreparedFrame)
{
    Streamline_cls* s = NewLines("L");
    auto add = [&](const char* cls, const wxString& name) {
        Read(s->GetStrTag() + "::New::DataProc::" + cls + "::" + name + "\n");
        return s->GetPCDataProc(name, 0);
    };
    auto* show = dynamic_cast<StreamFiltering_cls*>(add("StreamFiltering_cls", "Show"));
    auto* hide = dynamic_cast<StreamFiltering_cls*>(add("StreamFiltering_cls", "Hide"));
    auto* force = dynamic_cast<StreamFiltering_cls*>(add("StreamFiltering_cls", "Force"));
    auto* crit = dynamic_cast<StreamSetAlpha_cls*>(add("StreamSetAlpha_cls", "Crit"));
    ASSERT_TRUE(show && hide && force && crit);
    show->mCFilteringString.SetBodyFromData("0-9");
    hide->mCFilteringType.SetBodyFromData(1);
    hide->mCFilteringString.SetBodyFromData("5");
    force->mCFilteringType.SetBodyFromData(2);
    force->mCFilteringString.SetBodyFromData("5");
    crit->mCCrit.SetBodyFromData(8.95);  // values above it: vertices 90 to 129
    // Visible streamlines: which of the 13 have any vertex with alpha 1.
    auto visible = [&]() {
        s->PrepareDraw(0, 0);
        StreamlineForRender_cls* r = s->mpCCurrent;
        std::vector<int> out;
        for (int line = 0; line < 13; line++)
            for (int i = 0; i < r->mNumVertex; i++)
                if (r->mpIndex[i] == line && r->mpAlpha[i] == 1.0f) {
                    out.push_back(line);
                    break;
                }
        return out;
    };
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    force->mCValidity.SetBodyFromData(0);
    EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8}));
    crit->mCSetAlphaType.SetBodyFromData(1);  // now the values below 8.95 go
    EXPECT_EQ(visible(), (std::vector<int>{9}));
    // A list reaching far past the data allocates no more than the data's streamlines need.
    show->mCFilteringString.SetBodyFromData("0-1-2000000000");
    crit->mCValidity.SetBodyFromData(0);
    hide->mCValidity.SetBodyFromData(0);
    EXPECT_EQ(visible().size(), 13u);

    // Two transforms compose in list order: offset (1, 0, 0) then scale 2; vertex 0 is (0, 1, 0).
    auto* move = dynamic_cast<StreamTransform_cls*>(add("StreamTransform_cls", "Move"));
    auto* grow = dynamic_cast<StreamTransform_cls*>(add("StreamTransform_cls", "Grow"));
    ASSERT_TRUE(move && grow);
    move->GetPCParamGroup("Offset")->SetInitValue(1, 0, 0, 0);
    grow->GetPCParamGroup("Scale")->SetInitValue(2, 2, 2, 0);
    s->PrepareDraw(0, 0);
    EXPECT_FLOAT_EQ(s->mpCCurrent->mpXYZ[0][0], 2.0f);
    EXPECT_FLOAT_EQ(s->mpCCurrent->mpXYZ[0][1], 2.0f);
    grow->mCValidity.SetBodyFromData(0);

    // Offset keyed from x 0 at frame 0 to x 10 at frame 100: the same helix frame, moved.
    ParamGroup_cls* offset = move->GetPCParamGroup("Offset");
    hvtest::SetKeys(offset->mVCParameter[0], {{0, 0, 1, 1}, {1, 10, 1, 1}});
    s->PrepareDraw(0, 0);
    const float before = s->mpCCurrent->mpXYZ[0][0];
    simtest::SetClock(100, 50);
    s->PrepareDraw(0, 0);
    EXPECT_NEAR(s->mpCCurrent->mpXYZ[0][0] - before, 5.0f, 0.5f);
}

}  // namespace
