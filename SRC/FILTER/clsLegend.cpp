#include "FILTER/clsLegend.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/font.h>
#include <wx/intl.h>

#include <cmath>
#include <cstdio>

#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsFBO.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsColorCurveDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "SCENEOBJ/DATAVIEWER/clsDataViewerBase.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsParticleSnap.h"
#include "TIMELINE/clsTics.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

namespace {
// The fourteen items in their order; the copy declares the same with empty update tags.
template <class T>
void AddItems(T& o, ConfItemList_cls& list, const char* tag)
{
    list.Add(&o.mCTarget, "Target=", "None", tag);
    list.Add(&o.mCTextFontDesc, "TextFontDesc=", "Arial 24", tag);
    list.Add(&o.mCUseTime, "UseTime=", "1", tag);
    list.Add(&o.mCFormatTime, "FormatTime=", "Time=%f", tag);
    list.Add(&o.mCTimeOffsetX, "TimeOffsetX=", "0.03", tag);
    list.Add(&o.mCTimeOffsetY, "TimeOffsetY=", "0.03", tag);
    list.Add(&o.mCTimeScale, "TimeScale=", "1", tag);
    list.Add(&o.mCUseClrCurve, "UseClrCurve=", "1", tag);
    list.Add(&o.mCClrCurveOffsetX, "ClrCurveOffsetX=", "0.6", tag);
    list.Add(&o.mCClrCurveOffsetY, "ClrCurveOffsetY=", "0.03", tag);
    list.Add(&o.mCClrCurveScaleX, "ClrCurveScaleX=", "1", tag);
    list.Add(&o.mCClrCurveScaleY, "ClrCurveScaleY=", "1", tag);
    list.Add(&o.mCClrCurveTicFontSize, "ClrCurveTicFontSize=", "2", tag);
    list.Add(&o.mCClrCurveTicScale, "ClrCurveTicScale=", "1", tag);
}

// A pixel count from a product of settings: NaN and values beyond a texture's reach give 0.
int Pixels(double value)
{
    if (!(value > 0.0)) return 0;
    return value > 32768.0 ? 32768 : (int)value;
}
}  // namespace

Legend_cls::Legend_cls(wxString name) : FilterBase_cls("Legend_cls", name)
{
    AddItems(*this, mCConfList, mscUpdateTag);
    mpCTics.reset(new Tics_cls(false));
}

Legend_cls::~Legend_cls()
{
    delete mpCLayer;
}

bool Legend_cls::IsTimeFormat(const wxString& format)
{
    int conversions = 0;
    const size_t n = format.length();
    for (size_t i = 0; i < n; ++i) {
        if (format[i] != '%') continue;
        if (++i < n && format[i] == '%') continue;
        while (i < n && wxString("-+ #0").Find(format[i]) != wxNOT_FOUND) ++i;
        // Widths and precisions of up to two digits; "*" would read an argument.
        int digits = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') ++i, ++digits;
        if (digits > 2) return false;
        if (i < n && format[i] == '.') {
            ++i;
            digits = 0;
            while (i < n && format[i] >= '0' && format[i] <= '9') ++i, ++digits;
            if (digits > 2) return false;
        }
        if (i < n && format[i] == 'l') ++i;
        if (i >= n || wxString("fFeEgGaA").Find(format[i]) == wxNOT_FOUND) return false;
        ++conversions;
    }
    return conversions == 1;
}

wxString Legend_cls::FormatTime(const wxString& format, double time)
{
    const wxString checked = IsTimeFormat(format) ? format : wxString("Time=%f");
    const wxScopedCharBuffer utf8 = checked.utf8_str();
    const int size = std::snprintf(nullptr, 0, utf8.data(), time);
    if (size <= 0) return wxString();
    std::vector<char> out((size_t)size + 1);
    std::snprintf(out.data(), out.size(), utf8.data(), time);
    return wxString::FromUTF8(out.data());
}

void Legend_cls::GetScale(const std::vector<float>& v, float& x, float& y, float& r)
{
    x = y = r = 1.0f;
    if (v.size() < 3 || v[0] == -1.0f) return;
    x = v[0] / v[2];
    y = v[1] / v[2];
    r = y / x;
}

SceneObj_cls* Legend_cls::GetPCTarget()
{
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    return scene ? scene->GetPCFromName(mCTarget.GetBodySTR()) : nullptr;
}

