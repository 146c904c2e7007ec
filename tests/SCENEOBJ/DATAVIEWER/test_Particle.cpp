// The particle viewer object: what a new one holds, frames of a time, its files, read-ahead and
// memory, the per-draw status, its materials, links, textures and colour curves as commands,
// its project text, export, and the background preparation of the next sample.
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "MODIFIER/clsSequenceRemap.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SCENEOBJ/DATAVIEWER/BudgetPlay.h"
#include "SCENEOBJ/SceneFixture.h"
#include "SIMDATA/ParticleTestFiles.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsParticleForRender.h"
#include "SIMDATA/clsParticleFormat.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsParticleSnap.h"
#include "TIME/clsTimeCtrl.h"
#include "support/TestUtil.h"

namespace {

class ParticleTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        simtest::SetPrefInt("ParticleMax=", 1000000);
        simtest::SetPrefInt("PrefetchLength=", 10);
        simtest::SetClock(100, 0);
    }
    Particle_cls* NewParticle(const wxString& name)
    {
        return static_cast<Particle_cls*>(Add("Particle_cls", name));
    }
    // Numbered files p_0000.bin ... of n particles each, as the object's path.
    void UseFiles(Particle_cls* p, int count, int n)
    {
        const std::string first = simtest::WriteNumbered(mDir, "p", ".bin", count, hvtest::DefaultBinary(n, n));
        p->mCPath.SetBodyFromData(wxString::FromUTF8(first.c_str()));
        p->CheckFileSequence();
    }
    // Numbered sparse files big_0000.bin ... of 40 MiB each (records of zeros) as the path.
    void UseBigFiles(Particle_cls* p, int count)
    {
        std::string header;
        hvtest::Put<int>(header, -1);
        hvtest::Put<float>(header, 0.0f);
        const std::string first = simtest::WriteNumbered(mDir, "big", ".bin", count, header);
        for (int f = 0; f < count; f++) {
            const std::string path = mDir.File(wxString::Format("big_%04d.bin", f).ToStdString());
            ASSERT_EQ(::truncate(path.c_str(), 40LL << 20), 0) << path;
        }
        p->mCPath.SetBodyFromData(wxString::FromUTF8(first.c_str()));
        p->CheckFileSequence();
        ASSERT_EQ(p->mpCParticleSequence->GetCount(), count);
    }
    // Reads frame f of the object on this thread, as the drawing does.
    ParticleSnap_cls* ReadFrame(Particle_cls* p, int f)
    {
        ParticleSnap_cls* snap = p->mpCParticleSequence->GenerateIfNot(f);
        p->PrepareFilename(snap, f);
        auto* clone = new ParticleFormatClone_cls();
        clone->CloneFromFormat(*p->mpCFormat, false);
        if (!(snap->ReadHeader(clone) && snap->ReadData(clone, false))) delete clone;
        return snap;
    }
    static wxString Attributes(SceneObj_cls* o)
    {
        return wxJoin(o->GetAstrAttribList(), ',');
    }
    static std::vector<double> At(ParamGroup_cls* g, double x)
    {
        return g->GetVInterpolatedValue(x, false, nullptr, false);
    }
    SequenceRemap_cls* AddRemap(Particle_cls* p, bool repeat, double value)
    {
        Read(p->GetStrTag() + "::New::Modifier::SequenceRemap_cls::SequenceRemap\n");
        auto* remap = dynamic_cast<SequenceRemap_cls*>(p->GetPCAttribute("SequenceRemap", 0));
        remap->mCRepeat.SetBodyFromData(repeat ? 1 : 0);
        remap->mCClamp.SetBodyFromData(0);
        remap->GetPCRemapGroup()->SetInitValue(value, 0, 0, 0);
        return remap;
    }
    hvtest::TempDir mDir;
};

}  // namespace

