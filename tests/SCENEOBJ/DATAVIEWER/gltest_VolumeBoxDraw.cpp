// The volume box drawn on the test program's GL context: a 64^3 field of a sphere as slices
// through each volume program, with the picture read back and saved; the program choice, the
// texture uploads, the mask's rewrite of the program source and nesting.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "GLSL/clsShaderCtrl.h"
#include "MODIFIER/clsNestedVolume.h"
#include "MODIFIER/clsVolumeBoolean.h"
#include "MODIFIER/clsVolumeCoord.h"
#include "MODIFIER/clsVolumeDownsize.h"
#include "MODIFIER/clsVolumeMask.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsVolumeBoxDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsDrawVolumeBox.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/DRAW/clsMeshObjDraw.h"
#include "SCENEOBJ/DRAW/clsPrimitiveDraw.h"
#include "SCENEOBJ/DRAW/clsSceneObjCtrlDraw.h"
#include "SCENEOBJ/MeshFixtures.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "CORE/clsModelHooks.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/EX/clswxLogGuiEX.h"
#include "support/GLRegistryFixture.h"
#include "support/HookSwap.h"
#include "support/LogCapture.h"
#include "support/OffscreenTarget.h"
#include "support/TestUtil.h"

namespace {

// A DF3 file of n^3 8-bit samples: 255 at the centre falling linearly to 0 at radius r (in
// units of the half edge), 0 outside.
std::string SphereField(int n, double r)
{
    std::string out;
    for (int k : {n, n, n}) {
        out += (char)((k >> 8) & 0xFF);
        out += (char)(k & 0xFF);
    }
    for (int z = 0; z < n; z++)
        for (int y = 0; y < n; y++)
            for (int x = 0; x < n; x++) {
                const double c[3] = {(x + 0.5) / n * 2 - 1, (y + 0.5) / n * 2 - 1, (z + 0.5) / n * 2 - 1};
                const double d = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
                out += (char)(unsigned char)std::lround(std::max(0.0, 1 - d / r) * 255);
            }
    return out;
}

// Each value of "Shader=" (with and without self shadow): the program it begins and its picture.
struct Program {
    int type;
    bool selfShadow;
    int index;
    const char* file;
};
const Program kPrograms[] = {{1, false, SHADER_VOLUME_BASIC, "volume_slices.png"},
                             {2, false, SHADER_VOLUME_PHONG, "volume_phong.png"},
                             {2, true, SHADER_VOLUME_PHONG_SHADOW, "volume_phong_shadow.png"},
                             {3, false, SHADER_VOLUME_SCATTER, "volume_scatter.png"},
                             {3, true, SHADER_VOLUME_SCATTER_SHADOW, "volume_scatter_shadow.png"},
                             {4, false, SHADER_VOLUME_SHADOW_MAP, "volume_shadowmap_program.png"}};

class VolumeBoxGL : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        InitializeShapes();
        simtest::SetClock(100, 0);
        mField = mDir.Write("sphere.df3", SphereField(64, 0.8));
    }
    void TearDown() override
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLRegistryFixture::TearDown();
    }
    SceneObjCtrl_cls* Scene() { return ClassProvider_cls::GetPCSceneObjCtrl(); }
    VolumeBox_cls* AddBox(const wxString& name)
    {
        ReadText("SceneObjCtrl::New::VolumeBox_cls::ANY::" + name + "\n");
        auto* box = static_cast<VolumeBox_cls*>(Scene()->GetPCFromName(name));
        if (!box) return nullptr;
        box->mCPath.SetBodyFromData(wxString::FromUTF8(mField.c_str()));
        box->mCDataSequence.SetBodyFromData(0LL);
        Scene()->Select("", false, false, false);
        return box;
    }
    // A box of the sphere field drawn through a program of kPrograms, "Alpha" 4 so that its
    // slices show strongly.
    VolumeBox_cls* AddStrongBox(const wxString& name)
    {
        VolumeBox_cls* box = AddBox(name);
        if (box) box->GetPCMaterial()->GetPCParamGroup("Alpha")->SetInitValue(4, 0, 0, 0);
        return box;
    }
    static void UseProgram(VolumeBox_cls* box, const Program& p)
    {
        box->mCShader.SetBodyFromData((long long)p.type);
        box->mCSelfShadow.SetBodyFromData(p.selfShadow ? 1LL : 0LL);
    }
    // "Inner", a 16^3 box of the even value 200, nested in the host by the modifier "Nest", the
    // nest marks made afresh.
    VolumeBox_cls* NestEvenBox(VolumeBox_cls* host)
    {
        ReadText("SceneObjCtrl::New::VolumeBox_cls::ANY::Inner\n");
        auto* inner = static_cast<VolumeBox_cls*>(Scene()->GetPCFromName("Inner"));
        if (!inner) return nullptr;
        std::string even = std::string("\0\x10\0\x10\0\x10", 6) + std::string(16 * 16 * 16, (char)200);
        inner->mCPath.SetBodyFromData(wxString::FromUTF8(mDir.Write("even.df3", even).c_str()));
        inner->mCDataSequence.SetBodyFromData(0LL);
        ReadText(host->GetStrTag() + "::New::Modifier::NestedVolume_cls::Nest\n");
        host->GetPCAttribute("Nest", 0)->GetPCItem("Target=")->SetBodyFromData("Inner");
        Scene()->InitializeStatusForDrawing();
        Scene()->CheckStatusForDrawing();
        return inner;
    }
    // An orthographic view of [-1.25, 1.25]^2 from +z, turned a little so that the slices are
    // oblique, with a white light from the upper left.
    static void BeginFrame(hvtest::OffscreenTarget& target)
    {
        target.Bind();
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1.25, 1.25, -1.25, 1.25, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        PlainLight0(-1, 1, 1);
        glRotated(20, 1, 0, 0);
        glRotated(-25, 0, 1, 0);
    }
    // The view of [-1.25, 1.25]^2 straight from +z, cleared.
    static void FrontView(hvtest::OffscreenTarget& target)
    {
        target.Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1.25, 1.25, -1.25, 1.25, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // One pass of the box: its preparation, then its drawing with one light.
    static void Draw(VolumeBox_cls* box, int k = 0)
    {
        box->mProcessedMark = 0;
        box->PrepareDraw(k, 0, true);
        VolumeBoxDraw_cls::GLDraw(*box, true, false, 1, k, 0);
    }
    std::vector<unsigned char> Picture(hvtest::OffscreenTarget& target, VolumeBox_cls* box, const std::string& name)
    {
        BeginFrame(target);
        Draw(box);
        std::vector<unsigned char> px = target.Read();
        hvtest::SaveTestPicture(name, px, target.mW, target.mH);
        return px;
    }
    hvtest::TempDir mDir;
    std::string mField;
};

