/*
 * Builds the legend filter from the item list shared with its panel copy, and gives its drawing
 * the values it reads each frame: the target object, the time to show, the checked time text and
 * the passepartout scales. A time format is vetted by IsTimeFormat before snprintf sees it; the
 * text is measured first and then written into a buffer of that size.
 */
#include "FILTER/clsLegend.h"

#include "FILTER/clsFilterTable.h"

#include <cmath>
#include <cstdio>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsDataViewerBase.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsParticleSnap.h"

Legend_cls::Legend_cls(wxString name) : FilterBase_cls("Legend_cls", name)
{
    AddItems(*this, mCConfList, mscUpdateTag);
}

FilterBase_cls* NewFilterOfKind(Legend_cls*, const wxString& name)
{
    return new Legend_cls(name);
}

Legend_cls::~Legend_cls() = default;

// Accepts "%%" and one conversion of flags, up to two width digits, an optional "." with up to two
// digits, an optional 'l' and a floating letter: "t=%6.2f s" passes, while "%d", "%f %f" and
// "%123f" fail.
bool Legend_cls::IsTimeFormat(const wxString& format)
{
    int conversions = 0;
    const size_t n = format.length();
    for (size_t i = 0; i < n; ++i) {
        if (format[i] != '%') continue;
        // A lone '%' at the end leaves i at n, which the letter check below rejects.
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
    // A rejected format falls back to the default, so snprintf always gets one double to one
    // floating conversion.
    const wxString checked = IsTimeFormat(format) ? format : wxString("Time=%f");
    const wxScopedCharBuffer utf8 = checked.utf8_str();
    const int size = std::snprintf(nullptr, 0, utf8.data(), time);
    // snprintf counts without the terminating zero, hence the extra byte; a negative count is an
    // error and zero is empty text.
    if (size <= 0) return wxString();
    std::vector<char> out((size_t)size + 1);
    std::snprintf(out.data(), out.size(), utf8.data(), time);
    return wxString::FromUTF8(out.data());
}

void Legend_cls::GetScale(const std::vector<float>& v, float& x, float& y, float& r)
{
    x = y = r = 1.0f;
    // Fewer than three values, or -1 first, means no passepartout; {1.6, 0.9, 1.0} gives x 1.6, y
    // 0.9 and r 0.5625.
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
    // Between two read snaps the time is blended: w 0.25 with times 2.0 and 3.0 gives 0.25 * 3.0 +
    // 0.75 * 2.0 = 2.25.
    if (w != 0.0 && seq->mbSequence) {
        ParticleSnap_cls* after = seq->GetPCSnap(next);
        if (after && after->mbReadDone) return (float)(w * after->mdTime + (1.0 - w) * snap->mdTime);
    }
    return (float)snap->mdTime;
}

void Legend_cls::SelectObject(wxString name)
{
    // One undoable change of "Target=".
    mCTarget.PushCommandPair(name);
}