TEST_F(ParticleTest, NewObjectHoldsItsSettingsMaterialAndCurve)
{
    // The ribbon's tool and the add-object menu create through this command.
    Scene()->AppendSceneObjCommand("Particle", "");
    auto* p = dynamic_cast<Particle_cls*>(Obj("Particle"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->mDrawOrder, 1);
    EXPECT_EQ(Attributes(p), "Material.0,ColorCurve.0");
    wxString list;
    p->ConfListContainer_cls::Serialize(list);
    EXPECT_EQ(list,
              "ConfItemList::Begin::SceneObj::Particle\nPath=None\nDataSequence=1\nSeqOffset=0\nVisible=1\nShy=0\n"
              "UseImageInterp=1\nUseQuaternion=0\nLink=None\nDissolve=0\nTwoPass=0\nSortType=0\n"
              "SortFrequency=0.999\nSortObject=None\nClassifyType=0\nClassify=return 0\nPathExporter=None\n"
              "ExportType=0\nExportDir=1\nDepthMask=1\nInterpType=1\nInterpolateBy=0\nUseTimelagInterp=0\n"
              "VanishSizeType=2\nExtrapolateType=0\nTexturePath0=None\nTexturePath1=None\nTexturePath2=None\n"
              "DependDistance=0\nPointSizeFactor=10\nDistanceBase=10\nSphereDepth=2\nAlphaCrit=0.01\n"
              "TextureNum=1\nInfoIndex=0\nInfoID=0\nCastShadow=1\nTwistRandom=0\nStatic=0\nConfItemList::End\n");
    EXPECT_EQ(p->mpCFormat->mCConfList.mstrTag, "SceneObj::Particle::Format");
    Read("SceneObjCtrl::Rename::Particle::To::Dust\n");
    EXPECT_EQ(p->mpCFormat->mCConfList.mstrTag, "SceneObj::Dust::Format");

    ColorCurve_cls* curve = p->GetPCColorCurve(0);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(At(curve, 0.0), (std::vector<double>{0, 1, 0, 0}));
    EXPECT_EQ(At(curve, 1.0), (std::vector<double>{1, 0, 0, 1}));

    MaterialParticle_cls* m = p->GetPCMaterial(0);
    ASSERT_NE(m, nullptr);
    wxString block;
    m->Serialize(block);
    const wxArrayString lines = wxStringTokenize(block, "\n");
    wxArrayString groups;
    for (const wxString& line : lines)
        if (line.StartsWith("ReadParamGroup::") && line != "ReadParamGroup::End")
            groups.Add(line.AfterFirst(':').AfterFirst(':').BeforeFirst(':'));
    EXPECT_EQ(wxJoin(groups, ','), "Emission,Ambient,Diffuse,Specular,SizeFactor,AlphaFactor,Alpha Modifier");
    EXPECT_TRUE(block.Contains("\nCustomName=MaterialName\n")) << block;
    for (const char* line : {"BaseType=0", "ShaderTypePoint=0", "ShaderTypeSphere=1", "ColorCurveType=0",
                             "ColorCurveDepend=3", "CustomDependScript=return x - nt", "LODCritRadius=0.1"})
        EXPECT_TRUE(block.Contains(wxString("\n") + line + "\n")) << line;
    // The panel's copies of the groups are never written.
    for (const char* key : {"Emit=", "Ambient=", "Diffuse=", "Specular=", "SizeFactorPoint=", "AlphaModMax="})
        EXPECT_FALSE(block.Contains(wxString("\n") + key)) << key;
    EXPECT_EQ(At(m->GetPCParamGroup("Emission"), 0.0), (std::vector<double>{0.5, 0.5, 0.5}));
    EXPECT_EQ(At(m->GetPCParamGroup("SizeFactor"), 0.0), (std::vector<double>{1.0, 0.01}));
}

TEST_F(ParticleTest, FramesOfATime)
{
    Particle_cls* p = NewParticle("Dust");
    UseFiles(p, 10, 4);
    ASSERT_EQ(p->mpCParticleSequence->GetCount(), 10);
    struct Case {
        double nt;
        bool repeat;  // a valid remap with "Repeat="; value is its frame
        bool remap;
        double value;
        int prev, cur, next, nextNext;
        bool zeroFactor;
    } cases[] = {
        {0.03, false, false, 0, 2, 3, 4, 5, true},           // on a frame: factor 0
        {0.03 + 5e-11, false, false, 0, 2, 3, 4, 5, true},   // 5e-9 of a frame counts as 0
        {0.035, false, false, 0, 2, 3, 4, 5, false},
        {0.09, false, false, 0, 8, 9, 9, 9, true},           // clamped at the end
        {0.0, false, true, 0, 0, 0, 1, 2, true},             // remap without repeat: clamped
        {0.0, true, true, 0, 9, 0, 1, 2, true},              // with repeat: -1 is the last
        {0.0, true, true, 9, 8, 9, 0, 1, true},              // and count is the first
        {0.0, true, true, 9.5, 8, 9, 0, 1, false},
    };
    for (const Case& c : cases) {
        if (c.remap) {
            if (!p->GetPCAttribute("SequenceRemap", 0)) AddRemap(p, c.repeat, c.value);
            auto* remap = dynamic_cast<SequenceRemap_cls*>(p->GetPCAttribute("SequenceRemap", 0));
            remap->mCRepeat.SetBodyFromData(c.repeat ? 1 : 0);
            remap->GetPCRemapGroup()->SetInitValue(c.value, 0, 0, 0);
        }
        int prev, cur, next, nextNext, sub;
        const double factor = p->GetFrameInfo(prev, cur, next, nextNext, sub, c.nt);
        EXPECT_EQ((std::vector<int>{prev, cur, next, nextNext}), (std::vector<int>{c.prev, c.cur, c.next, c.nextNext}))
            << c.nt << " remap " << c.remap << " " << c.value;
        EXPECT_EQ(factor == 0.0, c.zeroFactor) << c.nt << " " << factor;
    }
    // A remap switched off changes neither frames nor factor.
    p->GetPCAttribute("SequenceRemap", 0)->GetPCItem("Validity=")->SetBodyFromData(0);
    int prev, cur, next, nextNext, sub;
    EXPECT_NEAR(p->GetFrameInfo(prev, cur, next, nextNext, sub, 0.035), 0.5, 1e-6);
    EXPECT_EQ(cur, 3);

    // A single file: every time shows it.
    p->mCDataSequence.SetBodyFromData(0);
    p->CheckFileSequence();
    EXPECT_EQ(p->mpCParticleSequence->GetCount(), 1);
    p->GetFrameInfo(prev, cur, next, nextNext, sub, 0.5);
    EXPECT_EQ((std::vector<int>{prev, cur, next, nextNext}), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(ParticleTest, FileSequenceReloadReadAheadAndMemory)
{
    ConfItemSTR_cls last;
    mpMain->mCConfList.Add(&last, "LastFilePARTICLE=", "None", "");
    Particle_cls* p = NewParticle("Dust");
    p->mCPath.SetBodyFromData(wxString::FromUTF8(mDir.File("missing_0000.bin").c_str()));
    p->CheckFileSequence();
    EXPECT_FALSE(p->mpCParticleSequence->IsDataValid());
    EXPECT_EQ(last.GetBodySTR(), "None");  // no valid data: left as it was

    // Three files of 70000 particles: more than a megabyte each once read.
    UseFiles(p, 3, 70000);
    EXPECT_EQ(last.GetBodySTR(), p->mCPath.GetBodySTR());
    EXPECT_EQ(p->mStrPathChecked, p->mCPath.GetBodySTR());
    EXPECT_TRUE(p->mpCParticleSequence->mbSequence);
    EXPECT_TRUE(p->GetStrPathCandid().Contains("p_"));

    for (int call = 0; call < 20; call++) {
        Scene()->Prefetch();
        for (int f = 0; f < 3; f++)
            if (ParticleSnap_cls* s = p->mpCParticleSequence->GetPCSnap(f)) s->WaitReadingThread(1);
        EXPECT_TRUE(hvtest::WaitUntil([p] { return p->mpCParticleSequence->mReadingLock.load() == 0; }));
    }
    for (int f = 0; f < 3; f++) {
        ASSERT_NE(p->mpCParticleSequence->GetPCSnap(f), nullptr) << f;
        EXPECT_TRUE(p->mpCParticleSequence->GetPCSnap(f)->mbReadDone.load()) << f;
    }
    int total = 0;
    Scene()->GetTotalUsedMemoryMB(total);
    EXPECT_GE(total, 3);
    EXPECT_EQ((unsigned long long)total, p->GetUsedMemoryMB());

    // One snapshot per release; the render data of the drawn frame does not count.
    const bool values[3] = {false, false, false};
    ASSERT_TRUE(p->mpCCurrent->Allocate(200000, false, false, false, false, false, values));
    simtest::SetClock(100, 50);
    Scene()->ReleaseMemory();
    EXPECT_LT(p->GetUsedMemoryMB(), (unsigned long long)total);
    for (int i = 0; i < 2; i++) Scene()->ReleaseMemory();
    EXPECT_EQ(p->GetUsedMemoryMB(), 0u);

    // Reload forgets the sequence: the next draw counts the files again.
    const int counter = p->mpCCurrent->mChangeCounter.load();
    p->Reload();
    EXPECT_EQ(p->mStrPathChecked, "");
    EXPECT_EQ(p->mpCParticleSequence->GetNumSlot(), 0);
    EXPECT_EQ(p->mpCCurrent->mChangeCounter.load(), counter + 1);
    EXPECT_EQ(p->SearchID(), -1);
}

TEST_F(ParticleTest, PrepareDrawReadsTheSampleAndItsNeighbours)
{
    Particle_cls* p = NewParticle("Dust");
    UseFiles(p, 10, 4);
    simtest::SetClock(100, 3);  // exactly on frame 3: the factor 0 counts as 1e-7
    p->mCInterpType.SetBodyFromData(3);  // a Bezier kind: the frame after next as well
    ParticleSequence_cls& seq = *p->mpCParticleSequence;
    const int counter = p->mpCCurrent->mChangeCounter.load();
    p->mProcessedMark = 0;
    p->PrepareDraw(0, 0, true);
    for (int f : {2, 3, 4, 5}) {
        ASSERT_NE(seq.GetPCSnap(f), nullptr) << f;
        EXPECT_TRUE(seq.GetPCSnap(f)->mbReadDone.load()) << f;
    }
    EXPECT_EQ(p->mpCCurrent->mNumParticle, 4);
    EXPECT_GT(p->mpCCurrent->mChangeCounter.load(), counter);
    EXPECT_EQ(p->mpCCurrent->mFrameLast, 3);

    // Later samples and instances of the frame use what the first prepared.
    simtest::SetClock(100, 6);
    const int prepared = p->mpCCurrent->mChangeCounter.load();
    p->PrepareDraw(1, 0, true);
    p->mProcessedMark = 1;
    p->PrepareDraw(0, 0, true);
    EXPECT_EQ(p->mpCCurrent->mChangeCounter.load(), prepared);
    EXPECT_EQ(p->mpCCurrent->mFrameLast, 3);

    // A new path is counted on the first sample of a frame only.
    const std::string other = simtest::WriteNumbered(mDir, "q", ".bin", 4, hvtest::DefaultBinary(7, 7));
    p->mCPath.SetBodyFromData(wxString::FromUTF8(other.c_str()));
    p->PrepareDraw(0, 0, true);
    EXPECT_EQ(seq.GetCount(), 10);
    p->mProcessedMark = 0;
    p->PrepareDraw(0, 0, true);
    EXPECT_EQ(seq.GetCount(), 4);
    EXPECT_EQ(p->mpCCurrent->mNumParticle, 7);
    EXPECT_EQ(p->mpCCurrent->mFrameLast, 3) << "frame 6 of 4 files is the last";
}

TEST_F(ParticleTest, PrepareDrawUsesTheLinkedMaterialsAndSurvivesMergeCycles)
{
    Particle_cls* p = NewParticle("P");
    Particle_cls* q = NewParticle("Q");
    Add("Primitive_cls", "Box");
    UseFiles(p, 1, 5);
    UseFiles(q, 1, 5);
    q->AddMaterialCommand();
    q->AddMaterialCommand();
    // T of a particle of type 0: the middle of its material's row among four per material.
    struct Case {
        const char* link;
        float t;
    } cases[] = {{"Q", 0.5f / 3 / 4}, {"Box", 0.5f / 4}, {"None", 0.5f / 4}};
    for (const Case& c : cases) {
        p->mCLink.SetBodyFromData(c.link);
        p->mProcessedMark = 0;
        p->PrepareDraw(0, 0, true);
        ASSERT_EQ(p->mpCCurrent->mNumParticle, 5) << c.link;
        EXPECT_FLOAT_EQ(p->mpCCurrent->GetColorCurveT(0), c.t) << c.link;
    }

    // Two objects that merge each other: each is prepared once, no endless recursion.
    auto merge = [this](Particle_cls* owner, const wxString& target) {
        Read(owner->GetStrTag() + "::New::DataProc::ParticleMerge_cls::M\n");
        Attribute_cls* dp = owner->GetPCDataProc("M", 0);
        ASSERT_NE(dp->GetPCItem("Target="), nullptr);
        dp->GetPCItem("Target=")->SetBodyFromData(target);
        dp->GetPCItem("Validity=")->SetBodyFromData(1);
    };
    merge(p, "Q");
    merge(q, "P");
    q->mpCCurrent->Clear();
    q->mpCCurrent->mStrProcCounterLast.clear();
    p->mProcessedMark = q->mProcessedMark = 0;
    p->PrepareDraw(0, 0, true);
    // Q, prepared first as P's target, takes P's last frame; P then takes Q's.
    EXPECT_EQ(q->mpCCurrent->mNumParticle, 10);
    EXPECT_EQ(p->mpCCurrent->mNumParticle, 15);
}

TEST_F(ParticleTest, PrepareSettingsCarryTheMaterialSourcesRowsTyped)
{
    Particle_cls* p = NewParticle("P");
    Particle_cls* q = NewParticle("Q");
    q->AddMaterialCommand();
    p->mCLink.SetBodyFromData("Q");
    MaterialParticle_cls* m = q->GetPCMaterial(1);
    ASSERT_NE(m, nullptr);
    // Each item a value of its own, so that two rows read from one item show.
    struct Field {
        ConfItem_cls* item;
        int value;
        long long (*read)(const ParticleMaterialRow_cls&);
    } fields[] = {
        {&m->mCColorCurveIndex, 2, [](const ParticleMaterialRow_cls& r) { return r.mColorCurveIndex; }},
        {&m->mCColorCurveType, 1, [](const ParticleMaterialRow_cls& r) { return (long long)r.mColorCurveType; }},
        {&m->mCColorCurveDepend, 4, [](const ParticleMaterialRow_cls& r) { return (long long)r.mColorCurveDepend; }},
        {&m->mCBaseType, 2, [](const ParticleMaterialRow_cls& r) { return (long long)r.mBaseType; }},
        {&m->mCBlendType, 3, [](const ParticleMaterialRow_cls& r) { return (long long)r.mBlendType; }},
        {&m->mCShaderTypePoint, 5, [](const ParticleMaterialRow_cls& r) { return (long long)r.mShaderTypePoint; }},
        {&m->mCShaderTypeBillboard, 6, [](const ParticleMaterialRow_cls& r) { return (long long)r.mShaderTypeBillboard; }},
        {&m->mCShaderTypeSphere, 7, [](const ParticleMaterialRow_cls& r) { return (long long)r.mShaderTypeSphere; }},
        {&m->mCTextureType, 8, [](const ParticleMaterialRow_cls& r) { return (long long)r.mTextureType; }},
        {&m->mCTextureIndex, 9, [](const ParticleMaterialRow_cls& r) { return (long long)r.mTextureIndex; }},
        {&m->mCSizeType, 10, [](const ParticleMaterialRow_cls& r) { return (long long)r.mSizeType; }},
        {&m->mCAlphaType, 11, [](const ParticleMaterialRow_cls& r) { return (long long)r.mAlphaType; }},
    };
    for (const Field& f : fields) f.item->SetBodyFromData(f.value);
    m->mCCustomDependScript.SetBodyFromData("return x");

    const ParticlePrepareSettings_cls s = p->GetPrepareSettings();
    ASSERT_EQ(s.mVCMaterial.size(), 2u);  // the linked object's two, not P's one
    for (const Field& f : fields) EXPECT_EQ(f.read(s.mVCMaterial[1]), f.value) << f.item->mstrKey;
    EXPECT_EQ(s.mVCMaterial[1].mStrCustomDependScript, "return x");
    EXPECT_EQ(s.mVCMaterial[0].mBaseType, 0);
    EXPECT_EQ(s.GetMaterialRow(2).mStrCustomDependScript, "return x - nt");  // past the rows: the defaults
}

// Sixteen files of 40 MiB (640 MiB in all) played under a budget of 64 MiB through the main
// window's idle step: the data held never pass the budget, each frame is read when it comes,
// and the process's peak resident memory stays within the budget and a fifth of it above what
// it held before.
TEST_F(ParticleTest, PlayingFilesTenTimesTheBudgetKeepsToIt)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own memory hides the program's";
#endif
    const long long limit = 64LL << 20;
    simtest::SetPrefInt("MemoryLimitMB=", limit >> 20);
    const int frames = 16;
    Particle_cls* p = NewParticle("Big");
    ASSERT_NO_FATAL_FAILURE(UseBigFiles(p, frames));
    ParticleSequence_cls* seq = p->mpCParticleSequence;
    ASSERT_NO_FATAL_FAILURE(budgetplay::PlayThroughTheIdleStep(
        Scene(), frames, limit, [seq] { return seq->mReadingLock.load() == 0; },
        [seq](int f) {
            ParticleSnap_cls* snap = seq->GetPCSnap(f);
            return snap && snap->mbReadDone.load() && snap->mnParticle > 0;
        }));
}

// The same files drawn frame by frame, as the view prepares each frame (see BudgetPlay.h).
TEST_F(ParticleTest, PlayingAndDrawingFilesTenTimesTheBudgetCountsTheRenderArrays)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own memory hides the program's";
#endif
    const int frames = 16;
    Particle_cls* p = NewParticle("Big");
    ASSERT_NO_FATAL_FAILURE(UseBigFiles(p, frames));
    budgetplay::Hooks h;
    h.reload = [p] {
        p->Reload();
        p->mpCCurrent->Clear();
    };
    h.sequence = [p] { return p->mpCParticleSequence; };
    h.snapBytes = [p](int slot) {
        auto* snap = static_cast<ParticleSnap_cls*>(p->mpCParticleSequence->GetSnapAt(slot));
        return snap ? snap->GetUsedMemoryByte() : 0LL;
    };
    h.renderBytes = [p] { return p->mpCCurrent->GetUsedMemoryByte() + p->mpCNext->GetUsedMemoryByte(); };
    h.drawRenderBytes = [p] { return p->mpCCurrent->GetUsedMemoryByte(); };
    h.prepareDraw = [p] {
        p->mProcessedMark = 0;
        p->PrepareDraw(0, 0, true);
    };
    h.settled = [p] { return p->mpCParticleSequence->mReadingLock.load() == 0; };
    h.prepared = [p] { return p->mpCCurrent->mNumParticle > 0; };
    ASSERT_NO_FATAL_FAILURE(budgetplay::PlayAndDrawWithinTheBudget(Scene(), frames, h));
}

TEST_F(ParticleTest, DrawStatusOfMergedAndExcludedObjects)
{
    Particle_cls* a = NewParticle("A");
    Particle_cls* b = NewParticle("B");
    Particle_cls* c = NewParticle("C");
    Particle_cls* d = NewParticle("D");
    Particle_cls* hidden = NewParticle("Hidden");
    Add("Primitive_cls", "Box");
    hidden->mCVisible.SetBodyFromData(0);
    // Data processes aimed at their targets (the merge and exclude settings are the modifiers'
    // own; the object reads only their validity and target).
    auto process = [this](Particle_cls* owner, const char* cls, const wxString& name, const wxString& target, bool valid) {
        Read(owner->GetStrTag() + "::New::DataProc::" + cls + "::" + name + "\n");
        Attribute_cls* dp = owner->GetPCDataProc(name, 0);
        static std::vector<std::unique_ptr<ConfItemSTR_cls>> added;
        ConfItem_cls* item = dp->GetPCItem("Target=");
        if (!item) {
            added.emplace_back(new ConfItemSTR_cls);
            dp->mCConfList.Add(added.back().get(), "Target=", target, "");
        } else {
            item->SetBodyFromData(target);
        }
        dp->GetPCItem("Validity=")->SetBodyFromData(valid ? 1 : 0);
    };
    process(a, "ParticleMerge_cls", "M1", "B", true);
    process(a, "ParticleExclude_cls", "X1", "C", true);
    process(a, "ParticleMerge_cls", "M2", "Box", true);     // not a particle object
    process(a, "ParticleMerge_cls", "M3", "D", false);      // switched off
    process(a, "ParticleMerge_cls", "M4", "Hidden", true);  // prepared by A only when visible

    for (int round = 0; round < 2; round++) {
        Scene()->InitializeStatusForDrawing();
        Scene()->CheckStatusForDrawing();
        EXPECT_EQ(a->mDrawOrder, 1);
        EXPECT_EQ(b->mDrawOrder, 2);
        EXPECT_TRUE(b->mbMerged);
        EXPECT_EQ(c->mDrawOrder, 2);
        EXPECT_FALSE(c->mbMerged);
        EXPECT_EQ(d->mDrawOrder, 1);
        EXPECT_FALSE(d->mbMerged);
        EXPECT_TRUE(hidden->mbMerged);
        EXPECT_FALSE(a->mbPrepareNextAllowed);
    }
    std::vector<SceneObj_cls*> deps;
    for (Particle_cls* q : a->GetVpCDependency()) deps.push_back(q);
    EXPECT_EQ(Names(deps), "B,C");
    EXPECT_TRUE(b->GetVpCDependency().empty());
    EXPECT_FALSE(a->DoesStoreValue());
    EXPECT_FALSE(a->DoesUseIDLongLong());
}

TEST_F(ParticleTest, MaterialLinksFollowOneParticleObject)
{
    Particle_cls* p = NewParticle("P");
    Particle_cls* q = NewParticle("Q");
    Add("Primitive_cls", "Box");
    q->AddMaterialCommand();
    q->AddMaterialCommand();
    ASSERT_EQ(q->GetNumMaterial(), 3);
    q->mCLink.SetBodyFromData("P");  // followed one level only
    struct {
        const char* link;
        int count;
        Particle_cls* owner;
    } cases[] = {{"Q", 3, q}, {"None", 1, p}, {"Box", 1, p}, {"P", 1, p}, {"Nothing", 1, p}};
    for (auto& c : cases) {
        p->mCLink.SetBodyFromData(c.link);
        EXPECT_EQ(p->GetNumMaterialLink(), c.count) << c.link;
        EXPECT_EQ(p->GetPCMaterialLink(c.count - 1), c.owner->GetPCMaterial(c.count - 1)) << c.link;
        EXPECT_EQ(p->GetPCMaterialLink(c.count), nullptr) << c.link;
    }
}

TEST_F(ParticleTest, MaterialsAreAddedAndDeletedAsUndoableSteps)
{
    Particle_cls* p = NewParticle("P");
    Read(p->GetStrTag() + "::New::Modifier::SequenceRemap_cls::SequenceRemap\n");
    p->AddMaterialCommand();
    Undo()->Clear();
    p->AddMaterialCommand();
    EXPECT_EQ(Attributes(p), "Material.0,Material.1,Material.2,ColorCurve.0,SequenceRemap");
    ASSERT_EQ(Pairs().size(), 1u);
    EXPECT_EQ(Pairs()[0], "SceneObjCtrl::Obj::P::Delete::MaterialParticle_cls::Material.2 | "
                          "SceneObjCtrl::Obj::P::New::MaterialParticle_cls::Material.2");
    Undo()->Undo();
    EXPECT_EQ(Attributes(p), "Material.0,Material.1,ColorCurve.0,SequenceRemap");
    Undo()->Redo();

    // The last material with a key and a changed setting: deleted in one step, restored in place.
    MaterialParticle_cls* m = p->GetPCMaterial(2);
    m->mCBaseType.SetBodyFromData(2);
    m->GetPCParamGroup("Emission")->mVCParameter[1].SetValueAtCommand(0.0, 0.25, "SceneObjCtrl::Obj::P::Material.2::Emission::G", -1, 1.0);
    const wxString before = SceneText();
    Undo()->Clear();
    p->ProcDeleteMaterial(2);
    EXPECT_EQ(Attributes(p), "Material.0,Material.1,ColorCurve.0,SequenceRemap");
    ASSERT_EQ(Undo()->mVstrDo.size(), 4u);
    EXPECT_EQ(Undo()->mVstrDo.front().Trim(), "OpenBlock::MaterialDelete");
    EXPECT_EQ(Undo()->mVstrDo.back().Trim(), "CloseBlock::MaterialDelete");
    Undo()->Undo();
    EXPECT_EQ(Attributes(p), "Material.0,Material.1,Material.2,ColorCurve.0,SequenceRemap");
    EXPECT_EQ(SceneText(), before);
    EXPECT_EQ(p->GetPCMaterial(2)->mCBaseType.GetBodyINT(), 2);

    // Ten materials fill the ids of the material page: an eleventh is refused, by command and
    // from a project line alike.
    while (p->GetNumMaterial() < Particle_cls::MAX_MATERIAL) p->AddMaterialCommand();
    const int steps = Undo()->mCurrent;
    p->AddMaterialCommand();
    Read(p->GetStrTag() + "::New::MaterialParticle_cls::Extra\n");
    EXPECT_EQ(p->GetNumMaterial(), Particle_cls::MAX_MATERIAL);
    EXPECT_EQ(Undo()->mCurrent, steps);
    // A name already taken is refused too.
    EXPECT_FALSE(p->ProcNewMaterial("Material.0"));
}

TEST_F(ParticleTest, TextureCountAndColourCurves)
{
    Particle_cls* p = NewParticle("P");
    Read(p->GetStrTag() + "::New::Modifier::SequenceRemap_cls::SequenceRemap\n");
    Undo()->Clear();
    p->DeleteTextureCommand();  // at 1: nothing
    EXPECT_EQ(Undo()->mCurrent, 0);
    p->AddTextureCommand();
    p->AddTextureCommand();
    p->AddTextureCommand();  // at 3: nothing
    EXPECT_EQ(p->mCTextureNum.GetBodyINT(), 3);
    ASSERT_EQ(Pairs().size(), 2u);
    EXPECT_EQ(Pairs()[1], "ConfItemList::Begin::SceneObj::P\nTextureNum=2\nConfItemList::End | "
                          "ConfItemList::Begin::SceneObj::P\nTextureNum=3\nConfItemList::End");
    EXPECT_TRUE(wxJoin(mpMain->mastrPendingUpdate, '|').Contains("VIEW3D::PROPERTY_MATERIAL"));
    Undo()->Undo();
    EXPECT_EQ(p->mCTextureNum.GetBodyINT(), 2);
    // A count outside 1 to 3 read from a project is taken as its nearest end.
    p->mCTextureNum.SetBodyFromData(7);
    p->DeleteTextureCommand();
    EXPECT_EQ(p->mCTextureNum.GetBodyINT(), 2);

    // The colour-curve lines the material page pushes: a creation undone is gone again.
    Undo()->PushCommandPair(p->GetStrTag() + "::Delete::ColorCurve::Heat", p->GetStrTag() + "::New::ColorCurve::Heat");
    Undo()->Redo();
    EXPECT_EQ(Attributes(p), "Material.0,ColorCurve.0,Heat,SequenceRemap");
    Undo()->Undo();
    EXPECT_EQ(Attributes(p), "Material.0,ColorCurve.0,SequenceRemap");
    EXPECT_EQ(AfterMath().back(), "ColorCurveChange P");
    Undo()->Redo();
    EXPECT_FALSE(p->ProcNewColorCurve("Heat"));
    ColorCurve_cls* heat = p->GetPCColorCurve(1);
    ASSERT_NE(heat, nullptr);
    EXPECT_EQ(At(heat, 0.0), (std::vector<double>{0, 1, 0, 0}));
    EXPECT_EQ(At(heat, 1.0), (std::vector<double>{1, 0, 0, 1}));
    // Other objects make no curves and no materials.
    SceneObj_cls* box = Add("Primitive_cls", "Box");
    EXPECT_FALSE(box->ProcNew("ColorCurve", "Heat"));
    EXPECT_FALSE(box->ProcNew("Modifier", "MaterialParticle_cls::M"));
    EXPECT_EQ(box->GetNumAttribute("ColorCurve_cls"), 0);

    // The custom script of a material is addressed by the material's own name.
    p->CustomEdit(0);
    p->CustomEdit(5);  // no such material: nothing
    EXPECT_EQ(AfterMath().back(), "SelectExpression SceneObjCtrl::Obj::P::Material.0::CustomDependScript");
    p->Expression();
    EXPECT_EQ(AfterMath().back(), "SelectExpression SceneObjCtrl::Obj::P::Classify");
}

TEST_F(ParticleTest, MirrorItemsKeyOnlyTheChangedChannels)
{
    Particle_cls* p = NewParticle("P");
    MaterialParticle_cls* m = p->GetPCMaterial(0);
    simtest::SetClock(100, 10);
    m->GetPCParamGroup("Emission")->SetInitValue(0.1, 0.2, 0.3, 0);
    m->GetPCParamGroup("AlphaFactor")->SetInitValue(-0.5, 0, 0, 0);
    p->SetMaterialInfo();
    EXPECT_EQ(m->mCEmit.GetBodySTR(), "0.1 0.2 0.3");
    EXPECT_FLOAT_EQ(m->GetAlpha(0.1), -0.5f);  // not clamped
    Undo()->Clear();
    p->SyncMaterialParticle();
    EXPECT_EQ(Undo()->mCurrent, 0);
    m->mCEmit.SetBodyFromData("0.1 0.9 0.3");
    m->mCSizeFactorSphere.SetBodyFromData(0.5);
    p->SyncMaterialParticle();
    ASSERT_EQ(Undo()->mCurrent, 2);
    EXPECT_TRUE(Pairs()[0].Contains("SceneObjCtrl::Obj::P::Material.0::Emission::G")) << Pairs()[0];
    EXPECT_TRUE(Pairs()[1].Contains("SceneObjCtrl::Obj::P::Material.0::SizeFactor::Sp")) << Pairs()[1];
    EXPECT_NEAR(At(m->GetPCParamGroup("Emission"), 0.1)[1], 0.9, 1e-6);

    // The value snapshot reads the groups; the copies are refreshed first.
    m->mCEmit.SetBodyFromData("0 0 0");
    ViewerClone_cls clone;
    p->Clone(clone, 0.1);
    EXPECT_EQ(m->mCEmit.GetBodySTR(), "0.1 0.9 0.3");
}

TEST_F(ParticleTest, ProjectTextRoundTripsByteForByte)
{
    Particle_cls* p = NewParticle("Dust");
    p->AddMaterialCommand();
    Read(p->GetStrTag() + "::New::ColorCurve::Heat\n");
    Read(p->GetStrTag() + "::New::Modifier::SequenceRemap_cls::SequenceRemap\n");
    p->GetPCMaterial(1)->mCBaseType.SetBodyFromData(1);
    p->GetPCMaterial(1)->GetPCParamGroup("Diffuse")->mVCParameter[0].SetValueAtCommand(
        0.5, 0.75, "SceneObjCtrl::Obj::Dust::Material.1::Diffuse::R", -1, 1.0);
    p->mCSortType.SetBodyFromData(6);
    p->mCClassify.SetBodyFromData("if type > 1 then\nreturn 1 end return 0");
    p->mpCFormat->mCDataType.SetBodyFromData(0);
    p->AddBodyCommand(0);
    p->mCTextureNum.SetBodyFromData(2);

    const wxString text = SceneText();
    // The format's block follows the object's list; the material is announced as a modifier.
    EXPECT_TRUE(text.Contains("ConfItemList::End\nConfItemList::Begin::SceneObj::Dust::Format\nDataType=0\n")) << text;
    EXPECT_TRUE(text.Contains("\nNew::Modifier::MaterialParticle_cls::Material.1\nReadAttribute::MaterialParticle_cls::Material.1::Begin\n"));
    EXPECT_TRUE(text.Contains("\nNew::ColorCurve::Heat\n"));
    Scene()->Clear();
    EXPECT_EQ(Obj("Dust"), nullptr);
    Read(text);
    auto* back = dynamic_cast<Particle_cls*>(Obj("Dust"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Attributes(back), "Material.0,Material.1,ColorCurve.0,Heat,SequenceRemap");
    EXPECT_EQ(back->mpCFormat->mAstrBodyAscii.size(), 4u);
    EXPECT_EQ(SceneText(), text);

    // A body edit of the format is one step; undo gives the whole list back.
    Undo()->Clear();
    back->DeleteBodyCommand(0);
    EXPECT_EQ(back->mpCFormat->mAstrBodyAscii.size(), 3u);
    Undo()->Undo();
    EXPECT_EQ(SceneText(), text);
}

TEST_F(ParticleTest, ExportWritesTheCurrentFrameAndStopsWithoutOne)
{
    Particle_cls* p = NewParticle("P");
    UseFiles(p, 2, 5);
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    auto startRun = [&]() {
        p->mCPathExporter.SetBodyFromData(wxString::FromUTF8(mDir.File("out_0000.bin").c_str()));
        ASSERT_TRUE(p->Export());
        time->ExportCommand();
    };
    startRun();

    // No snapshot for the frame: nothing is written and the export stops, saying why.
    EXPECT_FALSE(p->ExportSnap(nullptr));
    EXPECT_FALSE(p->mbExporting);
    EXPECT_FALSE(time->mbExporting);
    EXPECT_FALSE(wxFileExists(mDir.File("out_0000.bin")));
    EXPECT_TRUE(time->mstrRunStopped.Contains("step 0 (frame 0, sub-frame 0)")) << time->mstrRunStopped;
    EXPECT_TRUE(time->mstrRunStopped.EndsWith("The frame has no data to export.")) << time->mstrRunStopped;

    startRun();
    ParticleSnap_cls* snap = ReadFrame(p, 0);
    ASSERT_TRUE(snap->mbReadDone.load());
    p->mCExportDir.SetBodyFromData(0);
    EXPECT_TRUE(p->ExportSnap(snap));
    // Five records of x y z, type and size.
    EXPECT_EQ(hvtest::ReadFileBytes(mDir.File("out_0000.bin")).size(), 5u * 20u);
    // Drawn again in the same step: already written, the run goes on.
    EXPECT_TRUE(p->ExportSnap(snap));
    EXPECT_TRUE(p->mbExporting);
    // A new run meets the file: refused, and the export stops.
    time->StopPlayCommand();
    startRun();
    EXPECT_FALSE(p->ExportSnap(snap));
    EXPECT_FALSE(p->mbExporting);
    EXPECT_TRUE(p->GetStrInfo().Contains("----\n"));
}

// An export onto a small file system that fills up stops at the step that cannot be written,
// naming it and the reason; the files of the steps before it are whole and nothing of the
// failed one is left. Each step is drawn twice, as with two views.
TEST_F(ParticleTest, AnExportOntoAFullDiskStopsAtItsStepWithTheReason)
{
    const std::string disk = mDir.File("disk");
    hvtest::SmallDisk small(disk, "200k");
    if (!small.IsMounted()) GTEST_SKIP() << "needs root (to mount a small file system that fills up)";
    Particle_cls* p = NewParticle("P");
    UseFiles(p, 6, 3000);  // 60,000 bytes a frame exported: x y z, type and size
    for (int f = 0; f < 6; f++) ASSERT_TRUE(ReadFrame(p, f)->mbReadDone.load());
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    time->mCWAMax.SetBodyFromData(5);
    p->mCExportDir.SetBodyFromData(0);
    p->mCPathExporter.SetBodyFromData(wxString::FromUTF8((disk + "/out_0000.bin").c_str()));
    ASSERT_TRUE(p->Export());
    time->ExportCommand();
    for (int step = 0; step < 20 && time->mbExporting; step++) {
        for (int draw = 0; draw < 2; draw++) p->ExportSnap(p->mpCParticleSequence->GetPCSnap(p->GetCurrentFrame()));
        time->ProcPlay();
    }
    EXPECT_FALSE(time->mbExporting);
    EXPECT_EQ(time->mnPlayDirection, 0);
    wxArrayString left;
    wxDir::GetAllFiles(wxString::FromUTF8(disk.c_str()), &left, "", wxDIR_FILES | wxDIR_HIDDEN);
    left.Sort();
    const int written = (int)left.size();
    ASSERT_GE(written, 1);
    ASSERT_LT(written, 4) << "the disk holds three files at most";
    for (int s = 0; s < written; s++) {
        EXPECT_EQ(left[(size_t)s], wxString::FromUTF8(disk.c_str()) + wxString::Format("/out_%04d.bin", s));
        EXPECT_EQ(wxFileName::GetSize(left[(size_t)s]), 60000u) << left[(size_t)s];
    }
    EXPECT_EQ(time->GetCurrentStep(), written) << "stopped at the step that failed";
    EXPECT_TRUE(time->mstrRunStopped.Contains(wxString::Format("step %d (frame %d, sub-frame %d)", written, written / 2, written % 2)))
        << time->mstrRunStopped;
    EXPECT_TRUE(time->mstrRunStopped.Contains(wxSysErrorMsgStr(ENOSPC))) << time->mstrRunStopped;
}

TEST_F(ParticleTest, NextSamplePreparationRunsProjectScriptsRestricted)
{
    Particle_cls* p = NewParticle("P");
    UseFiles(p, 3, 50);
    simtest::SetClock(2, 0);
    ViewerClone_cls* clone = new ViewerClone_cls();
    p->Clone(*clone, 0.25);
    // The next sample lies between frames 0 and 1, whose data are not read yet: refused, the
    // snapshots stay with the caller.
    EXPECT_FALSE(p->PrepareDataNext(clone, clone, 0, 0.25, PositionAndDirection_cls(), false));
    EXPECT_TRUE(p->mbNextFinished.load());
    delete clone;

    ReadFrame(p, 0);
    ReadFrame(p, 1);
    // Scripts from a project run in the restricted state: no programs, and a loop is stopped.
    const std::string marker = mDir.File("ran");
    p->mCClassifyType.SetBodyFromData(1);
    p->mCClassify.SetBodyFromData("os.execute('touch " + wxString::FromUTF8(marker.c_str()) + "') return 1");
    MaterialParticle_cls* m = p->GetPCMaterial(0);
    m->mCColorCurveType.SetBodyFromData(1);
    m->mCColorCurveDepend.SetBodyFromData(10);
    m->mCCustomDependScript.SetBodyFromData("while true do end return 0");
    clone = new ViewerClone_cls();
    p->Clone(*clone, 0.25);
    ASSERT_TRUE(p->PrepareDataNext(clone, nullptr, 0, 0.25, PositionAndDirection_cls(), false));
    p->WaitThreadsNOTDeleteFlag(&p->mbNextFinished, 1, 1);
    EXPECT_EQ(p->mpCNext->mNumParticle, 50);
    for (long long i = 0; i < p->mpCNext->mNumParticle; i++) ASSERT_EQ(p->mpCNext->mpType[i], 0) << i;
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(marker.c_str())));
}

