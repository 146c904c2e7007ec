// Text objects drawn: the new object's word, a file's text, nothing for a missing file or a
// scale of 0.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "MYGL/clsShadowMapCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DRAW/clsTextObjDraw.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsTextObj.h"
#include "SCENEOBJ/clsTextProp.h"
#include "support/GLRegistryFixture.h"
#include "support/TestUtil.h"

namespace {

// The viewport is 4:3 (320:240), which matches the 0.5333:0.4 half-extents of the orthographic
// view in Draw, so each pixel covers a square area.
const int TextW = 320, TextH = 240;

class TextObjGL : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        ClassProvider_cls::GetPCVBOPlane()->Initialize();
        ClassProvider_cls::GetPCShadowMapCtrl()->BindShadowMap(0, 0);
        // The object is made from the same command line a scene file holds, then found by the name
        // "Label" at the end of that line. The cast assumes the new object is a TextObj_cls.
        ReadText("SceneObjCtrl::New::TextObj_cls::ANY::Label\n");
        mText = static_cast<TextObj_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Label"));
        // A fixed font description gives every pixel count below the same face and size.
        mText->mpCTextProp->mCTextFontDesc.SetBodyFromData("DejaVu Sans 24");
        glViewport(0, 0, TextW, TextH);
    }
    // Looking down -z at the square [-0.4, 0.4] in y, lit from the viewer.
    std::vector<unsigned char> Draw()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-0.5333, 0.5333, -0.4, 0.4, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        PlainLight0(0, 0, 1);
        TextObjDraw_cls::GLDraw(*mText, 1, 0);
        glDisable(GL_LIGHTING);
        glDisable(GL_LIGHT0);
        // The frame comes back as RGBA, four bytes per pixel, which is the stride the row scan
        // below indexes with.
        return ReadFrame(TextW, TextH);
    }
    static int Lit(const std::vector<unsigned char>& px) { return CountLit(px, 180); }
    TextObj_cls* mText = nullptr;
    hvtest::TempDir mDir;
};

}  // namespace

TEST_F(TextObjGL, NewTextShowsItsWordAtScaleTenth)
{
    GLint depth = -1, after = -1;
    // The attribute stack depth must be the same before and after drawing, so GLDraw has to pop
    // every attribute push it makes.
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    const std::vector<unsigned char> px = Draw();
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &after);
    EXPECT_EQ(after, depth);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_TRUE(hvtest::SaveTestPicture("text_object.png", px, TextW, TextH));
    // The quad is 0.2 high: the letters stay within the middle quarter of the view's height.
    int top = -1, bottom = TextH;
    // top keeps the largest row and bottom the smallest row with a red value above 60. If no pixel
    // qualifies, top stays -1 and the ASSERT below stops the test.
    for (int y = 0; y < TextH; ++y)
        for (int x = 0; x < TextW; ++x)
            if (px[((size_t)y * TextW + x) * 4] > 60) {
                top = std::max(top, y);
                bottom = std::min(bottom, y);
            }
    ASSERT_GE(top, 0);
    // With 240 rows, the letters may span at most 62 rows (a quarter plus 2) and must span more
    // than 24.
    EXPECT_LE(top - bottom + 1, TextH / 4 + 2);
    EXPECT_GT(top - bottom + 1, TextH / 10);
    EXPECT_GT(Lit(px), 200);
}

TEST_F(TextObjGL, FileTextMissingFileAndZeroScale)
{
    // External text is switched on (1) before any path is set, which is the missing-file case. It
    // must draw nothing.
    mText->mpCTextProp->mCTextExternal.SetBodyFromData(1);
    GLint depth = -1, after = -1;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    EXPECT_EQ(Lit(Draw()), 0);  // "None": nothing, and the attribute stack as it was
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &after);
    EXPECT_EQ(after, depth);

    mText->mpCTextProp->mCTextPath.SetBodyFromData(wxString::FromUTF8(mDir.Write("two.txt", "Hello\nWorld\n")));
    std::vector<unsigned char> px = Draw();
    EXPECT_TRUE(hvtest::SaveTestPicture("text_object_file.png", px, TextW, TextH));
    ASSERT_EQ(mText->mVItem.size(), 1u);
    // The file's lines are joined without their newlines: "Hello\nWorld\n" becomes the single item
    // "HelloWorld".
    EXPECT_EQ(mText->mVItem[0].mstrText, "HelloWorld");
    EXPECT_GT(Lit(px), 200);

    // A scale of 0 leaves no lit pixel, and the draw must still raise no GL error.
    mText->mpCTextProp->GetPCParamGroup("Scale")->SetInitValue(0, 0, 0, 0);
    EXPECT_EQ(Lit(Draw()), 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
