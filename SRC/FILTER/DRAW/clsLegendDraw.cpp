/*
 * Draws the legend filter's overlay. On each pass it renders a layer the size of the frame holding
 * the time text and, for a data viewer target, its colour bars with tic labels. It then binds that
 * layer on texture unit 1 for the "Overlay" program, and End deletes the layer. The text texture
 * is rebuilt only when the text or font changes; the layer and the tic texture are drawn again
 * every pass.
 */
#include "FILTER/DRAW/clsLegendDraw.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/font.h>

#include <algorithm>

#include "FILTER/DRAW/clsFilterPassKind.h"
#include "FILTER/clsLegend.h"
#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsFBO.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsColorCurveDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsDataViewerBase.h"
#include "TIMELINE/clsTics.h"

namespace {
// A pixel count from a product of settings: NaN and values beyond a texture's reach give 0.
int Pixels(double value)
{
    // The negated test catches NaN as well as zero and negatives; 40000.0 gives 32768, and 12.9
    // gives 12.
    if (!(value > 0.0)) return 0;
    return value > 32768.0 ? 32768 : (int)value;
}
}  // namespace

LegendDraw_cls& LegendDraw_cls::Of(Legend_cls& legend)
{
    // The part is kept in the legend, so later passes reuse its cached text texture.
    if (!legend.mpCDraw) legend.mpCDraw.reset(new LegendDraw_cls(legend));
    return static_cast<LegendDraw_cls&>(*legend.mpCDraw);
}

LegendDraw_cls::LegendDraw_cls(Legend_cls& legend) : mrCLegend(legend), mpCTics(new Tics_cls(false)) {}

LegendDraw_cls::~LegendDraw_cls()
{
    delete mpCLayer;
}

void LegendDraw_cls::MakeTextTexture()
{
    const wxString fontDesc = mrCLegend.mCTextFontDesc.GetBodySTR();
    const wxString text = Legend_cls::FormatTime(mrCLegend.mCFormatTime.GetBodySTR(), mrCLegend.GetTimeShown());
    // Same text and font with a texture already made, or an empty text, returns at once. A text
    // that measured to nothing keeps mTextWidth at 0 and is measured again next time.
    if (text == mstrCachedText && fontDesc == mstrCachedFont && (mTextWidth > 0 || text.empty())) return;
    mstrCachedText = text;
    mstrCachedFont = fontDesc;
    mCTextTexture.ClearImage();
    mTextWidth = mTextHeight = 0;
    // An empty text has no extent: nothing is drawn.
    if (text.empty()) return;
    wxFont font;
    // A description that does not parse falls back to the normal font.
    if (!font.SetNativeFontInfoUserDesc(fontDesc) || !font.IsOk()) font = *wxNORMAL_FONT;
    wxCoord w = 0, h = 0;
    {
        wxScreenDC screen;
        screen.SetFont(font);
        screen.GetMultiLineTextExtent(text, &w, &h);
    }
    // Width and height stay 0, so MakeLegendLayer draws no text.
    if (w <= 0 || h <= 0) return;
    wxMemoryDC* dc = mCTextTexture.BeginDC(w, h);
    dc->SetBackground(*wxBLACK_BRUSH);
    dc->Clear();
    dc->SetTextForeground(*wxWHITE);
    dc->SetFont(font);
    dc->DrawLabel(text, wxRect(0, 0, w, h), wxALIGN_LEFT | wxALIGN_TOP);
    mCTextTexture.EndDC(true, true);
    mTextWidth = w;
    mTextHeight = h;
}