TEST_F(ParticleTest, StorageOptionsFromAnySwitchedOnTweak)
{
    Particle_cls* p = NewParticle("Dust");
    EXPECT_FALSE(p->DoesStoreValue());
    Read(p->GetStrTag() + "::New::Modifier::ParticleTweak_cls::T1\n");
    Read(p->GetStrTag() + "::New::Modifier::ParticleTweak_cls::T2\n");
    Attribute_cls* t1 = p->GetPCAttribute("T1", 0);
    Attribute_cls* t2 = p->GetPCAttribute("T2", 0);
    ASSERT_TRUE(t1 && t2);
    t2->GetPCItem("StoreValue=")->SetBodyFromData(1);
    t2->GetPCItem("StoreIDLongLong=")->SetBodyFromData(1);
    EXPECT_TRUE(p->DoesStoreValue());
    EXPECT_TRUE(p->DoesUseIDLongLong());
    // A switched-off tweak asks for nothing.
    t2->GetPCItem("Validity=")->SetBodyFromData(0);
    EXPECT_FALSE(p->DoesStoreValue());
    EXPECT_FALSE(p->DoesUseIDLongLong());
}

// Text dumps of a run as a molecular-dynamics code writes them, the atoms in another order in
// every file, played frame by frame through the idle step's read-ahead: each frame shown holds
// the file's atoms sorted by ID, the same under a budget that releases frames and lends their
// arrays to the next read as with room for all, and a layout edit still reads the files again.
TEST_F(ParticleTest, TextRunPlayedThroughReadAheadShowsEachFileSortedByID)
{
    const int frames = 6, atoms = 30000;
    auto position = [](int id, int frame, int c) { return 0.001f * (float)(id % 1000) + (float)c + 0.5f * (float)frame; };
    std::string first;
    std::vector<int> order(atoms);
    for (int i = 0; i < atoms; i++) order[(size_t)i] = i + 1;
    unsigned int seed = 5;
    for (int f = 0; f < frames; f++) {
        for (int i = atoms - 1; i > 0; i--) {
            seed = seed * 1664525u + 1013904223u;
            std::swap(order[(size_t)i], order[(size_t)((seed >> 8) % (unsigned)(i + 1))]);
        }
        std::string text = "ITEM: TIMESTEP\n" + std::to_string(f * 100) + "\nITEM: NUMBER OF ATOMS\n" +
                           std::to_string(atoms) + "\nITEM: BOX BOUNDS pp pp pp\n0 9\n0 9\n0 9\nITEM: ATOMS id type x y z\n";
        char line[96];
        for (int id : order) {
            std::snprintf(line, sizeof line, "%d %d %.4f %.4f %.4f\n", id, id % 3 + 1, position(id, f, 0),
                          position(id, f, 1), position(id, f, 2));
            text += line;
        }
        const std::string path = mDir.Write(wxString::Format("dump_%04d.txt", f).ToStdString(), text);
        if (f == 0) first = path;
    }
    Particle_cls* p = NewParticle("Run");
    ParticleFormat_cls& format = *p->mpCFormat;
    format.mCDataType.SetBodyFromData(0LL);
    format.mCPreSortByID.SetBodyFromData(1LL);
    format.mAstrHeader.Clear();
    for (const char* token : {"Dummy", "Time", "Dummy", "ParticleNumber", "Dummy", "Dummyx3", "Dummy"})
        format.mAstrHeader.Add(token);
    format.mAstrBodyAscii.Clear();
    for (const char* token : {"ID", "Type", "XYZ"}) format.mAstrBodyAscii.Add(token);
    p->mCPath.SetBodyFromData(wxString::FromUTF8(first.c_str()));
    ParticleSequence_cls& seq = *p->mpCParticleSequence;
    auto settled = [&] { return seq.mReadingLock.load() == 0; };
    auto draw = [&](int f) {
        simtest::SetClock(100, f);
        p->mProcessedMark = 0;
        p->PrepareDraw(0, 0, false);
        return p->mpCCurrent;
    };

    for (long long budgetMB : {1, 256}) {
        SCOPED_TRACE(::testing::Message() << "MemoryLimitMB=" << budgetMB);
        simtest::SetPrefInt("MemoryLimitMB=", budgetMB);
        p->Reload();
        draw(0);
        int readAhead = 0;
        for (int f = 0; f < frames; f++) {
            // The idle step reads the frame ahead of the draw that shows it.
            simtest::SetClock(100, f);
            ASSERT_TRUE(hvtest::WaitUntil([&] {
                int heldMB = 0;
                Scene()->KeepMemoryBudget(true, heldMB);
                EXPECT_TRUE(budgetplay::Settle(settled)) << "frame " << f;
                ParticleSnap_cls* snap = seq.GetPCSnap(f);
                return snap && snap->mbReadDone.load() && snap->mnParticle == atoms;
            })) << "frame " << f << " was not read ahead";
            if (f > 1) readAhead++;
            const ParticleForRender_cls* d = draw(f);
            ASSERT_EQ(d->mNumParticle, atoms) << "frame " << f;
            ASSERT_NE(d->mpID, nullptr);
            for (int i = 0; i < atoms; i += 997) {
                ASSERT_EQ(d->mpID[i], i + 1) << "frame " << f;
                for (int c = 0; c < 3; c++) ASSERT_NEAR(d->mpXYZ[i][c], position(i + 1, f, c), 1e-3) << "frame " << f;
            }
        }
        EXPECT_EQ(readAhead, frames - 2);
    }

    // Sorting switched off: the next draw reads the files again, in their own order.
    format.mCPreSortByID.SetBodyFromData(0LL);
    const ParticleForRender_cls* d = draw(2);
    ASSERT_EQ(d->mNumParticle, atoms);
    int inOrder = 0;
    for (int i = 0; i < atoms; i++) inOrder += d->mpID[i] == i + 1;
    EXPECT_LT(inOrder, atoms / 100);
    // Written again as it is: nothing is read again.
    ParticleSnap_cls* before = seq.GetPCSnap(2);
    format.mCPreSortByID.SetBodyFromData(0LL);
    draw(2);
    EXPECT_EQ(seq.GetPCSnap(2), before);
    EXPECT_TRUE(before->mbReadDone.load());
}
