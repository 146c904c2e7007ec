// Named colours set on windows, device contexts and the OpenGL state.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <GL/gl.h>

#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "support/GLTestContext.h"

// Checks named backgrounds on a frame and on a memory DC, and the text colour switch. "Null"
// restores the colour the frame had before.
TEST(ColorProviderGui, BackgroundsAndTextColours)
{
    ColorProvider_cls cp;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "colours");
    wxColour original = frame->GetBackgroundColour();
    cp.SetBGColor(frame, "EditPanel");
    EXPECT_EQ(frame->GetBackgroundColour(), wxColour(196, 196, 196));
    cp.SetBGColor(frame, "Null");  // back to the platform's default
    EXPECT_EQ(frame->GetBackgroundColour(), original);
    // A null window is passed to check that the call is tolerated.
    cp.SetBGColor(nullptr, "EditPanel");
    frame->Destroy();

    wxBitmap bmp(8, 8, 24);
    wxMemoryDC dc(bmp);
    // The DC's background takes the Warning colour (255,255,192), and Clear paints it, so the
    // bitmap's blue at (4,4) reads 192 once the DC releases it.
    cp.SetBGColorDC(dc, "Warning");
    EXPECT_EQ(dc.GetBackground().GetColour(), wxColour(255, 255, 192));
    dc.Clear();
    // true gives the highlight blue (0,128,255); false gives black.
    cp.SetTextColorDC(dc, true);
    EXPECT_EQ(dc.GetTextForeground(), wxColour(0, 128, 255));
    cp.SetTextColorDC(dc, false);
    EXPECT_EQ(dc.GetTextForeground(), wxColour(0, 0, 0));
    cp.SetTextColorWeakDC(dc);
    EXPECT_EQ(dc.GetTextForeground(), wxColour(128, 128, 128));
    // Deselects the bitmap so that ConvertToImage reads the pixels Clear drew.
    dc.SelectObject(wxNullBitmap);
    wxImage img = bmp.ConvertToImage();
    EXPECT_EQ(img.GetBlue(4, 4), 192);
}

// Needs a current GL context from the shared test helper. The colours land in the clear colour and
// the current colour, which glGetFloatv reads back.
TEST(ColorProviderGui, ClearColourAndDrawingColourOfTheGLState)
{
    hvtest::GLTestContext& gl = hvtest::GLTestContext::Get();
    ASSERT_TRUE(gl.IsOk());
    ColorProvider_cls cp;
    cp.SetGLClearColor("GLBG", true, 1.0f);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[2], 51.0f / 255.0f);
    EXPECT_FLOAT_EQ(clear[3], 1.0f);
    // With the transparent background switch the view clears with alpha 0.
    cp.mCGLBGAlphaType.SetBodyFromData("1");
    // With the alpha-type body set to 1, the second argument is false, which is expected to clear
    // with the given alpha 0.
    cp.SetGLClearColor("GLBG", cp.mCGLBGAlphaType.GetBodyINT() != 1, 0.0f);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    EXPECT_FLOAT_EQ(clear[3], 0.0f);
    // Resets the clear colour to opaque black for later GL tests.
    glClearColor(0, 0, 0, 1);

    cp.SetGLColor("Active", true);
    GLfloat current[4];
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_NEAR(current[0], 242.0f / 255.0f, 1e-6);
    EXPECT_NEAR(current[2], 9.0f / 255.0f, 1e-6);
    cp.SetGLColor("Black", false);
    glGetFloatv(GL_CURRENT_COLOR, current);
    EXPECT_EQ(current[0] + current[1] + current[2], 0.0f);
}

// A name finds its colour only when it is the whole key without its "=": no prefix, no longer
// name, no name spelled with the "=".
TEST(ColorProviderGui, NamesMatchWholeKeysOnly)
{
    ColorProvider_cls cp;
    const wxColour grey(128, 128, 128);
    EXPECT_EQ(cp.GetColor("GLBG").Blue(), 51);
    EXPECT_EQ(cp.GetColor("Warning"), wxColour(255, 255, 192));
    EXPECT_EQ(cp.GetColor("Black"), wxColour(0, 0, 0));
    EXPECT_FALSE(cp.GetColor("Null").IsOk());
    // Each of these names must miss, including the empty one and those differing in case or a
    // trailing space, and fall back to mid grey.
    for (const char* unknown : {"GLB", "GLBGX", "GLBG=", "=GLBG", "", "glbg", "Warnin", "Warning "})
        EXPECT_EQ(cp.GetColor(unknown), grey) << unknown;
}