double Legend_cls::GetTimeShown()
{
    const double nt = GetCurrentNT();
    SceneObj_cls* target = GetPCTarget();
    if (!target || !target->IsSameAs("Particle_cls")) return (float)nt;
    Particle_cls* particle = static_cast<Particle_cls*>(target);
    ParticleSequence_cls* seq = particle->mpCParticleSequence;
    int previous = 0, current = 0, next = 0, afterNext = 0, fifth = 0;
    const double w = particle->GetFrameInfo(previous, current, next, afterNext, fifth, nt);
    ParticleSnap_cls* snap = seq ? seq->GetPCSnap(current) : nullptr;
    // A frame not read yet has no time of its own: the normalised time stands in for it.
    if (!snap || !snap->mbReadDone) return (float)nt;
    if (w != 0.0 && seq->mbSequence) {
        ParticleSnap_cls* after = seq->GetPCSnap(next);
        if (after && after->mbReadDone) return (float)(w * after->mdTime + (1.0 - w) * snap->mdTime);
    }
    return (float)snap->mdTime;
}

void Legend_cls::MakeTextTexture()
{
    const wxString fontDesc = mCTextFontDesc.GetBodySTR();
    const wxString text = FormatTime(mCFormatTime.GetBodySTR(), GetTimeShown());
    if (text == mstrCachedText && fontDesc == mstrCachedFont && (mTextWidth > 0 || text.empty())) return;
    mstrCachedText = text;
    mstrCachedFont = fontDesc;
    mCTextTexture.ClearImage();
    mTextWidth = mTextHeight = 0;
    // An empty text has no extent: nothing is drawn.
    if (text.empty()) return;
    wxFont font;
    if (!font.SetNativeFontInfoUserDesc(fontDesc) || !font.IsOk()) font = *wxNORMAL_FONT;
    wxCoord w = 0, h = 0;
    {
        wxScreenDC screen;
        screen.SetFont(font);
        screen.GetMultiLineTextExtent(text, &w, &h);
    }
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

void Legend_cls::MakeLegendLayer(int W, int H, std::vector<float> passepartout)
{
    float sx, sy, r;
    GetScale(passepartout, sx, sy, r);
    MakeTextTexture();
    delete mpCLayer;
    mpCLayer = new FBO_cls(W, H, nullptr, "");
    mpCLayer->MakeFBO(true, false);
    mpCLayer->Begin(true, false);

    if (mCUseTime.GetBodyBOOL() && mTextWidth > 0 && mTextHeight > 0) {
        const int x = (int)((float)W * (float)mCTimeOffsetX.GetBodyDOUBLE());
        const int y = (int)((float)H * (float)mCTimeOffsetY.GetBodyDOUBLE());
        const float scale = (float)mCTimeScale.GetBodyDOUBLE();
        const int w = (int)((float)mTextWidth * scale), h = (int)((float)mTextHeight * scale / r);
        // White glyphs over the transparent layer: colour where they cover, their coverage as alpha.
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 1);
        mCTextTexture.DrawOnScreen2D(W, H, w, h, x, y, true, 0, 0, GL_MODULATE);
        glPopAttrib();
    }

    SceneObj_cls* target = GetPCTarget();
    DataViewerBase_cls* viewer = dynamic_cast<DataViewerBase_cls*>(target);
    if (viewer && mCUseClrCurve.GetBodyBOOL()) {
        float X = (float)(mCClrCurveOffsetX.GetBodyDOUBLE() * W);
        float Y = (float)(mCClrCurveOffsetY.GetBodyDOUBLE() * H);
        const int bw = Pixels((float)mCClrCurveScaleX.GetBodyDOUBLE() * (W * 0.3));
        const int bh = Pixels((float)mCClrCurveScaleY.GetBodyDOUBLE() * (H * 0.05));
        const int u = (int)(H * 0.05);
        const int font = (int)std::min<long long>(std::max<long long>(mCClrCurveTicFontSize.GetBodyINT(), 0), 6);
        const int ticScale = (int)std::min<long long>(std::max<long long>(mCClrCurveTicScale.GetBodyINT(), 1), 4);
        int bars = 0;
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
                if (!curve) break;
                DrawColorCurve(curve, (int)X, (int)Y, bw, bh);
                DrawTics(curve, (int)X, (int)Y, bw, bh, u, r, font, ticScale);
                Y += (float)(u + bh);
            }
            Pop2DMatrix();
            glPopAttrib();
        }
    }
    mpCLayer->End();
}

