// Primitives drawn: the six shapes, a selected Empty, a selected wireframe and the shadow pass.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <string>
#include <vector>

#include "MYGL/clsShadowMapCtrl.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DRAW/clsPrimitiveDraw.h"
#include "SCENEOBJ/DRAW/clsSceneObjDraw.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "support/GLRegistryFixture.h"
#include "support/TestUtil.h"

namespace {

// Size of the viewport and of every read-back frame, so the lit-pixel limits below are for 320 x
// 240 pixels.
const int PrimW = 320, PrimH = 240;

class PrimitiveGL : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        InitializeShapes();
        ClassProvider_cls::GetPCShadowMapCtrl()->BindShadowMap(0, 0);
        // The viewport must match the size passed to ReadFrame, or the counts would cover part of
        // the frame or pixels that were never drawn.
        glViewport(0, 0, PrimW, PrimH);
    }
    Primitive_cls* Prim(const char* type, const char* name)
    {
        // Creates the object through the text command path, then looks it up by name; the cast
        // assumes that the name belongs to a primitive, and a null result is left to the caller to
        // check.
        ReadText(wxString("SceneObjCtrl::New::Primitive_cls::") + type + "::" + name + "\n");
        return static_cast<Primitive_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName(name));
    }
    void View()
    {
        // Clears colour, depth and stencil so every draw starts from a black frame: eye at (3, -4,
        // 3) aiming at the origin with z up, a 40 degree view from 0.5 to 30, then one light.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(40, (double)PrimW / PrimH, 0.5, 30);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(3, -4, 3, 0, 0, 0, 0, 0, 1);
        PlainLight0(1, -2, 3);
    }
    std::vector<unsigned char> Read() { return ReadFrame(PrimW, PrimH); }
    static int Lit(const std::vector<unsigned char>& px) { return CountLit(px); }
};

}  // namespace

TEST_F(PrimitiveGL, SixShapesDrawnWithTheirMaterial)
{
    std::vector<int> lit;
    // Each primitive is named after its type, so lit[0] is the Empty, lit[1] the Box and lit[2]
    // the Sphere, and "Empty" can be found by name later.
    for (const char* type : {"Empty", "Box", "Sphere", "Plane", "Cone", "Cylinder"}) {
        Primitive_cls* p = Prim(type, type);
        ASSERT_NE(p, nullptr);
        View();
        PrimitiveDraw_cls::GLDraw(*p, true, 1, 0, 0, 0, false);
        // Lighting is switched off after each draw so it does not carry into the next step.
        glDisable(GL_LIGHTING);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << type;
        const std::vector<unsigned char> px = Read();
        EXPECT_TRUE(hvtest::SaveTestPicture(std::string("primitive_") + type + ".png", px, PrimW, PrimH));
        lit.push_back(Lit(px));
    }
    for (size_t i = 1; i < lit.size(); ++i) EXPECT_GT(lit[i], 3000) << i;  // surfaces
    EXPECT_GT(lit[0], 50);                                                   // the guide axes
    EXPECT_LT(lit[0], 2000);
    EXPECT_GT(lit[1], lit[2]);  // the cube covers more than the sphere it encloses

    // Without guides an Empty shows nothing; with boxOnly any type shows the wire box.
    Primitive_cls* empty = static_cast<Primitive_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Empty"));
    View();
    PrimitiveDraw_cls::GLDraw(*empty, false, 1, 0, 0, 0, false);
    glDisable(GL_LIGHTING);
    // The frame is not cleared between these two draws; the first one left it black, so the second
    // count holds only the wire box.
    EXPECT_EQ(Lit(Read()), 0);
    PrimitiveDraw_cls::GLDraw(*empty, false, 1, 0, 0, 0, true);
    EXPECT_GT(Lit(Read()), 100);
}

