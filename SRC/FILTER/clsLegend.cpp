#include "FILTER/clsLegend.h"

#include <wx/intl.h>

#include <cmath>
#include <cstdio>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsDataViewerBase.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsParticleSnap.h"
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

}  // namespace

Legend_cls::Legend_cls(wxString name) : FilterBase_cls("Legend_cls", name)
{
    AddItems(*this, mCConfList, mscUpdateTag);
}

Legend_cls::~Legend_cls() = default;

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