void LegendDraw_cls::MakeLegendLayer(int W, int H, std::vector<float> passepartout)
{
    float sx, sy, r;
    // Only r is used here; Begin computes sx and sy again for the program.
    Legend_cls::GetScale(passepartout, sx, sy, r);
    MakeTextTexture();
    // The layer is made anew at W×H on every pass, so a change of frame size needs nothing more;
    // End deletes it after the overlay.
    delete mpCLayer;
    mpCLayer = new FBO_cls(W, H, nullptr, "");
    mpCLayer->MakeFBO(true, false);
    mpCLayer->Begin(true, false);

    if (mrCLegend.mCUseTime.GetBodyBOOL() && mTextWidth > 0 && mTextHeight > 0) {
        const int x = (int)((float)W * (float)mrCLegend.mCTimeOffsetX.GetBodyDOUBLE());
        const int y = (int)((float)H * (float)mrCLegend.mCTimeOffsetY.GetBodyDOUBLE());
        const float scale = (float)mrCLegend.mCTimeScale.GetBodyDOUBLE();
        // For example, a 100×20 text at scale 2 with r 2 covers 200×20: the height is also divided
        // by r.
        const int w = (int)((float)mTextWidth * scale), h = (int)((float)mTextHeight * scale / r);
        // White glyphs over the transparent layer: colour where they cover, their coverage as alpha.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        // Colour and alpha are both added over one minus the source alpha, as the glyphs are white
        // on black.
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 1);
        mCTextTexture.DrawOnScreen2D(W, H, w, h, x, y, true, 0, 0, GL_MODULATE);
        glPopAttrib();
    }

    SceneObj_cls* target = mrCLegend.GetPCTarget();
    // A null or non-viewer target gives null here, so only a data viewer gets bars.
    DataViewerBase_cls* viewer = dynamic_cast<DataViewerBase_cls*>(target);
    if (viewer && mrCLegend.mCUseClrCurve.GetBodyBOOL()) {
        float X = (float)(mrCLegend.mCClrCurveOffsetX.GetBodyDOUBLE() * W);
        float Y = (float)(mrCLegend.mCClrCurveOffsetY.GetBodyDOUBLE() * H);
        // Scale X times 30% of W: W 1000 at scale 1 gives 300; bh is scale Y times 5% of H, and u,
        // the strip for tic labels under each bar, is 5% of H.
        const int bw = Pixels((float)mrCLegend.mCClrCurveScaleX.GetBodyDOUBLE() * (W * 0.3));
        const int bh = Pixels((float)mrCLegend.mCClrCurveScaleY.GetBodyDOUBLE() * (H * 0.05));
        const int u = (int)(H * 0.05);
        const int font = (int)std::min<long long>(std::max<long long>(mrCLegend.mCClrCurveTicFontSize.GetBodyINT(), 0), 6);
        const int ticScale = (int)std::min<long long>(std::max<long long>(mrCLegend.mCClrCurveTicScale.GetBodyINT(), 1), 4);
        int bars = 0;
        // Particles get one bar per colour curve attribute; the three listed kinds get at most
        // one, when curve 0 exists; any other kind gets none.
        if (target->IsSameAs("Particle_cls"))
            bars = target->GetNumAttribute("ColorCurve_cls");
        else if (target->IsSameAs("VolumeBox_cls") || target->IsSameAs("HeightField_cls") || target->IsSameAs("Streamline_cls"))
            bars = viewer->GetPCColorCurve(0) ? 1 : 0;
        if (bars > 0 && bw > 0 && bh > 0) {
            glPushAttrib(GL_ALL_ATTRIB_BITS);
            glDisable(GL_LIGHTING);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glColor4f(1, 1, 1, 1);
            Push2DMatrix(W, H);
            for (int i = 0; i < bars; ++i) {
                ColorCurve_cls* curve = viewer->GetPCColorCurve(i);
                // A missing curve ends the list, so no later bar is drawn.
                if (!curve) break;
                DrawColorCurve(curve, (int)X, (int)Y, bw, bh);
                DrawTics(curve, (int)X, (int)Y, bw, bh, u, r, font, ticScale);
                // The next bar starts u + bh further along Y: H 1000 and bh 50 give a step of 100.
                Y += (float)(u + bh);
            }
            Pop2DMatrix();
            glPopAttrib();
        }
    }
    mpCLayer->End();
}

void LegendDraw_cls::DrawColorCurve(ColorCurve_cls* curve, int x, int y, int w, int h)
{
    // Turning off 2D texturing lets only the curve's 1D texture colour the quad.
    ColorCurveDraw_cls::PrepareTexture(*curve, false, 1.0f, false);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_1D);
    glBindTexture(GL_TEXTURE_1D, curve->mTextureID);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBegin(GL_QUADS);
    glTexCoord1f(0);
    glVertex2i(x, y);
    glTexCoord1f(1);
    glVertex2i(x + w, y);
    glTexCoord1f(1);
    glVertex2i(x + w, y + h);
    glTexCoord1f(0);
    glVertex2i(x, y + h);
    glEnd();
    glBindTexture(GL_TEXTURE_1D, 0);
    glDisable(GL_TEXTURE_1D);
}