TEST_F(PrimitiveGL, SelectionsOutlineInTheirColours)
{
    const std::vector<float> sel = ClassProvider_cls::GetPCColorProvider()->GetVGLColor("Selected", false);
    // Counts RGBA pixels whose red, green and blue are each within 2 of the selection colour
    // scaled to 0..255 and rounded, ignoring alpha; for a channel of 0.5 that is 128, so values
    // 126 to 130 match.
    auto selected = [&](const std::vector<unsigned char>& px) {
        int n = 0;
        for (size_t i = 0; i < px.size(); i += 4)
            n += std::abs(px[i] - (int)(sel[0] * 255 + 0.5f)) <= 2 && std::abs(px[i + 1] - (int)(sel[1] * 255 + 0.5f)) <= 2 &&
                 std::abs(px[i + 2] - (int)(sel[2] * 255 + 0.5f)) <= 2;
        return n;
    };
    // A selected Empty: only its axes, in the selection colour.
    Primitive_cls* empty = Prim("Empty", "E");
    View();
    PrimitiveDraw_cls::GLDraw(*empty, true, 1, 0, 0, 1, false);
    std::vector<unsigned char> px = Read();
    EXPECT_GT(selected(px), 50);
    // Equal counts mean that every lit pixel has the selection colour.
    EXPECT_EQ(selected(px), Lit(px));

    // A selected wireframe box: only its edges, in the selection colour.
    Primitive_cls* box = Prim("Box", "B");
    // Wireframe on for the selected box; it is switched off again before the solid case.
    box->GetPCMaterial()->mCWireframe.SetBodyFromData(1);
    View();
    PrimitiveDraw_cls::GLDraw(*box, true, 1, 0, 0, 1, false);
    glDisable(GL_LIGHTING);
    px = Read();
    EXPECT_TRUE(hvtest::SaveTestPicture("primitive_selected_wire.png", px, PrimW, PrimH));
    EXPECT_GT(selected(px), 200);
    // At least nine tenths of the lit pixels must have the selection colour, which leaves room for
    // blended edge pixels.
    EXPECT_GT(selected(px), Lit(px) * 9 / 10);
    EXPECT_LT(Lit(px), 6000);  // edges, no faces

    // An unselected solid box: its surface, no selection colour.
    box->GetPCMaterial()->mCWireframe.SetBodyFromData(0);
    View();
    PrimitiveDraw_cls::GLDraw(*box, true, 1, 0, 0, 0, false);
    glDisable(GL_LIGHTING);
    px = Read();
    EXPECT_GT(Lit(px), 6000);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(PrimitiveGL, ShadowPassDrawsTheVolumeOnlyForACaster)
{
    Primitive_cls* box = Prim("Box", "B");
    ShadowVolumeCtrl_cls* sv = ClassProvider_cls::GetPCShadowVolumeCtrl();
    // Counting the vertices needs GL_ARB_pipeline_statistics_query; without it the test is
    // skipped.
    const bool counting = gluCheckExtension((const GLubyte*)"GL_ARB_pipeline_statistics_query",
                                            glGetString(GL_EXTENSIONS)) == GL_TRUE;
    if (!counting) GTEST_SKIP() << "no vertex count query";
    for (int cast : {1, 0}) {
        box->mCCastShadow.SetBodyFromData(cast);
        View();
        // The state is pushed and the stencil pass set before the draw, and SetShadowedArea and
        // PopState undo this in reverse order afterwards.
        sv->PushState();
        sv->SetStencilState();
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_VERTICES_SUBMITTED_ARB, query);
        PrimitiveDraw_cls::GLDraw(*box, true, 1, 0, 0, 0, false);
        glEndQuery(GL_VERTICES_SUBMITTED_ARB);
        GLuint vertices = 0;
        // GL_QUERY_RESULT waits until the count of vertices sent between the begin and end calls
        // is ready.
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &vertices);
        glDeleteQueries(1, &query);
        sv->SetShadowedArea();  // gives the colour and depth writes back
        sv->PopState();
        // The cube's 72 adjacency indices, four times with the clip check; nothing otherwise.
        EXPECT_EQ(vertices, cast ? 4u * 72u : 0u) << "cast " << cast;
    }
    glDisable(GL_LIGHTING);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST_F(PrimitiveGL, RemappedImagesAndTheTextureMatrix)
{
    Primitive_cls* box = Prim("Box", "Remapped");
    ReadText("SceneObjCtrl::Obj::Remapped::New::Modifier::SequenceRemap_cls::SequenceRemap\n");
    Attribute_cls* remap = box->GetPCAttribute("SequenceRemap", 0);
    ASSERT_NE(remap, nullptr);
    // Draws the box without guides in a fresh view and returns its lit pixel count.
    auto drawn = [&]() {
        View();
        PrimitiveDraw_cls::GLDraw(*box, false, 1, 0, 0, 0, false);
        glDisable(GL_LIGHTING);
        return Lit(Read());
    };
    // A single image is frame 0 only: a remap past it hides the box unless it is clamped.
    EXPECT_GT(drawn(), 3000);
    remap->GetPCParamGroup("Remap")->SetInitValue(2, 0, 0, 0);
    EXPECT_GT(drawn(), 3000);
    remap->GetPCItem("Clamp=")->SetBodyFromData("0");
    EXPECT_EQ(drawn(), 0);
    remap->GetPCItem("Validity=")->SetBodyFromData("0");
    EXPECT_GT(drawn(), 3000);

    // The texture-space modifiers build the texture matrix around the drawing and leave the
    // model-view matrix selected; afterwards the texture matrix is the identity again.
    ReadText("SceneObjCtrl::Obj::Remapped::New::Modifier::TexSpaceMod_cls::TextureSpaceModifier\n");
    // A scale of 2 on the texture-space modifier; the matrix below must show it.
    box->GetPCAttribute("TextureSpaceModifier", 0)->GetPCParamGroup("scale")->SetInitValue(2, 2, 2, 0);
    double want[16], got[16];
    box->GetTexSpaceMatrix16(want);
    // Column-major: element 0 is the x scale and element 12 the x shift, so x becomes 2x - 0.5,
    // which leaves x = 0.5 where it was.
    EXPECT_EQ(want[0], 2);
    EXPECT_EQ(want[12], -0.5);
    SceneObjDraw_cls::ProcTexSpaceModBegin(*box);
    glGetDoublev(GL_TEXTURE_MATRIX, got);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(got[i], want[i]) << i;
    drawn();
    glGetDoublev(GL_TEXTURE_MATRIX, got);
    // Elements 0, 5, 10 and 15 (i % 5 == 0) are the diagonal, so this checks for the identity.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(got[i], i % 5 == 0 ? 1.0 : 0.0) << i;
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