void Legend_cls::DrawColorCurve(ColorCurve_cls* curve, int x, int y, int w, int h)
{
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

void Legend_cls::DrawTics(ColorCurve_cls* curve, int x, int y, int w, int h, int u, float r, int fontIndex, int ticScale)
{
    std::vector<float> range = {0.0f, 1.0f};
    if (ParamGroup_cls* g = curve->GetPCParamGroup("Range")) {
        std::vector<float> v = g->GetVInterpolatedValue((float)GetCurrentNT(), true, nullptr, false);
        if (v.size() >= 2) range = v;
    }
    ticScale = std::max(1, std::min(ticScale, 4));
    const int tw = Pixels(1.2 * w / ticScale), th = Pixels((float)u * r / (float)ticScale);
    if (tw <= 0 || th <= 0) return;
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

void Legend_cls::Begin(std::vector<float> passepartout)
{
    float sx, sy, r;
    GetScale(passepartout, sx, sy, r);
    glEnable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE1);
    if (mpCLayer)
        mpCLayer->BindTexture();
    else
        glBindTexture(GL_TEXTURE_2D, 0);
    OverlayParam_cls record;
    record.mTexAlpha = 1.0f;
    record.mTexXScale = sx;
    record.mTexYScale = sy;
    if (ShaderCtrl_cls* shaders = GetPCShaderCtrl()) shaders->BeginShader("Overlay", &record);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glActiveTexture(GL_TEXTURE0);
}

void Legend_cls::End()
{
    if (ShaderCtrl_cls* shaders = GetPCShaderCtrl()) shaders->EndShader();
    delete mpCLayer;
    mpCLayer = nullptr;
}

void Legend_cls::SelectObject(wxString name)
{
    mCTarget.PushCommandPair(name);
}

void Legend_cls::SyncFromBuffer(LegendBuffer_cls* copy)
{
    if (copy) mCConfList.SyncFromCommand(copy->mCConfList);
}

LegendBuffer_cls::LegendBuffer_cls(Legend_cls* source) : FilterBase_cls(*source), mpCSource(source)
{
    mCConfList.SetTag(source->mCConfList.mstrTag);
    AddItems(*this, mCConfList, "");
    SyncFromSrc();
}

void LegendBuffer_cls::SyncFromSrc()
{
    mCConfList.SyncFrom(mpCSource->mCConfList);
}

void LegendBuffer_cls::ForceSrcToSyncBuffer()
{
    mpCSource->SyncFromBuffer(this);
}

MultiInputPanel_cls* LegendBuffer_cls::GetPCNewPanel(wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, GetStrName(), true);
    auto button = [&](int id, const wxString& label, int width, bool dropDown) {
        const int row = panel->CombineBitmapPanel(id, label, width, true);
        InputItem_cls& item = panel->mVCInputItem[(size_t)row];
        item.mbVCenter = true;
        item.mstrEvent = GetStrName();
        if (dropDown) item.mBitmapType = 0;
        return row;
    };
    auto number = [&](ConfItem_cls& item, double min, double max, double step, const wxString& label = "") {
        panel->SetLimit(min, max);
        panel->mdNextStep = step;
        panel->CombineConfItem(item, label, true);
    };
    panel->CombineSizer(3, _("Target"), true);
    button(kTargetButtonId, "", 14, true);
    panel->CombineConfItem(mCTarget, "", true);
    const int clear = button(kClearButtonId, "Clear", 24, false);
    panel->CombineSizer(3, _("Time"), true);
    panel->CombineConfItem(mCUseTime, _("Display"), true);
    panel->CombineConfItem(mCFormatTime, "", true);
    const int font = button(kFontButtonId, "Font", 24, false);
    panel->CombineSizer(2, _("Offset"), true);
    number(mCTimeOffsetX, 0, 1, 0.1);
    number(mCTimeOffsetY, 0, 1, 0.1);
    number(mCTimeScale, 0.2, 4.0, 0.2, _("Scale"));
    panel->CombineSizer(1, _("Color Curve"), true);
    panel->CombineConfItem(mCUseClrCurve, _("Display"), true);
    panel->CombineSizer(2, _("Offset"), true);
    number(mCClrCurveOffsetX, 0, 1, 0.1);
    number(mCClrCurveOffsetY, 0, 1, 0.1);
    panel->CombineSizer(2, _("Scale"), true);
    number(mCClrCurveScaleX, 0.2, 4.0, 0.1);
    number(mCClrCurveScaleY, 0.2, 4.0, 0.1);
    panel->CombineSizer(2, _("Tics Font Size"), true);
    number(mCClrCurveTicFontSize, 0, 6, 3);
    number(mCClrCurveTicScale, 1, 4, 3);
    panel->FinishSetting();
    if (BitmapPanel_cls* b = dynamic_cast<BitmapPanel_cls*>(panel->mVCInputItem[(size_t)font].mpCWindow))
        b->AddBitmapStr("wxART_FONT", "wxART_FONT_P");
    if (BitmapPanel_cls* b = dynamic_cast<BitmapPanel_cls*>(panel->mVCInputItem[(size_t)clear].mpCWindow)) {
        b->AddBitmapStr("wxART_CLOSE_PANEL", "wxART_CLOSE_PANEL_P");
        b->SetBitmapStrDisable("wxART_CLOSE_PANEL_D");
    }
    return panel;
}
