// Particle drawers on a real GL context: the dispatch by material, the whole-frame buffers,
// points, billboards, spheres, their shadow volumes and the chunked drawer, read back as
// pixels, buffer contents and log lines.
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>

#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsDrawParticle.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsDrawParticleLargeVBO.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsParticleDraw.h"
#include "SCENEOBJ/DATAVIEWER/ParticleDrawFixture.h"
#include "TIME/clsTimeCtrl.h"
#include "support/LogCapture.h"

using namespace ptest;

namespace {

struct Mat {
    int base;
    int point;      // "ShaderTypePoint="
    int billboard;  // "ShaderTypeBillboard="
    int sphere;     // "ShaderTypeSphere="
};

class Drawers : public ParticleGL {
protected:
    // Gives the object exactly these materials (none for an empty list).
    void SetMaterials(Particle_cls* p, const std::vector<Mat>& mats)
    {
        while (p->GetNumMaterial() < (int)mats.size()) p->AddMaterialCommand();
        while (p->GetNumMaterial() > (int)mats.size()) p->ProcDeleteMaterial(p->GetNumMaterial() - 1);
        for (size_t i = 0; i < mats.size(); i++) {
            MaterialParticle_cls* m = p->GetPCMaterial((int)i);
            m->mCBaseType.SetBodyFromData(mats[i].base);
            m->mCShaderTypePoint.SetBodyFromData(mats[i].point);
            m->mCShaderTypeBillboard.SetBodyFromData(mats[i].billboard);
            m->mCShaderTypeSphere.SetBodyFromData(mats[i].sphere);
        }
    }
    // The names of the programs built so far (a program is built the first time it is begun),
    // lean point programs under their full program's name.
    static std::set<wxString> ProgramsTried()
    {
        std::set<wxString> names;
        ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
        for (ShaderItem_cls& item : shaders->mVCShaderItem)
            if (item.mbTried) names.insert(item.mStrName);
        for (auto& lean : shaders->mVCPointLean)
            if (lean.second.mbTried) names.insert(lean.second.mStrName);
        return names;
    }
    static void ForgetPrograms()
    {
        ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
        for (ShaderItem_cls& item : shaders->mVCShaderItem) item.Clear();
        for (auto& lean : shaders->mVCPointLean) lean.second.Clear();
    }
    static std::vector<unsigned int> BufferUInts(unsigned int name, unsigned int target, int n)
    {
        std::vector<unsigned int> v((size_t)std::max(n, 0));
        glBindBuffer(target, name);
        if (n > 0) glGetBufferSubData(target, 0, (GLsizeiptr)(n * sizeof(unsigned int)), v.data());
        glBindBuffer(target, 0);
        return v;
    }
    static std::vector<float> BufferFloats(unsigned int name, int n)
    {
        std::vector<float> v((size_t)std::max(n, 0));
        glBindBuffer(GL_ARRAY_BUFFER, name);
        if (n > 0) glGetBufferSubData(GL_ARRAY_BUFFER, 0, (GLsizeiptr)(n * sizeof(float)), v.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return v;
    }
    static int Count(const hvtest::LogCapture& log, const wxString& start)
    {
        int n = 0;
        for (const wxString& m : log.mMessages) n += m.StartsWith(start);
        return n;
    }
    // Gives the render data arrays of S, T and the parameter bits that hold what it now reads
    // per type, as a merge does.
    static void KeepPerParticle(ParticleForRender_cls& d)
    {
        const long long n = std::max(d.mNumParticle, 0LL);
        std::vector<float> s, t;
        std::vector<unsigned char> bits;
        for (long long i = 0; i < n; i++) {
            s.push_back(d.GetColorCurveS(i));
            t.push_back(d.GetColorCurveT(i));
            bits.push_back(d.GetStateBits(i));
        }
        ASSERT_TRUE(d.mpColorCurveS.Make((size_t)n) && d.mpColorCurveT.Make((size_t)n) &&
                    d.mpStateBits.Make((size_t)n));
        std::copy(s.begin(), s.end(), d.mpColorCurveS.Get());
        std::copy(t.begin(), t.end(), d.mpColorCurveT.Get());
        std::copy(bits.begin(), bits.end(), d.mpStateBits.Get());
    }
    static void SetChunkPreferences(long long vboMax, long long staticBuffer)
    {
        Preference_cls* pref = ClassProvider_cls::GetPCPreference();
        pref->mCParticleVBOMax.SetBodyFromData(vboMax);
        pref->mCParticleStaticBuffer.SetBodyFromData(staticBuffer);
    }
};

}  // namespace

TEST_F(Drawers, TheMaterialsBaseTypesPickTheDrawer)
{
    struct Case {
        const char* what;
        std::vector<Mat> mats;
        std::set<wxString> programs;
    } cases[] = {
        // Without materials every "all the same" test holds: points, billboards and spheres in
        // turn (the ten empty slots take Gouraud records).
        {"none", {}, {"PointBasic", "PointBillboard", "SphereGouraud"}},
        {"points", {{0, 0, 0, 1}, {0, 2, 0, 1}}, {"PointBasic"}},
        {"billboards", {{1, 0, 0, 1}, {1, 0, 2, 1}}, {"PointBillboard"}},
        {"LOD billboards", {{1, 0, 1, 1}}, {"PointBillboardLOD"}},
        {"spheres", {{2, 0, 0, 1}, {2, 0, 0, 2}}, {"SphereGouraud", "SpherePhong", "SphereToon"}},
        {"mixed", {{0, 0, 0, 1}, {2, 0, 0, 1}}, {"PointBasic", "SphereGouraud", "SpherePhong"}},
    };
    Particle_cls* p = AddParticles("Dust", Grid(8, 2, 0.5f));
    ASSERT_NE(p, nullptr);
    Target t(96, 96);
    for (const Case& c : cases) {
        SetMaterials(p, c.mats);
        for (int i = 0; i < p->GetNumMaterial(); i++) SetGroup(p->GetPCMaterial(i), "SizeFactor", 1, 0.25);
        ForgetPrograms();
        DrawScene(t);
        EXPECT_EQ(ProgramsTried(), c.programs) << c.what;
        if (!c.mats.empty()) {
            EXPECT_GT(Lit(t.Read()), 100) << c.what;
        }
        hvtest::SaveTestPicture(std::string("particle_dispatch_") + c.what + ".png", t.Read(), t.mW, t.mH);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << c.what;
    }
}

TEST_F(Drawers, PickingParticlesOffAndExportingDrawTheBoxOnly)
{
    std::vector<P> ps = Grid(6, 1, 1.0f);
    for (P& q : ps) q.x *= 0.6f, q.y *= 0.6f;  // well inside the box
    Particle_cls* p = AddParticles("Dust", ps);
    ASSERT_NE(p, nullptr);
    Target t(80, 80);
    auto particlePixels = [&](const std::vector<unsigned char>& px) {
        int n = 0;
        for (int y = 12; y < 68; y++)
            for (int x = 12; x < 68; x++) n += t.At(px, x, y)[0] > 100;
        return n;
    };
    auto boxPixels = [&](const std::vector<unsigned char>& px) {
        int n = 0;
        for (size_t i = 0; i < px.size(); i += 4)
            n += std::abs(px[i] - 51) <= 2 && std::abs(px[i + 1] - 178) <= 2 && std::abs(px[i + 2] - 51) <= 2;
        return n;
    };
    DrawScene(t, 1.25, false, true);
    std::vector<unsigned char> px = t.Read();
    EXPECT_GT(particlePixels(px), 30);
    EXPECT_GT(boxPixels(px), 100) << "the box in (0.2, 0.7, 0.2)";

    // A picking pass records the object's name but draws no particle.
    ForgetPrograms();
    DrawScene(t, 1.25, false, true, true);
    EXPECT_TRUE(ProgramsTried().empty());
    EXPECT_EQ(mSelect[0], 1u) << "one hit of one name";

    // With the data not shown, only the box.
    auto drawNoData = [&]() {
        BeginFrame(t);
        float m[16], mi[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        std::copy(m, m + 16, mi);
        PositionAndDirection_cls eye;
        int light = GL_LIGHT0;
        SceneObjCtrlDraw_cls::GLDrawObjects(*Scene(), true, false, false, light, 0, 0, eye, eye, m, mi, m, mi,
                                           nullptr, true, false);
    };
    drawNoData();
    px = t.Read();
    EXPECT_EQ(particlePixels(px), 0);
    EXPECT_GT(boxPixels(px), 100);

    // Exporting writes the frame, marks it exported and draws nothing; drawn again in the
    // same step, it writes nothing more.
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    p->mCPathExporter.SetBodyFromData(wxString::FromUTF8(mDir.File("out.bin").c_str()));
    ASSERT_TRUE(p->Export());
    time->ExportCommand();
    DrawScene(t);
    EXPECT_EQ(Lit(t.Read()), 0);
    EXPECT_TRUE(time->mbExportStepDone);
    DrawScene(t);
    EXPECT_TRUE(time->mbExporting);
    // The run over, the object draws again.
    time->StopPlayCommand();
    DrawScene(t);
    EXPECT_GT(particlePixels(t.Read()), 30);
    wxArrayString written;
    wxDir::GetAllFiles(wxString::FromUTF8(mDir.Path().c_str()), &written, "out*");
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(wxFileName::GetSize(written[0]), 36 * 20) << written[0] << ": 36 records of x y z, type and size";
}

TEST_F(Drawers, BillboardsFaceTheViewTurnedByTheFocusInPerspectiveOnly)
{
    Particle_cls* p = AddParticles("Board", {{0, 0, 0, 0, 1.0f}});
    ASSERT_NE(p, nullptr);
    SetMaterials(p, {{1, 0, 0, 1}});
    SetGroup(p->GetPCMaterial(0), "SizeFactor", 1, 0.5);  // a quad of half-width 0.5
    Target t(100, 100);
    // Width and height of the lit area, in pixels.
    auto extent = [&](int& w, int& h) {
        const std::vector<unsigned char> px = t.Read();
        int x0 = t.mW, x1 = -1, y0 = t.mH, y1 = -1;
        for (int y = 0; y < t.mH; y++)
            for (int x = 0; x < t.mW; x++)
                if (t.At(px, x, y)[0] > 40) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        w = x1 - x0 + 1;
        h = y1 - y0 + 1;
    };
    // With the default focus (pitch -60 in perspective views) the quad faces the eye: 1.0 of
    // the 2.5 the view spans, both ways, in either projection.
    int w = 0, h = 0;
    for (bool perspective : {false, true}) {
        DrawScene(t, 1.25, perspective);
        extent(w, h);
        EXPECT_NEAR(w, 40, 2) << perspective;
        EXPECT_NEAR(h, 40, 2) << perspective;
    }
    // A focus of pitch 0 from a particle tweak: perspective views turn the quad up by the
    // 60 degrees it lacks, orthographic views ignore it.
    ReadText(p->GetStrTag() + "::New::Modifier::ParticleTweak_cls::Tweak\n");
    Attribute_cls* tweak = p->GetPCValidTweak();
    ASSERT_NE(tweak, nullptr);
    ASSERT_NE(tweak->GetPCParamGroup("BillboardFocus"), nullptr);
    tweak->GetPCParamGroup("BillboardFocus")->SetInitValue(0, 0, 0, 0);
    DrawScene(t, 1.25, false);
    extent(w, h);
    EXPECT_NEAR(h, 40, 2);
    DrawScene(t, 1.25, true);
    hvtest::SaveTestPicture("particle_billboard_focus.png", t.Read(), t.mW, t.mH);
    extent(w, h);
    EXPECT_NEAR(h, 20, 3) << "cos 60 of its height";
    EXPECT_GE(w, 40) << "its near edge a little wider";
}

TEST_F(Drawers, FramesAboveTheChunkSizeAreChunked)
{
    struct Case {
        long long vboMax, staticBuffer, count;
        int chunk, staticNum;
        bool large;
    } cases[] = {
        {2000, 6000, 2000000, 2000000, 3, false},  // the defaults: a whole frame
        {2000, 6000, 2000001, 2000000, 3, true},
        {0, 6000, 1001, 1000, 10, true},  // 0 counts as 1 (thousand)
        {2, 100000, 5000, 2000, 10, true},  // at most ten static chunks
        {2, 6, 2000, 2000, 3, false},
        {2, 1, 0, 2000, 0, false},
    };
    for (const Case& c : cases) {
        SetChunkPreferences(c.vboMax, c.staticBuffer);
        int chunk = -1, staticNum = -1;
        bool large = !c.large;
        ParticleDraw_cls::GetChunkPlan(c.count, chunk, staticNum, large);
        EXPECT_EQ(chunk, c.chunk) << c.count;
        EXPECT_EQ(staticNum, c.staticNum) << c.count;
        EXPECT_EQ(large, c.large) << c.count;
    }
}

TEST_F(Drawers, ElementListsFollowTheSortOrderAndSkipHiddenParticles)
{
    Particle_cls* p = AddParticles("Dust", Grid(3, 1, 0.5f));
    ASSERT_NE(p, nullptr);
    Prepare(p);
    ParticleForRender_cls& d = *p->mpCCurrent;
    ASSERT_EQ(d.mNumParticle, 9);
    // Sorted back to front as 8, 7, ... 0; 2 and 5 hidden, 4 NaN (kept); 1, 4 and 6 additive.
    for (int k = 0; k < 9; k++) d.mpSortIndex[k].mIndex = 8 - k;
    d.mpAlpha[2] = 0.0f;
    d.mpAlpha[5] = 0.0f;
    d.mpAlpha[4] = std::numeric_limits<float>::quiet_NaN();
    KeepPerParticle(d);
    for (int i : {1, 4, 6}) d.mpStateBits[i] |= 1;
    d.mSortCounter++;
    DrawParticle_cls& drawer = DrawParticle_cls::Of(*p);
    drawer.SetVBOBuffer(d, false);
    using V = std::vector<unsigned int>;
    EXPECT_EQ(BufferUInts(drawer.mVBO[DrawParticle_cls::VBO_ELEMENT1], GL_ELEMENT_ARRAY_BUFFER, drawer.mNumElement[0]),
              (V{8, 7, 6, 4, 3, 1, 0}));
    EXPECT_EQ(drawer.mVBO[DrawParticle_cls::VBO_ELEMENT2], 0u);

    // Two passes: bit 0 of a particle's bits puts it in the second list only.
    drawer.SetVBOBuffer(d, true);
    EXPECT_EQ(BufferUInts(drawer.mVBO[DrawParticle_cls::VBO_ELEMENT1], GL_ELEMENT_ARRAY_BUFFER, drawer.mNumElement[0]),
              (V{8, 7, 3, 0}));
    EXPECT_EQ(BufferUInts(drawer.mVBO[DrawParticle_cls::VBO_ELEMENT2], GL_ELEMENT_ARRAY_BUFFER, drawer.mNumElement[1]),
              (V{6, 4, 1}));

    // The drawn points: the NaN particle shows, the hidden ones do not.
    Target t(60, 60);
    BeginFrame(t);
    drawer.DrawPoints(d, 1, 0, 0);
    std::vector<unsigned char> px = t.Read();
    auto litAt = [&](int i) {
        const int x = (int)((d.mpXYZ[i][0] + 1.25f) / 2.5f * 60), y = (int)((d.mpXYZ[i][1] + 1.25f) / 2.5f * 60);
        return t.At(px, std::min(x, 59), std::min(y, 59))[0] > 40;
    };
    for (int i = 0; i < 9; i++) EXPECT_EQ(litAt(i), i != 2 && i != 5) << i;
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(Drawers, PointsAreFoggedByTheirDepth)
{
    // Grey points (emission 0.5) at depths 2 and 8 in front of the eye; linear fog to white
    // from 0 to 10 leaves 80 % and 20 % of their colour.
    Particle_cls* p = AddParticles("Dust", {{-0.5f, 0, -2, 0, 0.5f}, {0.5f, 0, -8, 0, 0.5f}});
    ASSERT_NE(p, nullptr);
    Prepare(p);
    ParticleForRender_cls& d = *p->mpCCurrent;
    DrawParticle_cls& drawer = DrawParticle_cls::Of(*p);
    drawer.SetVBOBuffer(d, false);
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    const float white[4] = {1, 1, 1, 1};
    glFogfv(GL_FOG_COLOR, white);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 10.0f);
    Target t(60, 60);
    const struct {
        int mode;
        float near, far;  // grey levels expected at depths 2 and 8
    } cases[] = {{0, 128, 128}, {3, 255 - 0.8f * 127, 255 - 0.2f * 127}};
    for (const auto& c : cases) {
        shaders->mFogMode = c.mode;
        BeginFrame(t);
        drawer.DrawPoints(d, 1, 0, 0);
        const std::vector<unsigned char> px = t.Read();
        EXPECT_NEAR(t.At(px, 18, 30)[1], c.near, 3) << c.mode;
        EXPECT_NEAR(t.At(px, 42, 30)[1], c.far, 3) << c.mode;
    }
    shaders->mFogMode = 0;
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(Drawers, OnlyWhatChangedIsUploadedAgain)
{
    Particle_cls* p = AddParticles("Dust", Grid(2, 1, 0.5f));
    ASSERT_NE(p, nullptr);
    Prepare(p);
    ParticleForRender_cls& d = *p->mpCCurrent;
    KeepPerParticle(d);
    DrawParticle_cls& drawer = DrawParticle_cls::Of(*p);
    drawer.SetVBOBuffer(d, false);
    const float x0 = d.mpXYZ[0][0], s0 = d.mpColorCurveS[0];
    auto uploadedX = [&]() { return BufferFloats(drawer.mVBO[DrawParticle_cls::VBO_POSITION], 3)[0]; };
    auto uploadedS = [&]() { return BufferFloats(drawer.mVBO[DrawParticle_cls::VBO_S], 1)[0]; };
    auto uploadedOrder = [&]() {
        return BufferUInts(drawer.mVBO[DrawParticle_cls::VBO_ELEMENT1], GL_ELEMENT_ARRAY_BUFFER, 4)[0];
    };
    d.mpXYZ[0][0] = 7.0f;
    d.mpColorCurveS[0] = 0.75f;
    std::swap(d.mpSortIndex[0], d.mpSortIndex[3]);
    // Unchanged counters: nothing goes up again.
    drawer.SetVBOBuffer(d, false);
    EXPECT_EQ(uploadedX(), x0);
    EXPECT_EQ(uploadedS(), s0);
    EXPECT_EQ(uploadedOrder(), 0u);
    // The order counter alone: colour-curve coordinates and elements, not positions.
    d.mSortCounter++;
    drawer.SetVBOBuffer(d, false);
    EXPECT_EQ(uploadedX(), x0);
    EXPECT_EQ(uploadedS(), 0.75f);
    EXPECT_EQ(uploadedOrder(), 3u);
    // The contents counter: everything.
    d.mChangeCounter++;
    drawer.SetVBOBuffer(d, false);
    EXPECT_EQ(uploadedX(), 7.0f);
}

TEST_F(Drawers, MaterialValuesKeptPerTypeDrawAsPerParticleArrays)
{
    // Red, green and blue materials in turn; T picks a particle's row of the colour-curve
    // texture, bit 0 of the bits the pass. The preparation keeps T and the bits per type (and
    // S too, unless a material colours by index); the same values as arrays draw the same.
    Particle_cls* p = AddParticles("Dust", Grid(6, 3, 0.5f));
    ASSERT_NE(p, nullptr);
    struct Case {
        const char* what;
        int base[3];
        bool twoPass, byIndex;
    } cases[] = {
        {"points", {0, 0, 0}, false, false},
        {"billboards", {1, 1, 1}, true, false},
        {"spheres", {2, 2, 2}, false, true},
        {"mixed", {0, 1, 2}, true, true},
    };
    Target t(96, 96);
    for (const Case& c : cases) {
        SetMaterials(p, {{c.base[0], 0, 0, 1}, {c.base[1], 0, 0, 1}, {c.base[2], 0, 0, 1}});
        for (int i = 0; i < 3; i++) {
            MaterialParticle_cls* m = p->GetPCMaterial(i);
            SetGroup(m, "Emission", i == 0, i == 1, i == 2);
            SetGroup(m, "SizeFactor", 1, 0.25);
            m->mCBlendType.SetBodyFromData(i == 2 ? 1 : 0);
            m->mCColorCurveType.SetBodyFromData(c.byIndex && i == 1 ? 1 : 0);
            m->mCColorCurveDepend.SetBodyFromData(0);  // by index: the data hold no values
        }
        p->mCTwoPass.SetBodyFromData(c.twoPass ? 1 : 0);
        DrawScene(t);
        ParticleForRender_cls& d = *p->mpCCurrent;
        ASSERT_EQ(d.mNumParticle, 36) << c.what;
        EXPECT_EQ(d.mpColorCurveT, nullptr) << c.what;
        EXPECT_EQ(d.mpStateBits, nullptr) << c.what;
        EXPECT_EQ(d.mpColorCurveS != nullptr, c.byIndex) << c.what;
        const std::vector<unsigned char> perType = t.Read();
        hvtest::SaveTestPicture(std::string("particle_per_type_") + c.what + ".png", perType, t.mW, t.mH);
        int dominant[3] = {0, 0, 0};
        for (size_t k = 0; k + 3 < perType.size(); k += 4)
            for (int ch = 0; ch < 3; ch++)
                dominant[ch] += perType[k + ch] > 60 && perType[k + ch] > perType[k + (ch + 1) % 3] + 40 &&
                                perType[k + ch] > perType[k + (ch + 2) % 3] + 40;
        // Green coloured by index takes the curve's colours instead.
        for (int ch = 0; ch < 3; ch++)
            if (ch != 1 || !c.byIndex) {
                EXPECT_GT(dominant[ch], 20) << c.what << " channel " << ch;
            }

        KeepPerParticle(d);
        d.mChangeCounter++;
        DrawScene(t);
        ASSERT_NE(d.mpColorCurveT, nullptr) << c.what << ": prepared again";
        EXPECT_TRUE(t.Read() == perType) << c.what;
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << c.what;
    }
}

TEST_F(Drawers, TypesOfAlikeMaterialsShareTheirBitsAndDrawLean)
{
    // Three types whose point materials differ in colour only: their particles need no array of
    // material bits, whole or chunked, and the lean program draws them as the full one does;
    // one material blending otherwise brings the array back.
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "whole");
        SetChunkPreferences(chunked ? 1 : 2000, 0);
        Particle_cls* p = AddParticles(chunked ? "Chunked" : "Whole", Grid(chunked ? 36 : 6, 3, 0.5f));
        ASSERT_NE(p, nullptr);
        SetMaterials(p, {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}});
        for (int i = 0; i < 3; i++) SetGroup(p->GetPCMaterial(i), "Emission", i == 0, i == 1, i == 2);
        Target t(96, 96);
        ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
        auto bitsUploaded = [&]() {
            return chunked ? DrawParticleLargeVBO_cls::Of(*p).mbCopyBits
                           : DrawParticle_cls::Of(*p).mVBO[DrawParticle_cls::VBO_BITS] != 0;
        };
        std::vector<unsigned char> px[2];
        for (int full = 0; full < 2; full++) {
            shaders->mbUseLean = full == 0;
            p->mpCCurrent->mChangeCounter++;
            DrawScene(t);
            px[full] = t.Read();
            EXPECT_FALSE(bitsUploaded());
        }
        shaders->mbUseLean = true;
        EXPECT_GT(Lit(px[0]), 100);
        EXPECT_TRUE(px[0] == px[1]);
        p->GetPCMaterial(2)->mCBlendType.SetBodyFromData(1);
        DrawScene(t);
        EXPECT_TRUE(bitsUploaded());
    }
    SetChunkPreferences(2000, 3);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(Drawers, ThousandSpheresInTwoRunsKeepTheirPlaces)
{
    // 40 x 25 spheres; number 10 has size 0 and number 600 alpha 0: both are skipped without
    // moving the spheres after them within their runs of 500.
    std::vector<P> ps;
    for (int j = 0; j < 25; j++)
        for (int i = 0; i < 40; i++) ps.push_back({-1.2f + 0.06f * (float)i, -1.2f + 0.1f * (float)j, 0.0f, 0, 0.5f});
    ps[10].size = 0.0f;
    Particle_cls* p = AddParticles("Balls", ps);
    ASSERT_NE(p, nullptr);
    SetMaterials(p, {{2, 0, 0, 0}});
    SetGroup(p->GetPCMaterial(0), "SizeFactor", 1, 0.04);  // radius 0.02
    Prepare(p);
    ParticleForRender_cls& d = *p->mpCCurrent;
    ASSERT_EQ(d.mNumParticle, 1000);
    d.mpAlpha[600] = 0.0f;
    // A type beyond the materials (and beyond the ten slots) is not drawn either.
    d.mpType[700] = 12;
    MaterialParticle_cls* slots[DrawParticle_cls::SLOT_NUM] = {p->GetPCMaterial(0)};
    Target t(400, 400);
    BeginFrame(t);
    DrawParticle_cls::Of(*p).DrawSphere(d, 1, 0, 0, 2, true, false, slots);
    std::vector<unsigned char> px = t.Read();
    hvtest::SaveTestPicture("particle_spheres_1000.png", px, t.mW, t.mH);
    auto litAt = [&](int i) {
        const int x = (int)std::lround((ps[(size_t)i].x + 1.25f) / 2.5f * (float)t.mW - 0.5f);
        const int y = (int)std::lround((ps[(size_t)i].y + 1.25f) / 2.5f * (float)t.mH - 0.5f);
        return t.At(px, x, y)[0] > 40;
    };
    for (int i : {0, 9, 11, 499, 500, 501, 599, 601, 699, 701, 999}) EXPECT_TRUE(litAt(i)) << i;
    for (int i : {10, 600, 700}) EXPECT_FALSE(litAt(i)) << i;
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(Drawers, TwistAnglesComeFromTheIdAsAnUnsignedNumber)
{
    const int ids[] = {0, 1, 2, 1000, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (int id : ids) {
        const uint64_t u = (uint32_t)id;
        const double a = (double)(((u * 107u) & 0xFFFFFFFFu) % 360u);
        const double b = (double)(((u * 137u) & 0xFFFFFFFFu) % 360u);
        float ga = -1, gb = -1;
        DrawParticle_cls::GetTwistAngles(id, ga, gb);
        EXPECT_EQ(ga, (float)a) << id;
        EXPECT_EQ(gb, (float)b) << id;
        EXPECT_GE(ga, 0.0f);
        EXPECT_GE(gb, 0.0f);
    }
    float a = 0, b = 0;
    DrawParticle_cls::GetTwistAngles(1, a, b);
    EXPECT_EQ(a, 107.0f);
    EXPECT_EQ(b, 137.0f);
}

TEST_F(Drawers, ToonOutlinesTurnFaceCullingOff)
{
    Particle_cls* p = AddParticles("Balls", {{0, 0, 0, 0, 1.0f}, {0.5f, 0, 0, 1, 1.0f}});
    ASSERT_NE(p, nullptr);
    SetMaterials(p, {{2, 0, 0, 2}, {2, 0, 0, 1}});
    Prepare(p);
    MaterialParticle_cls* slots[DrawParticle_cls::SLOT_NUM] = {p->GetPCMaterial(0), p->GetPCMaterial(1)};
    Target t(40, 40);
    for (double bold : {0.0, 0.1}) {
        p->GetPCMaterial(0)->mCToonBoldness.SetBodyFromData(bold);
        BeginFrame(t);
        DrawParticle_cls::Of(*p).DrawSphere(*p->mpCCurrent, 1, 0, 0, 2, false, false, slots);
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE) == GL_TRUE, bold == 0.0) << bold;
        glDisable(GL_CULL_FACE);
    }
}

TEST_F(Drawers, SphereShadowVolumesTwiceOrFourTimesPerSphere)
{
    Particle_cls* p = AddParticles("Balls", {{0, 0, 0, 0, 1.0f}, {0.5f, 0, 0, 0, 1.0f}, {-0.5f, 0, 0, 0, 1.0f}});
    ASSERT_NE(p, nullptr);
    SetMaterials(p, {{2, 0, 0, 1}});
    SetGroup(p->GetPCMaterial(0), "SizeFactor", 1, 0.2);
    Prepare(p);
    ParticleForRender_cls& d = *p->mpCCurrent;
    MaterialParticle_cls* slots[DrawParticle_cls::SLOT_NUM] = {p->GetPCMaterial(0)};
    ShadowVolumeCtrl_cls* volumes = ClassProvider_cls::GetPCShadowVolumeCtrl();
    Target t(40, 40);
    BeginFrame(t);
    PlainLight0(0.3f, 0.2f, 1.0f);
    GLuint query = 0;
    glGenQueries(1, &query);
    // Primitives the volume program emits for a draw of the spheres in the stencil pass.
    auto primitives = [&](bool clipCheck, int visible, bool cast) {
        volumes->mCShadowVolumeClipCheck.SetBodyFromData(clipCheck ? 1 : 0);
        for (int i = 0; i < 3; i++) d.mpAlpha[i] = i < visible ? 1.0f : 0.0f;
        d.mbCastShadow = cast;
        volumes->mSVState = 1;
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        DrawParticle_cls::Of(*p).DrawSphere(d, 1, 0, 0, 1, true, false, slots);
        glEndQuery(GL_PRIMITIVES_GENERATED);
        volumes->mSVState = 0;
        GLuint n = 0;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &n);
        return (long long)n;
    };
    const long long one = primitives(false, 1, true);
    EXPECT_GT(one, 0);
    EXPECT_EQ(primitives(false, 3, true), 3 * one);
    EXPECT_EQ(primitives(true, 1, true), 2 * one) << "twice more with the depth test off";
    EXPECT_EQ(primitives(true, 3, false), 0) << "\"CastShadow=\" off";
    // A tweak's shadow clip of 10: a sphere 10 ahead still casts, one 10.5 ahead does not; 0
    // clips nothing.
    DrawParticle_cls& drawer = DrawParticle_cls::Of(*p);
    const float ahead[3] = {10.0f, 10.5f, 3.0f};
    for (int k = 0; k < 3; k++) d.mpSortIndex[k].mfKey = -ahead[k];
    drawer.mShadowClip = 10.0f;
    EXPECT_EQ(primitives(false, 3, true), 2 * one);
    drawer.mShadowClip = 0.0f;
    EXPECT_EQ(primitives(false, 3, true), 3 * one);
    drawer.mShadowClip = -1.0f;
    // Nothing is shaded in that pass.
    EXPECT_EQ(Lit(t.Read()), 0);
    glDeleteQueries(1, &query);
    glDisable(GL_LIGHT0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(Drawers, ChunkQuartersSplitTheVisibleParticles)
{
    struct Case {
        int capacity;
        long long count;
        int start;
        int first[5];
    } cases[] = {
        {2000, 3, 0, {0, 0, 0, 0, 3}},  // fewer than 4: all in the last quarter
        {2000, 1003, 1000, {0, 0, 0, 0, 3}},
        {2000, 5001, 4000, {0, 250, 500, 750, 1001}},
        {2000, 10000, 2000, {0, 500, 1000, 1500, 2000}},  // never more than the capacity
        {2000, 10, 20, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        int first[5] = {-1, -1, -1, -1, -1};
        DrawParticleLargeVBO_cls::GetQuarters(c.capacity, c.count, c.start, first);
        for (int i = 0; i < 5; i++) EXPECT_EQ(first[i], c.first[i]) << c.count << " " << c.start << " " << i;
    }
}

namespace {

// Points of size 1 in a grid of side `side` covering the view: with the chunk size of 1000
// every particle lands on its own pixel, so lit pixels count drawn particles.
std::vector<P> PixelGrid(int n, int side, int types)
{
    std::vector<P> ps;
    for (int i = 0; i < n; i++)
        ps.push_back({-1.25f + 2.5f * ((float)(i % side) + 0.5f) / (float)side,
                      -1.25f + 2.5f * ((float)(i / side) + 0.5f) / (float)side, 0.0f, i % types, 0.1f});
    return ps;
}

}  // namespace

TEST_F(Drawers, ChunkedFramesDrawEveryVisibleParticle)
{
    SetChunkPreferences(1, 3);  // chunks of 1000, three of them static
    const int side = 100;
    Particle_cls* p = AddParticles("Dust", PixelGrid(3003, side, 3));
    ASSERT_NE(p, nullptr);
    // Type 1 does not show ("No Rendering" as a point and as a billboard); types 0 and 2 do.
    SetMaterials(p, {{0, 0, 0, 1}, {0, 3, 4, 1}, {0, 0, 0, 1}});
    Target t(side, side);
    struct Case {
        bool twoPass, billboards;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        p->mCTwoPass.SetBodyFromData(c.twoPass ? 1 : 0);
        for (int i = 0; i < 3; i++) {
            p->GetPCMaterial(i)->mCBaseType.SetBodyFromData(c.billboards ? 1 : 0);
            SetGroup(p->GetPCMaterial(i), "SizeFactor", 1, 0.1);  // billboards 0.4 pixel wide
            // Additive particles go to the second pass.
            p->GetPCMaterial(i)->mCBlendType.SetBodyFromData(i == 2 ? 1 : 0);
        }
        hvtest::LogCapture log;
        DrawScene(t);
        std::vector<unsigned char> px = t.Read();
        int expected = 0;
        for (int i = 0; i < 3003; i++) expected += i % 3 != 1;
        EXPECT_EQ(Lit(px, 10), expected) << c.twoPass << c.billboards;
        // The last chunk holds 3 particles, all in its last quarter.
        EXPECT_EQ(Count(log, "Num:3,2"), 1) << log.All();
        EXPECT_EQ(Count(log, "Large VBO Allocation "), 1);
        if (c.billboards) {
            // The sum counts the first pass: the additive third are in the second.
            const int first = c.twoPass ? 1001 : expected;
            EXPECT_EQ(Count(log, wxString::Format("mNumValidSum = %d", first)), 1) << log.All();
        }
    }

    // A frame of hidden particles only: nothing is uploaded or drawn.
    for (int i = 0; i < 3; i++) p->GetPCMaterial(i)->mCShaderTypeBillboard.SetBodyFromData(4);  // billboards now
    p->mCTwoPass.SetBodyFromData(0);
    hvtest::LogCapture log;
    DrawScene(t);
    EXPECT_EQ(Lit(t.Read(), 10), 0);
    EXPECT_EQ(Count(log, "mNumNext = 0:: Skip Making VBO Data"), 4);
    EXPECT_EQ(Count(log, "SetNextVBOPos:"), 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(Drawers, ChunksInTheDataOrderDrawAsTheWholeFrame)
{
    // 2,500 particles in chunks of 1,000 (the last one short), each on a pixel of its own, with
    // S, T, bits and alpha per particle: a chunk in the data's order with every particle visible
    // goes up from the render data, the others are copied; both draw what the whole frame does.
    const int side = 100, n = 2500;
    Particle_cls* p = AddParticles("Dust", PixelGrid(n, side, 1));
    ASSERT_NE(p, nullptr);
    SetMaterials(p, {{0, 0, 0, 1}});
    // Coloured by the colour curve, which is clear at 0 and opaque further on: S shows.
    p->GetPCMaterial(0)->mCColorCurveType.SetBodyFromData(1);
    p->GetPCMaterial(0)->mCColorCurveDepend.SetBodyFromData(1);  // by size, which the file has
    SetChunkPreferences(2000, 0);
    Prepare(p);
    ParticleForRender_cls& d = *p->mpCCurrent;
    ASSERT_EQ(d.mNumParticle, n);
    KeepPerParticle(d);
    for (int i = 0; i < n; i++) {
        d.mpColorCurveS[i] = 0.2f + 0.12f * (float)(i % 7);  // 7 divides no chunk start
        d.mpAlpha[i] = 0.4f + 0.3f * (float)(i % 3);
    }
    d.mpAlpha[1500] = std::numeric_limits<float>::quiet_NaN();  // drawn as 1
    float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Target t(side, side);
    auto draw = [&](bool chunked) {
        SetChunkPreferences(chunked ? 1 : 2000, 0);
        d.mChangeCounter++;
        d.mSortCounter++;
        p->mProcessedMark = 0;
        BeginFrame(t);
        ParticleDraw_cls::GLDraw(*p, true, false, 1, 0, 0, identity, identity, identity, true);
        return t.Read();
    };
    auto order = [&](bool reversed) {
        for (int k = 0; k < n; k++) d.mpSortIndex[k].mIndex = reversed ? n - 1 - k : k;
    };
    const struct {
        const char* what;
        std::vector<int> hidden;
        bool reversed;
        int direct;  // chunks that go up from the render data
        int lit;
    } cases[] = {
        {"in order, all visible", {}, false, 3, n},
        {"hidden in the middle chunk", {1000, 1234, 1999}, false, 2, n - 3},
        {"all visible again", {}, false, 3, n},
        {"hidden in the short last chunk", {2499}, false, 2, n - 1},
        {"reversed", {}, true, 0, n},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> kept;
        for (int i : c.hidden) {
            kept.push_back(d.mpAlpha[i]);
            d.mpAlpha[i] = 0.0f;
        }
        order(c.reversed);
        const std::vector<unsigned char> whole = draw(false);
        hvtest::LogCapture log;
        const std::vector<unsigned char> chunked = draw(true);
        EXPECT_EQ(Lit(chunked, 0), c.lit);
        EXPECT_TRUE(chunked == whole);
        EXPECT_EQ(Count(log, "Upload from the render data "), c.direct) << log.All();
        EXPECT_EQ(Count(log, "Num:2,"), 1) << log.All();
        for (size_t k = 0; k < c.hidden.size(); k++) d.mpAlpha[c.hidden[k]] = kept[k];
    }
    order(false);
    SetChunkPreferences(2000, 3);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(Drawers, StaticChunksAreReusedWhileTheirDataStay)
{
    // At these preferences 5,000 particles make the chunks of 5,000,000 at the defaults:
    // chunks of 2,000, the first three static.
    SetChunkPreferences(2, 6);
    const int side = 100;
    // Type 1 (hidden) only in the first chunk, so that chunk 0 is not all visible while the
    // last chunk drawn before it in the next draw is.
    std::vector<P> ps = PixelGrid(5000, side, 1);
    for (int i = 0; i < 2000; i++) ps[(size_t)i].type = i % 3 == 1 ? 1 : 0;
    Particle_cls* p = AddParticles("Dust", ps);
    ASSERT_NE(p, nullptr);
    SetMaterials(p, {{0, 0, 0, 1}, {0, 3, 4, 1}});
    p->mCStatic.SetBodyFromData(1);
    Target t(side, side);
    auto exact = [](const hvtest::LogCapture& log, const wxString& line) {
        int n = 0;
        for (const wxString& m : log.mMessages) n += m == line;
        return n;
    };
    const int visible = 5000 - 667;
    std::vector<unsigned char> first;
    {
        hvtest::LogCapture log;
        DrawScene(t);
        first = t.Read();
        EXPECT_EQ(Lit(first, 10), visible);
        EXPECT_EQ(Count(log, "Store Info for reuse: "), 3);
        EXPECT_EQ(Count(log, "Reuse"), 0);
    }
    {
        hvtest::LogCapture log;
        DrawScene(t);
        EXPECT_EQ(t.Read(), first) << "the reused chunks keep their own visibility";
        EXPECT_EQ(Count(log, "Reuse MNumNext="), 3);
        EXPECT_EQ(exact(log, "Reuse\n"), 3);
        EXPECT_EQ(exact(log, "Skip SetST\n"), 3);
        EXPECT_EQ(exact(log, "Skip Prepare ST\n"), 3);
        EXPECT_EQ(Count(log, "Num:"), 0) << "no position pass";
    }
    DrawParticleLargeVBO_cls& drawer = DrawParticleLargeVBO_cls::Of(*p);
    EXPECT_NE(drawer.mStoredPos[2], 0u) << "the stored buffers survive the end of the draw";

    // 9,000: chunks 3 and 4 are prepared and uploaded every time.
    std::vector<P> more = PixelGrid(9000, side, 1);
    SetFile(p, more);
    DrawScene(t);
    {
        hvtest::LogCapture log;
        DrawScene(t);
        EXPECT_EQ(Lit(t.Read(), 10), 9000);
        EXPECT_EQ(Count(log, "Reuse MNumNext="), 3);
        EXPECT_EQ(Count(log, "Num:3,2000"), 1);
        EXPECT_EQ(Count(log, "Num:4,1000"), 1);
        EXPECT_EQ(Count(log, "SetNextVBOPos:1, 4"), 1);
    }

    // New data (another file, or the same read again) are never drawn from stale buffers.
    for (int i = 0; i < 9000; i++) more[(size_t)i].x = -1.25f + 1.25f * (more[(size_t)i].x + 1.25f) / 2.5f;
    SetFile(p, more);
    {
        hvtest::LogCapture log;
        DrawScene(t);
        std::vector<unsigned char> px = t.Read();
        int right = 0;
        for (int y = 0; y < side; y++)
            for (int x = side / 2 + 1; x < side; x++) right += t.At(px, x, y)[0] > 10;
        EXPECT_EQ(right, 0) << "everything moved into the left half";
        EXPECT_EQ(Count(log, "Reuse MNumNext="), 0);
    }
    p->Reload();
    {
        hvtest::LogCapture log;
        DrawScene(t);
        EXPECT_EQ(Count(log, "Reuse MNumNext="), 0);
    }

    // Static mode off: the stored buffers go as their chunks are uploaded again.
    p->mCStatic.SetBodyFromData(0);
    DrawScene(t);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(drawer.mStoredPos[k], 0u) << k;
        EXPECT_EQ(drawer.mStoredS[k], 0u) << k;
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(Drawers, AColourSourceTheDataLackLeavesTheParticlesVisibleAndSaysSo)
{
    // The file holds x y z, type and size: "Value0", the new material's dependency, is not
    // among them, and the new colour curve is clear at 0, where such particles would sit.
    Particle_cls* p = AddParticles("Dust", Grid(6, 1, 0.5f));
    ASSERT_NE(p, nullptr);
    Target t(96, 96);
    for (int base : {0, 1, 2}) {
        SetMaterials(p, {{base, 0, 0, 1}});
        MaterialParticle_cls* m = p->GetPCMaterial(0);
        SetGroup(m, "Emission", 0.9, 0.9, 0.2);
        SetGroup(m, "SizeFactor", 1, 0.25);
        m->mCColorCurveType.SetBodyFromData(1);
        ASSERT_EQ(m->mCColorCurveDepend.GetBodyINT(), 3);
        hvtest::LogCapture log;
        DrawScene(t);
        const std::vector<unsigned char> px = t.Read();
        hvtest::SaveTestPicture(wxString::Format("particle_missing_value0_%d.png", base).ToStdString(), px, t.mW, t.mH);
        // Drawn in the material's yellow.
        int yellow = 0;
        for (size_t k = 0; k + 3 < px.size(); k += 4) yellow += px[k] > 150 && px[k + 1] > 150 && px[k + 2] < 100;
        EXPECT_GT(yellow, 36) << "base " << base;
        // Said once, naming the column, in the log and on the information page.
        p->mpCCurrent->mChangeCounter++;
        DrawScene(t);
        EXPECT_EQ(Count(log, "Dust: Material.0 colours by \"Value0\""), base == 0 ? 1 : 0) << "base " << base;
        EXPECT_TRUE(p->GetStrInfo().Contains("\"Value0\", which the data lack")) << "base " << base;
    }
    // Coloured by index the curve applies again, and the note goes.
    p->GetPCMaterial(0)->mCColorCurveDepend.SetBodyFromData(0);
    hvtest::LogCapture log;
    DrawScene(t);
    EXPECT_FALSE(p->GetStrInfo().Contains("the data lack"));
    EXPECT_EQ(log.All().Find("the data lack"), wxNOT_FOUND);
}

TEST_F(Drawers, SeeThroughPseudoSpheresDoNotCutAwayThoseBehind)
{
    // Unsorted, the near particles come first: a clear one and a half-clear green one in front
    // of red ones. Before, their depth hid the red ones and left discs of the background.
    std::vector<P> ps = {{-0.6f, 0.0f, 0.5f, 0, 3.0f}, {0.6f, 0.0f, 0.5f, 2, 3.0f},
                         {-0.6f, 0.0f, -0.5f, 1, 3.0f}, {0.6f, 0.0f, -0.5f, 1, 3.0f}};
    Particle_cls* p = AddParticles("Atoms", ps);
    ASSERT_NE(p, nullptr);
    Target t(96, 96);
    struct Case {
        const char* what;
        int base, shader;  // point shader, or billboard shader
    } cases[] = {{"pseudo-sphere points", 0, 2}, {"round points", 0, 1}, {"pseudo-sphere billboards", 1, 2}};
    for (const Case& c : cases) {
        SetMaterials(p, {{c.base, c.shader, c.shader, 1}, {c.base, c.shader, c.shader, 1}, {c.base, c.shader, c.shader, 1}});
        const double colour[3][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}};
        const double alpha[3] = {0.0, 1.0, 0.5};
        for (int i = 0; i < 3; i++) {
            MaterialParticle_cls* m = p->GetPCMaterial(i);
            SetGroup(m, "Emission", colour[i][0], colour[i][1], colour[i][2]);
            SetGroup(m, "Diffuse", 0, 0, 0);
            SetGroup(m, "Specular", 0, 0, 0);
            SetGroup(m, "SizeFactor", 1, 0.2);
            SetGroup(m, "AlphaFactor", alpha[i]);
        }
        // Orthographic: this fixture's perspective frame leaves every particle at the far depth.
        for (bool perspective : {false}) {
            DrawScene(t, 1.25, perspective);
            const std::vector<unsigned char> px = t.Read();
            hvtest::SaveTestPicture(std::string("particle_see_through_") + c.what + (perspective ? "_p" : "") + ".png",
                                    px, t.mW, t.mH);
            auto at = [&](float x) {
                const int col = (int)((x + 1.25f) / 2.5f * (float)t.mW), row = t.mH / 2;
                return &px[((size_t)row * (size_t)t.mW + (size_t)col) * 4];
            };
            // Behind the clear one: red as it is.
            const unsigned char* left = at(-0.6f);
            EXPECT_GT(left[0], 150) << c.what << " " << perspective;
            EXPECT_LT(left[2], 40) << c.what << " " << perspective;
            // Behind the half-clear green one: red and green about half and half.
            const unsigned char* right = at(0.6f);
            EXPECT_GT(right[0], 90) << c.what << " " << perspective;
            EXPECT_GT(right[1], 90) << c.what << " " << perspective;
        }
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// The point programs built for the features the particles share draw what the full program
// draws, pixel for pixel: each feature switched on alone, in whole frames and in chunks.
TEST_F(Drawers, LeanPointProgramsDrawAsTheFullProgram)
{
    const float white[4] = {1, 1, 1, 1}, light[4] = {0.3f, 0.5f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glFogfv(GL_FOG_COLOR, white);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 10.0f);
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    const struct {
        const char* feature;
        int bits;
        int alpha;     // 1: one particle half see-through, one NaN; 2: every one 0.5
        bool sizes;    // one particle of another size
        int fog;
        int dissolve;
        int arrays;    // 1: S, T and bits per particle, S varying; 2: also one particle with other bits
    } cases[] = {
        {"round", 0, 0, false, 0, 0, 0},             {"square", 128, 0, false, 0, 0, 0},
        {"additive", 1, 0, false, 0, 0, 0},          {"mixed blend", 2, 0, false, 0, 0, 0},
        {"pseudo sphere", 4, 0, false, 0, 0, 0},     {"texture", 16, 0, false, 0, 0, 0},
        {"filter alpha", 0, 1, false, 0, 0, 0},      {"see-through", 0, 2, false, 0, 0, 0},
        {"sizes", 0, 0, true, 0, 0, 0},              {"fog", 0, 0, false, 13, 0, 0},
        {"dissolve", 0, 2, false, 0, 1, 0},          {"bits differ", 0, 0, false, 0, 0, 2},
        {"pseudo sphere, point light", 4, 0, false, 0, 0, 0}, {"colour per particle", 0, 0, false, 0, 0, 1},
        {"pseudo sphere, colour per particle", 4, 0, false, 0, 0, 1},
    };
    const float pointLight[4] = {0.5f, 0.5f, 2.0f, 1.0f};
    float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // A texture that varies across the point and in alpha.
    wxImage image(8, 8);
    image.InitAlpha();
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) {
            image.SetRGB(x, y, (unsigned char)(32 * x), (unsigned char)(255 - 32 * y), 200);
            image.SetAlpha(x, y, (unsigned char)(255 - 16 * x));
        }
    const wxString texture = wxString::FromUTF8(mDir.Path().c_str()) + "/lean_texture.png";
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    ASSERT_TRUE(image.SaveFile(texture, wxBITMAP_TYPE_PNG));
    for (const bool chunked : {false, true}) {
        SetChunkPreferences(chunked ? 1 : 2000, 0);
        Particle_cls* p = AddParticles(chunked ? "Chunked" : "Whole", chunked ? Grid(40, 1, 0.25f) : Grid(4, 1, 0.9f));
        ASSERT_NE(p, nullptr);
        Prepare(p);
        ParticleForRender_cls& d = *p->mpCCurrent;
        ASSERT_EQ(d.mNumParticle, chunked ? 1600 : 16);
        Target t(chunked ? 160 : 60, chunked ? 160 : 60);
        const std::vector<float> sizes(d.mpSize.Get(), d.mpSize.Get() + d.mNumParticle);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.feature) + (chunked ? ", chunked" : ", whole"));
            for (long long i = 0; i < d.mNumParticle; i++) {
                d.mpAlpha[i] = c.alpha == 2 ? 0.5f : 1.0f;
                d.mpSize[i] = sizes[(size_t)i];
            }
            if (c.alpha == 1) {
                d.mpAlpha[3] = 0.5f;
                d.mpAlpha[5] = std::numeric_limits<float>::quiet_NaN();
            }
            if (c.sizes) d.mpSize[2] *= 0.5f;
            d.mpStateBits.Reset();
            d.mpColorCurveS.Reset();
            d.mpColorCurveT.Reset();
            d.mStateBitsOfType[0] = (unsigned char)c.bits;
            if (c.arrays > 0) {
                KeepPerParticle(d);
                for (long long i = 0; i < d.mNumParticle; i++) d.mpColorCurveS[i] = 0.3f * (float)(i % 4);
            }
            if (c.arrays == 2) d.mpStateBits[2] = 128;
            d.mStrTexturePath[0] = (c.bits & 16) ? texture : wxString("None");
            shaders->mFogMode = c.fog;
            p->mCDissolve.SetBodyFromData((long long)c.dissolve);
            std::vector<unsigned char> px[2];
            for (int full = 0; full < 2; full++) {
                shaders->mbUseLean = full == 0;
                d.mChangeCounter++;
                p->mProcessedMark = 0;
                BeginFrame(t);
                glLightfv(GL_LIGHT0, GL_POSITION, std::strstr(c.feature, "point light") ? pointLight : light);
                glEnable(GL_LIGHTING);
                glEnable(GL_LIGHT0);
                ParticleDraw_cls::GLDraw(*p, true, false, 1, 0, 0, identity, identity, identity, true);
                glDisable(GL_LIGHTING);
                px[full] = t.Read();
            }
            EXPECT_GT(Lit(px[0]), 0);
            EXPECT_TRUE(px[0] == px[1]);
            if (!chunked) {
                EXPECT_TRUE(hvtest::SaveTestPicture(std::string("lean_points_") + c.feature + ".png", px[0], 60, 60));
            }
        }
        shaders->mbUseLean = true;
        shaders->mFogMode = 0;
        p->mCDissolve.SetBodyFromData(0LL);
    }
    // The lean programs were used.
    int lean = 0;
    for (auto& k : shaders->mVCPointLean) lean += k.second.mbLinked;
    EXPECT_GE(lean, 8);
    SetChunkPreferences(2000, 3);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Points and billboards light the pixels whose centres their square or disc holds, and one too
// small for its shape lights at least the pixel that holds its centre: 900 particles, 6 pixels
// apart and each moved by up to a pixel either way, one pixel across and larger.
TEST_F(Drawers, EveryParticleLightsThePixelsItsShapeHoldsAndAtLeastItsOwn)
{
    const int side = 30;
    std::vector<P> ps;
    std::vector<double> wx, wy;  // window positions of the centres (80 pixels a unit)
    unsigned int seed = 7u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return (double)(seed >> 8) / 16777216.0;
    };
    for (int j = 0; j < side; j++)
        for (int i = 0; i < side; i++) {
            wx.push_back(13.0 + 6.0 * i + 2.0 * next() - 1.0);
            wy.push_back(13.0 + 6.0 * j + 2.0 * next() - 1.0);
            ps.push_back({(float)(wx.back() / 80.0 - 1.25), (float)(wy.back() / 80.0 - 1.25), 0, 0, 1.0f});
        }
    Particle_cls* p = AddParticles("Dots", ps);
    ASSERT_NE(p, nullptr);
    const struct {
        const char* what;
        Mat mat;
        bool round;
        double across;  // pixels
    } cases[] = {
        {"round point", {0, 1, 0, 0}, true, 1},        {"round point", {0, 1, 0, 0}, true, 3},
        {"round point", {0, 1, 0, 0}, true, 6},
        {"square point", {0, 0, 0, 0}, false, 1},      {"square point", {0, 0, 0, 0}, false, 4},
        {"pseudo sphere point", {0, 2, 0, 0}, true, 1}, {"pseudo sphere point", {0, 2, 0, 0}, true, 5},
        {"billboard", {1, 0, 0, 0}, false, 1},          {"billboard", {1, 0, 0, 0}, false, 0.6},
        {"billboard", {1, 0, 0, 0}, false, 3.5},        {"pseudo sphere billboard", {1, 0, 2, 0}, true, 1},
        {"pseudo sphere billboard", {1, 0, 2, 0}, true, 0.5}, {"pseudo sphere billboard", {1, 0, 2, 0}, true, 1.3},
        {"pseudo sphere billboard", {1, 0, 2, 0}, true, 4.5},
        {"far billboard", {1, 0, 1, 0}, true, 1},       {"far billboard", {1, 0, 1, 0}, true, 5},
    };
    Target t(200, 200);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.across) + " pixels across");
        SetMaterials(p, {c.mat});
        MaterialParticle_cls* m = p->GetPCMaterial(0);
        // Points are "PointSizeFactor=" (10) x the first factor pixels across, billboards twice
        // the second factor in view units.
        SetGroup(m, "SizeFactor", c.across / 10.0, c.across / 160.0);
        // Far billboards: every one beyond the threshold, none grown by the critical radius.
        m->mCLODThreshold.SetBodyFromData(1e-3);
        m->mCLODCritRadius.SetBodyFromData(0.0);
        DrawScene(t);
        const std::vector<unsigned char> px = t.Read();
        // What each pixel must show: 0 dark, 1 either (its centre within a hundredth of a pixel
        // of an outline), 2 lit; the pixel that holds a centre is lit whatever the size (either
        // of two where the centre lies within a hundredth of a pixel of their border).
        std::vector<int> want((size_t)t.mW * t.mH, 0);
        const double r = 0.5 * c.across;
        for (size_t n = 0; n < wx.size(); n++) {
            for (int y = (int)wy[n] - 5; y <= (int)wy[n] + 5; y++)
                for (int x = (int)wx[n] - 5; x <= (int)wx[n] + 5; x++) {
                    const double dx = std::fabs(x + 0.5 - wx[n]), dy = std::fabs(y + 0.5 - wy[n]);
                    const double d = c.round ? std::hypot(dx, dy) : std::max(dx, dy);
                    int& w = want[(size_t)y * t.mW + x];
                    w = std::max(w, d <= r - 0.01 ? 2 : (d <= r + 0.01 ? 1 : 0));
                }
            const int x0 = (int)std::floor(wx[n] - 0.01), x1 = (int)std::floor(wx[n] + 0.01);
            const int y0 = (int)std::floor(wy[n] - 0.01), y1 = (int)std::floor(wy[n] + 0.01);
            for (int y = y0; y <= y1; y++)
                for (int x = x0; x <= x1; x++) {
                    int& w = want[(size_t)y * t.mW + x];
                    w = std::max(w, x0 == x1 && y0 == y1 ? 2 : 1);
                }
        }
        int lit = 0, wrong = 0;
        for (int y = 0; y < t.mH; y++)
            for (int x = 0; x < t.mW; x++) {
                const unsigned char* q = t.At(px, x, y);
                const bool on = q[0] + q[1] + q[2] > 0;
                const int w = want[(size_t)y * t.mW + x];
                lit += on;
                wrong += (on && w == 0) || (!on && w == 2);
            }
        EXPECT_EQ(wrong, 0) << lit << " lit";

        if (c.across <= 1) {
            EXPECT_EQ(lit, (int)ps.size());
        }
        if (c.across == 1)
            hvtest::SaveTestPicture(std::string("one_pixel_") + c.what + ".png", px, t.mW, t.mH);
    }
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
