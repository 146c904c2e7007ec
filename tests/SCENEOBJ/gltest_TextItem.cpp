/*
 * Checks on a live GL view that FaceOnDraw_cls drops the rotation from the model-view matrix and
 * works out a fixed-size scale from the projection, and that TextItemCtrlDraw_cls makes one
 * texture per text line, keeps it while the text and font stay the same, and draws a line as a
 * quad sized from its pixel size. PlaneScope puts a plane into GpCVBOPlane, and the text tests
 * keep one alive while they draw. Results are checked through the model-view matrix or through
 * frames read back with the mygltest helpers.
 */
#include <gtest/gtest.h>
#include <wx/textfile.h>

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "MYGL/GLViewHelpers.h"
#include "MYGL/clsGLTexture.h"
#include "MYGL/clsVBOPlane.h"
#include "SCENEOBJ/DRAW/clsFaceOnDraw.h"
#include "SCENEOBJ/DRAW/clsTextItemDraw.h"
#include "SCENEOBJ/clsTextItem.h"

namespace {

// The registry's shared plane for the time of a test.
struct PlaneScope {
    // The plane is set up before its address is published, and the destructor clears the pointer
    // so it never points at the destroyed member.
    PlaneScope()
    {
        plane.Initialize();
        GpCVBOPlane = &plane;
    }
    ~PlaneScope() { GpCVBOPlane = nullptr; }
    VBOPlane_cls plane;
};

// Current model-view matrix as 16 floats in column-major order.
std::vector<float> ModelView()
{
    std::vector<float> m(16);
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

// Each element may differ by 1e-5; a failure names the element's index.
void ExpectMatrix(const std::vector<float>& m, const std::vector<float>& expected)
{
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[(size_t)i], expected[(size_t)i], 1e-5) << "element " << i;
}

}  // namespace