TEST_F(VolumeBoxGL, SphereFieldThroughEveryProgram)
{
    hvtest::OffscreenTarget target(160, 160);
    ASSERT_TRUE(target.mOk);
    VolumeBox_cls* box = AddStrongBox("Vol");
    ASSERT_NE(box, nullptr);
    std::vector<int> centreRed;
    for (const auto& c : kPrograms) {
        UseProgram(box, c);
        const std::vector<unsigned char> px = Picture(target, box, c.file);
        EXPECT_EQ(box->mpCDrawVolumeBox->mShaderIndex, c.index) << c.file;
        EXPECT_TRUE(ClassProvider_cls::GetPCShaderCtrl()->mVCShaderItem[(size_t)c.index].mbLinked) << c.file;
        const unsigned char* corner = target.At(px, 4, 4);
        EXPECT_LT(corner[0] + corner[1] + corner[2], 10) << c.file;
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << c.file;
        if (c.type == 4) {
            // One ensemble sample keeps a fragment with the probability of its opacity.
            EXPECT_GT(CountLit(px), 300) << c.file;
            EXPECT_LT(CountLit(px), 160 * 160 / 2) << c.file;
            continue;
        }
        // A red core inside a green, fainter rim (the curve runs from transparent green to
        // opaque red); nothing outside the sphere.
        const unsigned char* centre = target.At(px, 80, 80);
        const unsigned char* rim = target.At(px, 80, 122);
        EXPECT_GT(centre[0], 40) << c.file;
        EXPECT_GT(centre[0] * (rim[1] + 1), rim[0] * (centre[1] + 1)) << c.file;
        EXPECT_GT(rim[1], rim[0]) << c.file;
        centreRed.push_back(centre[0]);
    }
    // Self shadowing darkens the lit core against the unshadowed program.
    EXPECT_LT(centreRed[2], centreRed[1]);
    EXPECT_LT(centreRed[4], centreRed[3]);

    // "Original": no program; index -1; the fixed pipeline still draws the slices.
    box->mCShader.SetBodyFromData(0LL);
    Picture(target, box, "volume_original.png");
    EXPECT_EQ(box->mpCDrawVolumeBox->mShaderIndex, -1);
    EXPECT_FALSE(box->mpCDrawVolumeBox->mVVCSlice.empty());
}

TEST_F(VolumeBoxGL, ProgramRecordAndTextureUploads)
{
    hvtest::OffscreenTarget target(64, 64);
    VolumeBox_cls* box = AddBox("Vol");
    ASSERT_NE(box, nullptr);
    // The program by type, and "VolumeShadowMap" for every type while the maps are rendered.
    struct {
        int type;
        bool selfShadow, map;
        int index;
    } table[] = {{0, false, false, -1},  {1, false, false, 11}, {2, false, false, 12}, {2, true, false, 13},
                 {3, false, false, 14},  {3, true, false, 15},  {4, false, false, 16}, {0, false, true, 16},
                 {2, true, true, 16},    {7, false, false, -2}};
    for (const auto& c : table)
        EXPECT_EQ(VolumeBoxDraw_cls::GetShaderIndex(c.type, c.selfShadow, c.map), c.index) << c.type;

    // Phong with self shadow: shadowAlpha = alpha / quality x factor.
    box->mCShader.SetBodyFromData(2LL);
    box->mCSelfShadow.SetBodyFromData(1LL);
    BeginFrame(target);
    Draw(box);
    ShaderItem_cls& item = ClassProvider_cls::GetPCShaderCtrl()->mVCShaderItem[SHADER_VOLUME_PHONG_SHADOW];
    ASSERT_TRUE(item.mbLinked);
    float shadowAlpha = 0;
    glGetUniformfv(item.mProgram, glGetUniformLocation(item.mProgram, "shadowAlpha"), &shadowAlpha);
    EXPECT_FLOAT_EQ(shadowAlpha, 0.0625f);

    // A pass over unchanged voxels keeps the texture; a rebuild uploads again, into the same
    // texture while the sizes stay, into a new one when a downsizing changes them.
    const GLuint texture = box->mpCCurrent->mTextureID;
    ASSERT_NE(texture, 0u);
    Draw(box);
    Draw(box, 1);
    EXPECT_EQ(box->mpCCurrent->mTextureID, texture);
    const int uploads = box->mpCCurrent->mTextureCounter;
    box->Reload();
    Draw(box);
    EXPECT_EQ(box->mpCCurrent->mTextureID, texture);
    EXPECT_NE(box->mpCCurrent->mTextureCounter, uploads);
    EXPECT_EQ(box->mpCCurrent->mTextureCounter, box->mpCCurrent->mPrepareCounter);
    ReadText(box->GetStrTag() + "::New::DataProc::VolumeDownsize_cls::Down\n");
    Draw(box);
    EXPECT_NE(box->mpCCurrent->mTextureID, 0u);
    EXPECT_EQ(box->mpCCurrent->mTextureCounter, box->mpCCurrent->mPrepareCounter);
    EXPECT_FALSE(glIsTexture(texture));
}