void LegendDraw_cls::DrawTics(ColorCurve_cls* curve, int x, int y, int w, int h, int u, float r, int fontIndex, int ticScale)
{
    std::vector<float> range = {0.0f, 1.0f};
    if (ParamGroup_cls* g = curve->GetPCParamGroup("Range")) {
        std::vector<float> v = g->GetVInterpolatedValue((float)FilterBase_cls::GetCurrentNT(), true, nullptr, false);
        if (v.size() >= 2) range = v;
    }
    ticScale = std::max(1, std::min(ticScale, 4));
    // Both sides are divided by ticScale: w 300, u 50, r 1 and scale 2 give a 180×25 tic texture.
    const int tw = Pixels(1.2 * w / ticScale), th = Pixels((float)u * r / (float)ticScale);
    if (tw <= 0 || th <= 0) return;
    // The border is 10% of w on each side; the quad runs from x − b to x + 1.1w, so it is 1.2w
    // wide like the texture's 1.2w before scaling.
    const double b = 0.1 * w;
    mpCTics->SetParameter(wxSize(tw, th), range[0], range[1]);
    mpCTics->SetBorderX((int)b, (int)b);
    wxMemoryDC* dc = mCTicTexture.BeginDC(tw, th);
    dc->SetBackground(*wxBLACK_BRUSH);
    dc->Clear();
    mpCTics->DrawTics(*dc, false, true, fontIndex);
    mCTicTexture.EndDC(true, true);

    glDisable(GL_TEXTURE_1D);
    glEnable(GL_TEXTURE_2D);
    mCTicTexture.BindTexture();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2d(x - b, y + h);
    glTexCoord2f(1, 0);
    glVertex2d(x + 1.1 * w, y + h);
    glTexCoord2f(1, 1);
    glVertex2d(x + 1.1 * w, y + h + u);
    glTexCoord2f(0, 1);
    glVertex2d(x - b, y + h + u);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}

void LegendDraw_cls::Begin(std::vector<float> passepartout)
{
    float sx, sy, r;
    Legend_cls::GetScale(passepartout, sx, sy, r);
    glEnable(GL_TEXTURE_2D);
    // The layer goes on unit 1; without one, unit 1 is emptied.
    glActiveTexture(GL_TEXTURE1);
    if (mpCLayer)
        mpCLayer->BindTexture();
    else
        glBindTexture(GL_TEXTURE_2D, 0);
    OverlayParam_cls record;
    record.mTexAlpha = 1.0f;
    record.mTexXScale = sx;
    record.mTexYScale = sy;
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->BeginShader("Overlay", &record);
    // Unit 1 is still active, so the clamp applies to the layer texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Unit 0 is left active, where the chain binds the input for the full-frame draw.
    glActiveTexture(GL_TEXTURE0);
}

void LegendDraw_cls::End()
{
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
    // The next pass rebuilds the layer in MakeLegendLayer.
    delete mpCLayer;
    mpCLayer = nullptr;
}

const FilterPassKind_cls& GetFilterPassKind(Legend_cls*)
{
    static const FilterPassKind_cls kind = {
        nullptr,
        [](FilterBase_cls& f, const FilterPass_cls& pass) {
            // A filter that is not a Legend_cls begins no program, and the end function likewise
            // closes none.
            Legend_cls* l = FilterPassKind_cls::As<Legend_cls>(f);
            if (!l) return;
            LegendDraw_cls& draw = LegendDraw_cls::Of(*l);
            draw.MakeLegendLayer(pass.mWidth, pass.mHeight, pass.mrPassepartout);
            draw.Begin(pass.mrPassepartout);
        },
        [](FilterBase_cls& f) {
            if (Legend_cls* l = FilterPassKind_cls::As<Legend_cls>(f)) LegendDraw_cls::Of(*l).End();
        }};
    return kind;
}