TEST(FaceOn, TurnsTheModelViewToTheViewerAndScalesToTheScreen)
{
    mygltest::BeginView();
    FaceOn_cls face;
    struct Case {
        std::vector<float> modelView;  // as glLoadMatrixf takes it
        std::vector<float> after;
    } cases[] = {
        {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        // 90 degrees about z, then moved to (1, 2, -5): only the translation stays.
        {{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, -5, 1}, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, -5, 1}},
        // A uniform scale of 2 comes out as 4.
        {{2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}, {4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}},
    };
    // The scale is computed from the loaded matrix before SetFaceOn, so each case is turned with
    // its own scale.
    for (const Case& c : cases) {
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(c.modelView.data());
        FaceOnDraw_cls::GetScaleForFixSizedObject(face);
        FaceOnDraw_cls::SetFaceOn(face, false);
        ExpectMatrix(ModelView(), c.after);
    }

    // Orthographic with P[5] = 0.5 gives 4; perspective with the origin 10 in front gives 10.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // P[5] is 2 / (top - bottom) = 2 / 8 = 0.25.
    glOrtho(-1, 1, -4, 4, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    FaceOnDraw_cls::GetScaleForFixSizedObject(face);
    EXPECT_DOUBLE_EQ(face.mdFixSizeScale, 8.0);  // 2 / 0.25
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -2, 2, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    // The model-view is not reloaded here; it is still the identity from above.
    FaceOnDraw_cls::GetScaleForFixSizedObject(face);
    EXPECT_DOUBLE_EQ(face.mdFixSizeScale, 4.0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    // The origin now lies 10 in front of the eye, so the scale comes out as 10.
    glTranslatef(0, 0, -10);
    FaceOnDraw_cls::GetScaleForFixSizedObject(face);
    EXPECT_DOUBLE_EQ(face.mdFixSizeScale, 10.0);
    FaceOnDraw_cls::SetFaceOn(face, true);
    // Rotation gone, the diagonal holds the scale of 10, and the shift of -10 along z stays.
    ExpectMatrix(ModelView(), {10, 0, 0, 0, 0, 10, 0, 0, 0, 0, 10, 0, 0, 0, -10, 1});
    // Both matrices go back to the identity so nothing leaks into later tests.
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

TEST(TextItemDraw, BuildsOncePerTextAndFontAndDrawsQuadsOfTheLineShape)
{
    const mygltest::View v = mygltest::BeginView();
    ASSERT_GT(v.w, 0);
    PlaneScope plane;
    TextItemCtrl_cls ctrl;
    TextItemCtrlDraw_cls& draw = TextItemCtrlDraw_cls::Of(ctrl);
    // Two lines of text give two items and two textures.
    draw.CheckAndPrepare("DejaVu Sans 24", "Hello\nWorld | 1 0 0");
    ASSERT_EQ(ctrl.mVItem.size(), 2u);
    ASSERT_EQ(draw.mVpCTexture.size(), 2u);
    EXPECT_GT(ctrl.mVItem[0].mnWidth, ctrl.mVItem[0].mnHeight);
    const GLuint first = draw.mVpCTexture[0]->mTexName;
    EXPECT_NE(first, 0u);
    // The same font and text again: the texture name must stay the same, which shows nothing was
    // rebuilt.
    draw.CheckAndPrepare("DejaVu Sans 24", "Hello\nWorld | 1 0 0");  // unchanged: no rebuild
    EXPECT_EQ(draw.mVpCTexture[0]->mTexName, first);
    EXPECT_EQ(ctrl.mVItem.size(), 2u);

    // A line of 200 x 40 pixels at scale 0.1 is a quad 1.0 wide and 0.2 high: in a view two
    // units across it covers half the width and a tenth of the height.
    ctrl.mVItem[0].mnWidth = 200;
    ctrl.mVItem[0].mnHeight = 40;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Texturing off, so the quad shows as plain red and its lit area gives its size.
    glDisable(GL_TEXTURE_2D);
    glColor3f(1, 0, 0);
    draw.GLDrawBase(0.1f, 0, false, false);
    // Line index 5 is past both lines and must draw nothing.
    draw.GLDrawBase(0.1f, 5, false, false);  // no such line
    const std::vector<int> b = mygltest::LitBounds(mygltest::Read(v), v);
    EXPECT_NEAR(b[1] - b[0] + 1, v.w / 2, 2);
    EXPECT_NEAR(b[3] - b[2] + 1, v.h / 10, 2);
    // Drawing must leave the model-view matrix as it found it.
    EXPECT_EQ(ModelView(), std::vector<float>({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(TextItemDraw, TextsInTheFontsOfTheFontList)
{
    const mygltest::View v = mygltest::BeginView();
    ASSERT_GT(v.w, 0);
    PlaneScope plane;
    // The path is relative, so the test must run from the directory that holds Resource.
    wxTextFile list("Resource/FontList.txt");
    ASSERT_TRUE(list.Open());
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // One control per list line, all kept alive until the frame is read, so each texture still
    // exists when the frame is read.
    std::vector<TextItemCtrl_cls> texts(list.GetLineCount());
    int row = 0;
    for (size_t i = 0; i < list.GetLineCount(); ++i) {
        // The family is the text before the first comma; empty lines are skipped without moving
        // down a row.
        const wxString family = list[i].BeforeFirst(',');
        if (family.empty()) continue;
        TextItemCtrlDraw_cls& draw = TextItemCtrlDraw_cls::Of(texts[i]);
        draw.CheckAndPrepare(family + " 20", family);
        ASSERT_EQ(draw.mVpCTexture.size(), 1u) << family;
        glLoadIdentity();
        // Rows start at y = 0.75 and go 0.45 lower each time.
        glTranslatef(0, 0.75f - 0.45f * row++, 0);
        glColor3f(1, 1, 0.6f);
        draw.GLDrawBase(0.1f, -1, false, false);
    }
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glLoadIdentity();
    const std::vector<unsigned char> px = mygltest::Read(v);
    hvtest::TempDir dir;
    mygltest::SavePng(dir, "text_fonts.png", px, v);
    // Letters, not filled boxes: in the band of the first line some pixels are lit and most not.
    const int lit = mygltest::CountLit(px, v, 0, v.h * 3 / 4 + 2, v.w, v.h * 7 / 8 - 2);
    EXPECT_GT(lit, 100);
    // Fewer than half the pixels of the band may be lit; a filled box would light nearly all of
    // them.
    EXPECT_LT(lit, v.w * (v.h / 8 - 4) / 2);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