// A changed processing signature rebuilds the volume and logs the new and the stored signature
// once, at message level, so that the log pane shows it.
TEST_F(VolumeBoxGL, RebuildLineReachesTheLogPane)
{
    hvtest::OffscreenTarget target(64, 64);
    VolumeBox_cls* box = AddBox("Vol");
    ASSERT_NE(box, nullptr);
    BeginFrame(target);
    Draw(box);
    const wxString before = box->mpCCurrent->mStrProcCounter;
    hvtest::LogCapture log;
    ReadText(box->GetStrTag() + "::New::DataProc::VolumeDownsize_cls::Down\n");
    Draw(box);
    const wxString after = box->mpCCurrent->mStrProcCounter;
    ASSERT_NE(after, before);
    int lines = 0;
    for (size_t i = 0; i < log.mMessages.size(); ++i) {
        const wxString& text = log.mMessages[i];
        if (!text.Contains(after)) continue;
        ++lines;
        EXPECT_EQ(log.mLevels[i], (wxLogLevel)wxLOG_Message) << text;
        EXPECT_EQ(text, after + "\n" + before + "\n");
    }
    EXPECT_EQ(lines, 1);
    // An unchanged signature logs nothing.
    const size_t logged = log.mMessages.size();
    Draw(box);
    EXPECT_EQ(log.mMessages.size(), logged);

    // The program's log target, which the log pane reads, keeps the next one.
    wxLogGuiEX pane;
    wxLog* old = wxLog::SetActiveTarget(&pane);
    box->GetPCDataProc("Down", 0)->GetPCItem("Validity=")->SetBodyFromData(0LL);
    Draw(box);
    pane.Flush();
    wxLog::SetActiveTarget(old);
    const wxString off = box->mpCCurrent->mStrProcCounter;
    EXPECT_NE(off, after);
    bool shown = false;
    for (const wxString& line : pane.mAstrLog) shown = shown || line.Contains(after);
    EXPECT_TRUE(shown);
}

TEST_F(VolumeBoxGL, MaskRewritesTheProgramOncePerChange)
{
    hvtest::OffscreenTarget target(160, 160);
    VolumeBox_cls* box = AddBox("Vol");
    ASSERT_NE(box, nullptr);
    box->GetPCMaterial()->GetPCParamGroup("Alpha")->SetInitValue(4, 0, 0, 0);
    ShaderItem_cls& item = ClassProvider_cls::GetPCShaderCtrl()->mVCShaderItem[SHADER_VOLUME_BASIC];
    BeginFrame(target);
    Draw(box);
    const GLuint plain = item.mProgram;
    ASSERT_NE(plain, 0u);
    Draw(box);
    EXPECT_EQ(item.mProgram, plain);

    // A mask keeping x above 0.5 only: one rebuild, none for an unchanged mask.
    ReadText(box->GetStrTag() + "::New::Modifier::VolumeMask_cls::Mask\n");
    auto* mask = dynamic_cast<VolumeMask_cls*>(box->GetPCAttribute("Mask", 0));
    ASSERT_NE(mask, nullptr);
    mask->GetPCParamGroup("X Min/Max")->SetInitValue(0.5, 1, 0, 0);
    const std::vector<unsigned char> px = Picture(target, box, "volume_mask.png");
    const GLuint masked = item.mProgram;
    EXPECT_NE(masked, plain);
    EXPECT_NE(item.mStrWorkingFragment.Find("const float xmin = 0.500000;"), wxNOT_FOUND);
    EXPECT_EQ(item.mStrWorkingFragment.Find("//##FUNC_VOLUME_MASK_BEGIN##"), wxNOT_FOUND);
    Draw(box);
    EXPECT_EQ(item.mProgram, masked);
    // The left half of the sphere is gone, the right half stays.
    int left = 0, right = 0;
    for (int y = 60; y < 100; y++)
        for (int x = 0; x < 160; x++) (x < 50 ? left : right) += target.At(px, x, y)[0] > 40;
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 200);

    // A changed bound rebuilds once; switching the mask off returns to the plain source.
    mask->GetPCParamGroup("X Min/Max")->SetInitValue(0.25, 1, 0, 0);
    Draw(box);
    const GLuint moved = item.mProgram;
    EXPECT_NE(moved, masked);
    Draw(box);
    EXPECT_EQ(item.mProgram, moved);
    mask->mCValidity.SetBodyFromData(0LL);
    Draw(box);
    EXPECT_NE(item.mStrWorkingFragment.Find("//##FUNC_VOLUME_MASK_BEGIN##"), wxNOT_FOUND);
    const GLuint again = item.mProgram;
    Draw(box);
    EXPECT_EQ(item.mProgram, again);
}

TEST_F(VolumeBoxGL, NestedBoxIsDrawnOnlyThroughItsHost)
{
    hvtest::OffscreenTarget target(160, 160);
    VolumeBox_cls* host = AddBox("Host");
    VolumeBox_cls* inner = AddBox("Inner");
    ASSERT_TRUE(host && inner);
    // The inner box stands to the right, outside the host.
    inner->GetPCParamGroup("Position", "")->SetInitValue(3, 0, 0, 0);
    ReadText(host->GetStrTag() + "::New::Modifier::NestedVolume_cls::Nest\n");
    auto* nest = dynamic_cast<NestedVolume_cls*>(host->GetPCAttribute("Nest", 0));
    ASSERT_NE(nest, nullptr);
    nest->mCTarget.SetBodyFromData("Inner");
    target.Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 5, -3.5, 3.5, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    PositionAndDirection_cls eye, next;
    eye.mPosition = Position_cls(0, 0, 5);
    next = eye;
    float m[16], mi[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int i = 0; i < 16; i++) mi[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    int light = GL_LIGHT0;
    SceneObjCtrlDraw_cls::GLDrawObjects(*Scene(), false, false, true, light, 0, 0, eye, next, m, mi, m, mi, nullptr, true,
                                       false);
    std::vector<unsigned char> px = target.Read();
    hvtest::SaveTestPicture("volume_nested.png", px, target.mW, target.mH);
    EXPECT_TRUE(inner->mbNested);
    EXPECT_FALSE(host->mbNested);
    // The host shows; the inner box's own place stays dark.
    const int hostX = (int)((0 + 2) / 7.0 * 160), innerX = (int)((3 + 2) / 7.0 * 160);
    EXPECT_GT(target.At(px, hostX, 80)[0], 30);
    EXPECT_LT(target.At(px, innerX, 80)[0], 5);
    EXPECT_EQ(inner->mpCCurrent->mNumX, 64);  // prepared for its host all the same
}

// While no box nests another the volume programs are built without the nests' code, which the
// software renderer would run for every sample: a box draws the same picture, to the byte,
// either way. One nesting anywhere in the scene keeps the code in for every box, so that boxes
// drawn in turn share one program without rebuilding it; it goes again with the nesting.
TEST_F(VolumeBoxGL, ProgramsWithoutTheNestsCodeDrawTheSamePicture)
{
    hvtest::OffscreenTarget target(160, 160);
    ASSERT_TRUE(target.mOk);
    VolumeBox_cls* box = AddStrongBox("Vol");
    ASSERT_NE(box, nullptr);
    // The programs the nests' code is left out of (the shadow-map program keeps it).
    auto each = [&](bool expectWithout, std::vector<std::vector<unsigned char>>& pictures) {
        for (const auto& p : kPrograms) {
            if (p.type == 4) continue;
            UseProgram(box, p);
            pictures.push_back(Picture(target, box, "volume_nests_" + std::to_string(p.index) + ".png"));
            const ShaderItem_cls& item = ClassProvider_cls::GetPCShaderCtrl()->mVCShaderItem[(size_t)p.index];
            EXPECT_EQ(VolumeBoxDraw_cls::IsBuiltWithoutNests(item), expectWithout) << p.index;
            EXPECT_TRUE(item.mbLinked) << p.index;
        }
    };
    std::vector<std::vector<unsigned char>> without, with;
    each(true, without);
    VolumeBox_cls* host = AddBox("Host");
    ASSERT_NE(host, nullptr);
    VolumeBox_cls* inner = NestEvenBox(host);
    ASSERT_NE(inner, nullptr);
    each(false, with);
    ASSERT_EQ(without.size(), with.size());
    for (size_t i = 0; i < without.size(); i++) {
        EXPECT_EQ(without[i], with[i]) << kPrograms[i].file;
        EXPECT_GT(CountLit(without[i]), 1000) << kPrograms[i].file;
    }

    // The box and the host drawn in turn keep one program.
    box->mCShader.SetBodyFromData(1LL);
    ShaderItem_cls& basic = ClassProvider_cls::GetPCShaderCtrl()->mVCShaderItem[SHADER_VOLUME_BASIC];
    Draw(box);
    const GLuint program = basic.mProgram;
    for (int i = 0; i < 2; i++) {
        Draw(host);
        Draw(box);
    }
    EXPECT_EQ(basic.mProgram, program);
    // Without the nesting the code goes, once.
    host->GetPCAttribute("Nest", 0)->GetPCItem("Validity=")->SetBodyFromData(0LL);
    Draw(box);
    EXPECT_TRUE(VolumeBoxDraw_cls::IsBuiltWithoutNests(basic));
    const GLuint rebuilt = basic.mProgram;
    Draw(host);
    Draw(box);
    EXPECT_EQ(basic.mProgram, rebuilt);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// A plane through the middle of the volume shows the middle slice; a mesh cube the volume's
// outer faces (dark: the field is 0 there); the section follows "Alpha" and skips a volume of
// zero scale.
TEST_F(VolumeBoxGL, CrossSectionsOfAPlaneAndAMesh)
{
    hvtest::OffscreenTarget target(160, 160);
    ASSERT_NE(AddBox("Vol"), nullptr);
    ReadText("SceneObjCtrl::New::Primitive_cls::Plane::Cut\n");
    auto* plane = static_cast<Primitive_cls*>(Scene()->GetPCFromName("Cut"));
    ASSERT_NE(plane, nullptr);
    Material_cls* material = plane->GetPCMaterial();
    material->mCShaderType.SetBodyFromData(6LL);
    material->mCLinkedVolume.SetBodyFromData("Vol");
    auto draw = [&](const std::string& name) {
        FrontView(target);
        plane->mProcessedMark = 0;
        PrimitiveDraw_cls::GLDraw(*plane, false, 0, 0, 0, 0, false);
        std::vector<unsigned char> px = target.Read();
        hvtest::SaveTestPicture(name, px, target.mW, target.mH);
        return px;
    };
    // Only the volume: the box itself is hidden.
    Scene()->GetPCFromName("Vol")->mCVisible.SetBodyFromData(0LL);
    std::vector<unsigned char> px = draw("volume_cross_section.png");
    const unsigned char* centre = target.At(px, 80, 80);
    EXPECT_GT(centre[0], 200);  // value 255: opaque red
    EXPECT_LT(centre[1], 30);
    const unsigned char* ring = target.At(px, 80, 120);
    EXPECT_GT(ring[1], ring[0]);  // low values: green, fading out
    EXPECT_LT(target.At(px, 20, 20)[1], 5);  // value 0: transparent
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_EQ(ClassProvider_cls::GetPCShaderCtrl()->mVCShaderItem[SHADER_VOLUME_CROSS_SECTION].mbLinked, true);

    material->GetPCParamGroup("Alpha")->SetInitValue(0.5, 0, 0, 0);
    px = draw("volume_cross_section_half.png");
    EXPECT_NEAR(target.At(px, 80, 80)[0], centre[0] / 2, 12);

    // A volume of zero scale: nothing drawn, no error.
    Scene()->GetPCFromName("Vol")->GetPCParamGroup("Scale", "")->SetInitValue(1, 0, 1, 0);
    px = draw("volume_cross_section_none.png");
    EXPECT_EQ(CountLit(px, 5), 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

    // A linked name that is no volume box: nothing drawn.
    Scene()->GetPCFromName("Vol")->GetPCParamGroup("Scale", "")->SetInitValue(1, 1, 1, 0);
    material->mCLinkedVolume.SetBodyFromData("Cut");
    px = draw("volume_cross_section_nolink.png");
    EXPECT_EQ(CountLit(px, 5), 0);

    // A round nest in a host shown in spherical coordinates from radius 0.6: the section shows
    // the nest where the host has no data.
    material->mCLinkedVolume.SetBodyFromData("Vol");
    material->GetPCParamGroup("Alpha")->SetInitValue(1, 0, 0, 0);
    auto* host = static_cast<VolumeBox_cls*>(Scene()->GetPCFromName("Vol"));
    ReadText(host->GetStrTag() + "::New::Modifier::VolumeCoord_cls::Coord\n");
    host->GetPCAttribute("Coord", 0)->GetPCParamGroup("R Min/Max")->SetInitValue(0.6, 1, 0, 0);
    px = draw("volume_cross_section_spherical_hollow.png");
    EXPECT_LT(target.At(px, 80, 80)[0], 5) << "no host data at the centre";
    ASSERT_NE(NestEvenBox(host), nullptr);
    host->GetPCAttribute("Nest", 0)->GetPCItem("NestType=")->SetBodyFromData(1LL);
    host->PrepareDraw(0, 0, true);
    EXPECT_EQ(host->GetNestType(), 2);
    px = draw("volume_cross_section_spherical_nest.png");
    EXPECT_GT(target.At(px, 80, 80)[0], 40);
    EXPECT_GT(target.At(px, 80, 80)[0], target.At(px, 80, 80)[1]);
    host->GetPCAttribute("Nest", 0)->GetPCItem("Validity=")->SetBodyFromData(0LL);
    host->GetPCAttribute("Coord", 0)->GetPCItem("Validity=")->SetBodyFromData(0LL);

    // A mesh sphere of radius 0.5 shows the field on its surface: value about 96 all round.
    ReadText("SceneObjCtrl::New::MeshObj_cls::ANY::Ball\n");
    auto* mesh = static_cast<MeshObj_cls*>(Scene()->GetPCFromName("Ball"));
    ASSERT_NE(mesh, nullptr);
    mesh->mCPath.SetBodyFromData(wxString(mDir.Write("ball.obj", meshfix::SphereObj(16, 24))));
    mesh->GetPCParamGroup("Scale", "")->SetInitValue(0.5, 0.5, 0.5, 0);
    mesh->mpCMaterial->mCShaderType.SetBodyFromData(6LL);
    mesh->mpCMaterial->mCLinkedVolume.SetBodyFromData("Vol");
    FrontView(target);
    glScaled(0.5, 0.5, 0.5);
    MeshObjDraw_cls::GLDraw(*mesh, 0, 0, 0, 0);
    px = target.Read();
    hvtest::SaveTestPicture("volume_cross_section_mesh.png", px, target.mW, target.mH);
    EXPECT_GT(CountLit(px, 30), 1500);
    EXPECT_LT(target.At(px, 10, 10)[0] + target.At(px, 10, 10)[1], 5);
}

// The custom coordinate text squeezes the volume into the left half of the box (x scaled by p0);
// the program is rebuilt only when the modifier's state changes, also for a spherical one
// whose text would come out the same; a text that does not build leaves the program before.
TEST_F(VolumeBoxGL, CoordinateDeformationRebuildsOnlyOnChange)
{
    hvtest::OffscreenTarget target(160, 160);
    VolumeBox_cls* box = AddBox("Vol");
    ASSERT_NE(box, nullptr);
    box->GetPCMaterial()->GetPCParamGroup("Alpha")->SetInitValue(4, 0, 0, 0);
    ShaderItem_cls& item = ClassProvider_cls::GetPCShaderCtrl()->mVCShaderItem[SHADER_VOLUME_BASIC];
    auto front = [&](const std::string& name) {
        FrontView(target);
        Draw(box);
        std::vector<unsigned char> px = target.Read();
        hvtest::SaveTestPicture(name, px, target.mW, target.mH);
        return px;
    };
    std::vector<unsigned char> px = front("volume_coord_plain.png");
    EXPECT_GT(target.At(px, 112, 80)[0], 40);  // box x 0.25 to the right: inside the sphere
    const GLuint plain = item.mProgram;

    ReadText(box->GetStrTag() + "::New::Modifier::VolumeCoord_cls::Coord\n");
    auto* coord = dynamic_cast<VolumeCoord_cls*>(box->GetPCAttribute("Coord", 0));
    ASSERT_NE(coord, nullptr);
    coord->mCCoordType.SetBodyFromData(1);
    coord->mCCustomCoord.SetBodyFromData(wxString("vec3 GetDeformCoord(vec3 vecOrg){\n\treturn vec3(vecOrg.x * #p0#, "
                                                  "vecOrg.y, vecOrg.z);\n}\n#define GUSEMATRIX 0\n") +
                                         "mat3 GetDeformNormalMatrix(vec3 vecOrg, vec3 deformedCoord){\n"
                                         "\treturn mat3(1.0);\n}\n");
    coord->GetPCParamGroup("Custom")->SetInitValue(2, 0, 0, 0);
    px = front("volume_coord_custom.png");
    const GLuint squeezed = item.mProgram;
    EXPECT_NE(squeezed, plain);
    EXPECT_NE(item.mStrWorkingFragment.Find("vecOrg.x * 2.000000"), wxNOT_FOUND);
    // The sphere now sits in the left half (its centre at box x -0.5), the right half is empty.
    EXPECT_GT(target.At(px, 48, 80)[0], 40);
    EXPECT_LT(target.At(px, 112, 80)[0] + target.At(px, 112, 80)[1], 5);
    front("volume_coord_custom.png");
    EXPECT_EQ(item.mProgram, squeezed);

    // Spherical: the template's radii; p0 counts too although the text stays the same.
    coord->mCCoordType.SetBodyFromData(0);
    coord->GetPCParamGroup("R Min/Max")->SetInitValue(0, 1, 0, 0);
    px = front("volume_coord_spherical.png");
    const GLuint spherical = item.mProgram;
    EXPECT_NE(spherical, squeezed);
    EXPECT_NE(item.mStrWorkingFragment.Find("float rmax = 1.000000;"), wxNOT_FOUND);
    EXPECT_LT(target.At(px, 8, 8)[0] + target.At(px, 8, 8)[1], 5);  // corner: beyond the radius
    EXPECT_GT(CountLit(px, 30), 200);
    front("volume_coord_spherical.png");
    EXPECT_EQ(item.mProgram, spherical);
    coord->GetPCParamGroup("Custom")->SetInitValue(3, 0, 0, 0);
    front("volume_coord_spherical.png");
    EXPECT_NE(item.mProgram, spherical);
    const GLuint rebuilt = item.mProgram;

    // Custom text that is no GLSL: the program before stays, the log says why, once.
    coord->mCCoordType.SetBodyFromData(1);
    coord->mCCustomCoord.SetBodyFromData("this is not GLSL");
    {
        hvtest::LogCapture log;
        px = front("volume_coord_broken.png");
        EXPECT_EQ(item.mProgram, rebuilt);
        EXPECT_TRUE(item.mbLinked);
        EXPECT_NE(log.All().Find("VolumeBasic::fragment"), wxNOT_FOUND);
        EXPECT_NE(log.All().Find("stays in use"), wxNOT_FOUND);
        EXPECT_GT(CountLit(px, 30), 200);  // still drawn
        const size_t lines = log.mMessages.size();
        front("volume_coord_broken.png");
        EXPECT_EQ(log.mMessages.size(), lines);
        EXPECT_EQ(item.mProgram, rebuilt);
    }
    // With the mask as well: the coordinate text first, then the mask's.
    ReadText(box->GetStrTag() + "::New::Modifier::VolumeMask_cls::Mask\n");
    coord->mCCustomCoord.SetBodyFromData(VolumeCoord_cls::mscDefaultCustom);
    front("volume_coord_and_mask.png");
    EXPECT_NE(item.mProgram, rebuilt);
    EXPECT_NE(item.mStrWorkingFragment.Find("\treturn vecOrg;"), wxNOT_FOUND);
    EXPECT_NE(item.mStrWorkingFragment.Find("const float xmin = 0.000000;"), wxNOT_FOUND);
    // Both off: the source as read (without the nests' code: nothing nests).
    coord->mCValidity.SetBodyFromData(0LL);
    box->GetPCAttribute("Mask", 0)->GetPCItem("Validity=")->SetBodyFromData(0LL);
    front("volume_coord_off.png");
    EXPECT_EQ(item.mStrWorkingFragment, VolumeBoxDraw_cls::WithoutNests(item.mStrFragment));
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Nesting A -> B -> C -> D -> E: the host draws B, C and D on units 2 to 4 with the sizes and
// rims of the first three nestings; E is hidden and gets no texture.
TEST_F(VolumeBoxGL, NestedChainUsesUnitsTwoToFour)
{
    hvtest::OffscreenTarget target(96, 96);
    const char* names[5] = {"A", "B", "C", "D", "E"};
    VolumeBox_cls* boxes[5];
    for (int i = 0; i < 5; i++) {
        boxes[i] = AddBox(names[i]);
        ASSERT_NE(boxes[i], nullptr);
    }
    ShaderItem_cls& item = ClassProvider_cls::GetPCShaderCtrl()->mVCShaderItem[SHADER_VOLUME_BASIC];
    auto uniforms = [&](const char* name) {
        std::vector<float> v(3, -1.0f);
        for (int k = 0; k < 3; k++)
            glGetUniformfv(item.mProgram, glGetUniformLocation(item.mProgram, wxString::Format("%s[%d]", name, k).c_str()),
                           &v[(size_t)k]);
        return v;
    };
    auto nestType = [&]() {
        GLint t = -1;
        glGetUniformiv(item.mProgram, glGetUniformLocation(item.mProgram, "nestType"), &t);
        return t;
    };
    auto draw = [&]() {
        Scene()->InitializeStatusForDrawing();
        Scene()->CheckStatusForDrawing();
        FrontView(target);
        Draw(boxes[0]);
    };
    // A new nesting without a target: the host as before, nothing nested, and the program
    // without the nests' code (which keeps only the first size).
    ReadText(boxes[0]->GetStrTag() + "::New::Modifier::NestedVolume_cls::Nest\n");
    auto* first = dynamic_cast<NestedVolume_cls*>(boxes[0]->GetPCAttribute("Nest", 0));
    ASSERT_NE(first, nullptr);
    draw();
    EXPECT_TRUE(VolumeBoxDraw_cls::IsBuiltWithoutNests(item));
    EXPECT_EQ(uniforms("nestSize")[0], 0.0f);
    EXPECT_EQ(nestType(), 0);

    first->SelectObject("B");
    draw();
    EXPECT_FALSE(VolumeBoxDraw_cls::IsBuiltWithoutNests(item));
    EXPECT_TRUE(boxes[1]->mbNested);
    EXPECT_EQ(uniforms("nestSize"), (std::vector<float>{0.5f, 0, 0}));
    EXPECT_EQ(uniforms("nestRim"), (std::vector<float>{0.01f, 0, 0}));

    const float sizes[3] = {0.4f, 0.3f, 0.2f};
    for (int i = 1; i < 4; i++) {
        ReadText(boxes[i]->GetStrTag() + "::New::Modifier::NestedVolume_cls::Nest\n");
        auto* nest = dynamic_cast<NestedVolume_cls*>(boxes[i]->GetPCAttribute("Nest", 0));
        ASSERT_NE(nest, nullptr);
        nest->mCTarget.SetBodyFromData(names[i + 1]);
        nest->mCNestSize.SetBodyFromData((double)sizes[i - 1]);
    }
    first->mCNestType.SetBodyFromData(1);
    draw();
    for (int i = 1; i < 5; i++) EXPECT_TRUE(boxes[i]->mbNested) << names[i];
    EXPECT_EQ(uniforms("nestSize"), (std::vector<float>{0.5f, 0.4f, 0.3f}));
    EXPECT_EQ(nestType(), 1);
    // The bindings the draw makes (it restores the texture state afterwards).
    float boundSizes[3], boundRims[3];
    VolumeBoxDraw_cls::PrepareTextureAll(*boxes[0], boxes[0]->GetPCDrawMaterial(), boundSizes, boundRims);
    EXPECT_EQ(std::vector<float>(boundRims, boundRims + 3), (std::vector<float>{0.01f, 0.01f, 0.01f}));
    for (int unit = 1; unit <= 4; unit++) {
        glActiveTexture(GL_TEXTURE0 + unit);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_3D, &bound);
        EXPECT_EQ((GLuint)bound, boxes[unit - 1]->mpCCurrent->mTextureID) << "unit " << unit;
        EXPECT_NE(bound, 0) << "unit " << unit;
    }
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_TEXTURE_3D);
    EXPECT_EQ(boxes[4]->mpCCurrent->mTextureID, 0u);
    // With a valid spherical coordinate modifier on the host a sphere nest counts as 2.
    ReadText(boxes[0]->GetStrTag() + "::New::Modifier::VolumeCoord_cls::Coord\n");
    draw();
    EXPECT_EQ(nestType(), 2);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// Each volume modifier on the 64^3 sphere field, seen from the front, against the plain volume.
TEST_F(VolumeBoxGL, EveryVolumeModifierSeenFromTheFront)
{
    hvtest::OffscreenTarget target(160, 160);
    VolumeBox_cls* box = AddBox("Vol");
    ASSERT_NE(box, nullptr);
    box->GetPCMaterial()->GetPCParamGroup("Alpha")->SetInitValue(4, 0, 0, 0);
    auto front = [&](const std::string& name) {
        FrontView(target);
        Draw(box);
        std::vector<unsigned char> px = target.Read();
        hvtest::SaveTestPicture(name, px, target.mW, target.mH);
        return px;
    };
    const std::vector<unsigned char> plain = front("volume_mod_plain.png");
    const int plainLit = CountLit(plain, 30);
    ASSERT_GT(plainLit, 1000);

    // Downsizing by 8: an 8^3 grid, still the sphere, coarser.
    ReadText(box->GetStrTag() + "::New::DataProc::VolumeDownsize_cls::Down\n");
    auto* down = dynamic_cast<VolumeDownsize_cls*>(box->GetPCDataProc("Down", 0));
    ASSERT_NE(down, nullptr);
    for (ConfItemINT_cls* d : {&down->mCDownsizeX, &down->mCDownsizeY, &down->mCDownsizeZ}) d->SetBodyFromData(8);
    std::vector<unsigned char> px = front("volume_mod_downsize.png");
    EXPECT_EQ(box->mpCCurrent->mNumX, 8);
    EXPECT_GT(target.At(px, 80, 80)[0], 40);
    down->mCValidity.SetBodyFromData(0LL);

    // Boolean box: the data left of x = 0.5 only.
    ReadText(box->GetStrTag() + "::New::DataProc::VolumeBoolean_cls::Half\n");
    auto* half = dynamic_cast<VolumeBoolean_cls*>(box->GetPCDataProc("Half", 0));
    ASSERT_NE(half, nullptr);
    half->GetPCParamGroup("X Min/Max")->SetInitValue(0, 0.5, 0, 0);
    px = front("volume_mod_boolean_box.png");
    EXPECT_GT(target.At(px, 60, 80)[0], 40);
    EXPECT_LT(target.At(px, 100, 80)[0], 5);

    // Boolean by a primitive: a sphere of radius 0.4 cut out of the middle ("Diffierence").
    half->mCValidity.SetBodyFromData(0LL);
    ReadText("SceneObjCtrl::New::Primitive_cls::Sphere::Core\n");
    SceneObj_cls* core = Scene()->GetPCFromName("Core");
    ASSERT_NE(core, nullptr);
    core->GetPCParamGroup("Scale", "")->SetInitValue(0.4, 0.4, 0.4, 0);
    core->mCVisible.SetBodyFromData(0LL);
    ReadText(box->GetStrTag() + "::New::DataProc::VolumeBoolean_cls::Hollow\n");
    auto* hollow = dynamic_cast<VolumeBoolean_cls*>(box->GetPCDataProc("Hollow", 0));
    ASSERT_NE(hollow, nullptr);
    hollow->mCBooleanShape.SetBodyFromData(2);
    hollow->mCBooleanType.SetBodyFromData(1);
    hollow->SelectObject("Core");
    px = front("volume_mod_boolean_object.png");
    EXPECT_LT(target.At(px, 80, 80)[0] + 30, target.At(plain, 80, 80)[0]);  // the red core is gone
    EXPECT_GT(target.At(px, 80, 122)[1], 5);                                 // the rim stays
    hollow->mCValidity.SetBodyFromData(0LL);

    // Mask: samples right of x = 0.5 only (the data stays whole).
    ReadText(box->GetStrTag() + "::New::Modifier::VolumeMask_cls::Mask\n");
    auto* mask = dynamic_cast<VolumeMask_cls*>(box->GetPCAttribute("Mask", 0));
    ASSERT_NE(mask, nullptr);
    mask->GetPCParamGroup("X Min/Max")->SetInitValue(0.5, 1, 0, 0);
    px = front("volume_mod_mask.png");
    EXPECT_LT(target.At(px, 60, 80)[0], 5);
    EXPECT_GT(target.At(px, 100, 80)[0], 40);
    mask->mCValidity.SetBodyFromData(0LL);

    // Spherical coordinates: the data's x axis becomes the radius.
    ReadText(box->GetStrTag() + "::New::Modifier::VolumeCoord_cls::Coord\n");
    px = front("volume_mod_spherical.png");
    EXPECT_GT(CountLit(px, 30), 200);
    EXPECT_LT(target.At(px, 8, 8)[0] + target.At(px, 8, 8)[1], 5);
    box->GetPCAttribute("Coord", 0)->GetPCItem("Validity=")->SetBodyFromData(0LL);

    // Nesting a box of an even value 200 at half size: a red box in the middle, the host's
    // green rim around it.
    ASSERT_NE(NestEvenBox(box), nullptr);
    px = front("volume_mod_nested.png");
    EXPECT_GT(target.At(px, 80, 80)[0], target.At(px, 80, 80)[1]);  // the nest: red
    EXPECT_GT(target.At(px, 80, 122)[1], target.At(px, 80, 122)[0]);  // the host's rim: green
    EXPECT_GT(target.At(px, 100, 100)[0], target.At(px, 100, 100)[1]);  // a box: red in its corner

    // A sphere nest in a host shown in spherical coordinates stays a round ball in the box.
    box->GetPCAttribute("Nest", 0)->GetPCItem("NestType=")->SetBodyFromData(1LL);
    box->GetPCAttribute("Coord", 0)->GetPCItem("Validity=")->SetBodyFromData(1LL);
    px = front("volume_mod_nested_spherical.png");
    EXPECT_EQ(box->GetNestType(), 2);
    EXPECT_GT(target.At(px, 80, 80)[0], target.At(px, 80, 80)[1]);    // the ball: red
    EXPECT_LT(target.At(px, 100, 100)[0], target.At(px, 100, 100)[1] + 5);  // outside it: no red

    // With the radius starting at 0.6 the host has no data where the ball stands: the ball stays.
    box->GetPCAttribute("Coord", 0)->GetPCParamGroup("R Min/Max")->SetInitValue(0.6, 1, 0, 0);
    px = front("volume_mod_nested_spherical_hollow.png");
    EXPECT_GT(target.At(px, 80, 80)[0], 40);
    EXPECT_GT(target.At(px, 80, 80)[0], target.At(px, 80, 80)[1]);
    EXPECT_GT(target.At(px, 68, 80)[0], target.At(px, 68, 80)[1]);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

}  // namespace

// A slice export onto a disk that fills up part way (the 64^3 field as 64 PNG slices on a file
// system of 200 KB): the step waits for its slices, stops at the first that cannot be written
// (no more than the three written alongside it are tried after it), names it with the reason,
// and the step is not marked as exported; the slices written are whole and nothing hidden is
// left.
TEST_F(VolumeBoxGL, SliceExportOntoAFullDiskStopsUnmarked)
{
    const std::string small = mDir.File("small");
    hvtest::SmallDisk disk(small, "200k");
    if (!disk.IsMounted()) GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    hvtest::OffscreenTarget target(64, 64);
    VolumeBox_cls* box = AddBox("Vol");
    ASSERT_NE(box, nullptr);
    BeginFrame(target);
    Draw(box);  // the data read
    box->mCExportFileType.SetBodyFromData(1LL);
    box->mCPathExporter.SetBodyFromData(wxString(small + "/vol_0000.png"));
    static std::vector<wxString> posted;
    posted.clear();
    hvtest::HookSwap<ModelHooks_cls> hooks;
    hooks.mHooks.mpPostLog = [](const wxString& text) { posted.push_back(text); };
    hooks.mHooks.mpMessageBox = [](const wxString& text, const wxString&) { posted.push_back("box: " + text); };
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    ASSERT_NE(time, nullptr);
    ASSERT_TRUE(box->Export());
    time->ExportCommand();
    BeginFrame(target);
    Draw(box);
    EXPECT_FALSE(time->mbExportStepDone);
    EXPECT_FALSE(box->mbExporting);

    auto slice = [&](int z) { return wxString::Format("%s/vol_0000_%04d.png", small, z); };
    int firstMissing = -1, afterIt = 0;
    for (int z = 0; z < 64; z++) {
        if (!wxFileExists(slice(z))) {
            if (firstMissing < 0) firstMissing = z;
            continue;
        }
        if (firstMissing >= 0) afterIt++;
        wxLogNull quiet;
        wxImage image(slice(z), wxBITMAP_TYPE_PNG);
        EXPECT_TRUE(image.IsOk() && image.GetSize() == wxSize(64, 64)) << z;
    }
    ASSERT_GT(firstMissing, 0);
    EXPECT_LE(afterIt, 3);
    int told = 0;
    for (const wxString& text : posted)
        if (text.StartsWith("Slice export failed at ")) {
            told++;
            EXPECT_EQ(text, "Slice export failed at " + slice(firstMissing) + ": the file could not be written: " +
                                wxSysErrorMsgStr(ENOSPC) + "::VolumeExport\n");
        }
    EXPECT_EQ(told, 1);
    // The run's stop names the slice and the reason too, not only the log.
    EXPECT_NE(time->mstrRunStopped.Find(slice(firstMissing) + ": the file could not be written: " + wxSysErrorMsgStr(ENOSPC)),
              wxNOT_FOUND)
        << time->mstrRunStopped;
    for (const auto& entry : std::filesystem::directory_iterator(small))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}
