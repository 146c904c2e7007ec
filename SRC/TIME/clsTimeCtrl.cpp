#include "TIME/clsTimeCtrl.h"

#include <wx/intl.h>

#include <climits>
#include <cmath>
#include <cstdio>

#include "PREFERENCE/clsPreference.h"
#include "TIME/clsMotionBlurCtrl.h"
#include "clsMain.h"

std::atomic<bool> TimeCtrl_cls::msbForceAbort(false);

static int ClampToInt(long long v)
{
    if (v < INT_MIN) return INT_MIN;
    if (v > INT_MAX) return INT_MAX;
    return (int)v;
}

// Truncation toward zero that stays defined for values outside the int range and for NaN.
static int TruncToInt(double v)
{
    if (!(v == v)) return 0;
    if (v <= (double)INT_MIN) return INT_MIN;
    if (v >= (double)INT_MAX) return INT_MAX;
    return (int)v;
}

static int ItemInt(const ConfItemBase_cls& item)
{
    return ClampToInt(item.GetBodyINT());
}

TimeCtrl_cls::TimeCtrl_cls()
    : mnPlayDirection(0),
      mbRecording(false),
      mbSnapshotOnly(false),
      mbExporting(false),
      mbRecordViewReady(false),
      mbExportStepDone(false),
      mdInterpFactorForComposit(0.0)
{
    SetToDefaultParam();
}

TimeCtrl_cls::~TimeCtrl_cls() {}

void TimeCtrl_cls::SetToDefaultParam()
{
    ConfItemList_cls& list = mCConfList;
    list.Clear();
    list.SetTag("TimeCtrl");
    list.Add(&mCFrameMax, "FrameMax=", "100", "");
    list.Add(&mCFrameCurrent, "FrameCurrent=", "0", "");
    list.Add(&mCWAMin, "WAMin=", "0", "");
    list.Add(&mCWAMax, "WAMax=", "100", "");
    list.Add(&mCWASubMin, "WASubMin=", "0", "");
    list.Add(&mCWASubMax, "WASubMax=", "0", "");
    list.Add(&mCSubFrameMax, "SubFrameMax=", "2", "TIMELINE");
    list.Add(&mCSubFrameStepping, "SubFrameStepping=", "1", "TIMELINE");
    list.Add(&mCSubFrameCurrent, "SubFrameCurrent=", "0", "");
    list.Add(&mCInterpolateComposite, "InterpolateComposite=", "0", "TIMELINE::VIEW3D");
    list.Add(&mCDefaultKey, "DefaultKey=", "4", "TIMELINE");
    list.Add(&mCRepeat, "Repeat=", "0", "");
}

void TimeCtrl_cls::SendUpdate()
{
    if (Main_cls* main = GetPCMain()) {
        main->UpdatePanels(
            "TIMELINE::GRAPH::COLOR_CURVE::VIEW3D::PROPERTY_OBJECT::PROPERTY_MATERIAL::"
            "PROPERTY_MODIFIER::PROPERTY_DATAPROC::PROPERTY_SCENE::PROPERTY_INFO");
    }
}

// ---------------------------------------------------------------------------------------------
// Settings as numbers

int TimeCtrl_cls::GetFrameMax()
{
    return ItemInt(mCFrameMax);
}

int TimeCtrl_cls::GetFrameCurrent()
{
    return ItemInt(mCFrameCurrent);
}

int TimeCtrl_cls::GetSubFrameCurrent()
{
    return ItemInt(mCSubFrameCurrent);
}

int TimeCtrl_cls::GetSubFrameMaxSafe()
{
    int sm = ItemInt(mCSubFrameMax);
    return sm < 1 ? 1 : sm;
}

int TimeCtrl_cls::GetSubFrameSteppingSafe()
{
    int st = ItemInt(mCSubFrameStepping);
    return st < 1 ? 1 : st;
}

int TimeCtrl_cls::GetBlurStep()
{
    MotionBlurCtrl_cls* blur = GetPCBlurCtrl();
    return blur ? blur->GetBlurStep() : 0;
}

void TimeCtrl_cls::Carry(long long& frame, long long& sub)
{
    const long long sm = GetSubFrameMaxSafe();
    // Division instead of the step-by-step loops: same result, bounded time for any value.
    if (sub < 0) {
        long long borrow = (-sub + sm - 1) / sm;
        frame -= borrow;
        sub += borrow * sm;
    }
    if (sub >= sm) {
        frame += sub / sm;
        sub %= sm;
    }
}

// ---------------------------------------------------------------------------------------------
// Normalised time

double TimeCtrl_cls::GetNormalizedValue(int frame, int sub, int step)
{
    const double fm = (double)GetFrameMax();
    if (fm == 0.0) return 0.0;
    double length = 0.5;
    double quality = 4.0;
    if (MotionBlurCtrl_cls* blur = GetPCBlurCtrl()) {
        length = blur->mCBlurLength.GetBodyDOUBLE();
        quality = (double)blur->GetBlurQualitySafe();
    }
    const double sm = (double)GetSubFrameMaxSafe();
    return (((double)step * length / quality + (double)sub) / sm + (double)frame) / fm;
}

double TimeCtrl_cls::GetCurrentNT(bool leaveOutBlur)
{
    int step = GetBlurStep();
    if (mCInterpolateComposite.GetBodyINT() != 0 && leaveOutBlur) step = 0;
    return GetNormalizedValue(GetFrameCurrent(), GetSubFrameCurrent(), step);
}

double TimeCtrl_cls::GetNextNT(bool leaveOutBlur)
{
    const bool composite = mCInterpolateComposite.GetBodyINT() != 0 && leaveOutBlur;
    MotionBlurCtrl_cls* blur = GetPCBlurCtrl();
    if (!composite && blur && blur->mCUseMotionBlur.GetBodyBOOL()) {
        const int k = blur->GetBlurStep();
        if ((long long)k + 1 < (long long)blur->GetBlurQualitySafe())
            return GetNormalizedValue(GetFrameCurrent(), GetSubFrameCurrent(), k + 1);
    }
    long long f = GetFrameCurrent();
    long long s = (long long)GetSubFrameCurrent() + GetSubFrameSteppingSafe();
    Carry(f, s);
    return GetNormalizedValue(ClampToInt(f), ClampToInt(s), 0);
}

double TimeCtrl_cls::GetDNT()
{
    // A scene length of 0 counts as one frame here: callers step by this value.
    int fm = GetFrameMax();
    if (fm < 1) fm = 1;
    return 1.0 / (double)fm / (double)GetSubFrameMaxSafe();
}

int TimeCtrl_cls::GetStep(int frame, int sub)
{
    return ClampToInt((long long)frame * GetSubFrameMaxSafe() + sub);
}

int TimeCtrl_cls::GetCurrentStep()
{
    return GetStep(GetFrameCurrent(), GetSubFrameCurrent());
}

double TimeCtrl_cls::GetFrameFromNT(double nt, int& frame, int& sub)
{
    const int fmInt = GetFrameMax();
    if (fmInt == 0 || !std::isfinite(nt)) {
        frame = 0;
        sub = 0;
        return 0.0;
    }
    const double fm = (double)fmInt;
    frame = TruncToInt(std::floor(fm * nt + 1e-6));
    const double fraction = (nt - (double)frame / fm) * fm;
    sub = TruncToInt((double)GetSubFrameMaxSafe() * fraction + 0.5);
    return fraction;
}

void TimeCtrl_cls::GetNextTimeInfo(int& frame, int& sub, int n)
{
    long long f = GetFrameCurrent();
    long long s = (long long)GetSubFrameCurrent() + (long long)n * GetSubFrameSteppingSafe();
    Carry(f, s);
    frame = ClampToInt(f);
    sub = ClampToInt(s);
}

double TimeCtrl_cls::GetQuantized(double nt, int mode)
{
    int fm = GetFrameMax();
    if (fm < 1) fm = 1;
    Misc_cls misc;
    return (double)misc.Round(nt * (double)fm, mode) / (double)fm;
}

double TimeCtrl_cls::GetQuantizedForColor(double x, int mode)
{
    Misc_cls misc;
    return (double)misc.Round(x * 1024.0, mode) * 0.0009765625;
}

double TimeCtrl_cls::GetDefaultResolution()
{
    int fm = GetFrameMax();
    if (fm < 1) fm = 1;
    return 1.0 / (double)fm * 0.25;
}

void TimeCtrl_cls::GetDefaultKeyTypeAndEase(int* type, double* ease)
{
    int t;
    double e;
    switch (mCDefaultKey.GetBodyINT()) {
    case 0: t = 1; e = 1.0; break;
    case 1: t = 2; e = 1.0; break;
    case 2: t = 2; e = 0.0; break;
    case 3: t = 0; e = 1.0; break;
    case 4: t = -1; e = 1.0; break;
    default: return;
    }
    if (type) *type = t;
    if (ease) *ease = e;
}

// ---------------------------------------------------------------------------------------------
// Working area

double TimeCtrl_cls::GetNormalizedWAMin()
{
    return GetNormalizedValue(ItemInt(mCWAMin), ItemInt(mCWASubMin), 0);
}

double TimeCtrl_cls::GetNormalizedWAMax()
{
    // The last frame has no sub-frames after it.
    const int wamax = ItemInt(mCWAMax);
    if (wamax == GetFrameMax()) return GetNormalizedValue(wamax, 0, 0);
    return GetNormalizedValue(wamax, ItemInt(mCWASubMax), 0);
}

double TimeCtrl_cls::GetNormalizedWARegion()
{
    const long long wamin = ItemInt(mCWAMin);
    const long long wamax = ItemInt(mCWAMax);
    const long long subMin = ItemInt(mCWASubMin);
    long long subMax = ItemInt(mCWASubMax);
    const int smRaw = ItemInt(mCSubFrameMax);
    long long n = smRaw;
    if (smRaw < 1) {
        printf("WAmin == %d\n", (int)wamin);
        printf("WAmax == %d\n", (int)wamax);
        printf("subFrameMax == %d\n", smRaw);
        n = 1;
    }
    if (wamax == GetFrameMax()) subMax = 0;
    const long long c = ((wamin + wamax) * n + subMin + subMax) / 2;
    return GetNormalizedValue(ClampToInt(c / n), ClampToInt(c % n), 0);
}

double TimeCtrl_cls::GetOutputPercent()
{
    const double lo = GetNormalizedValue(ItemInt(mCWAMin), 0, 0);
    const double hi = GetNormalizedValue(ItemInt(mCWAMax), 0, 0);
    if (lo == hi) return 0.0;
    return (GetCurrentNT(false) - lo) / (hi - lo) * 100.0;
}

wxString TimeCtrl_cls::GetStrRecordInfo(double percent)
{
    wxString text = mCExpectTime.GetStrCurrentLapseTime();
    text += _("passed");
    text += "(";
    text += wxString::Format("%.1f", percent);
    text += "%) ";
    text += _("Expected Time");
    text += mCExpectTime.GetStrExpectedFinishTime(percent);
    return text;
}

// ---------------------------------------------------------------------------------------------
// Image composition

int TimeCtrl_cls::GetImageCompositeNum()
{
    if (mCInterpolateComposite.GetBodyINT() == 0) return 1;
    Preference_cls* pref = GetPCPreference();
    const bool remap = pref ? pref->mCImageInterpTimeRemap.GetBodyBOOL() : true;
    if (remap || GetSubFrameCurrent() != 0) return 2;
    return 1;
}

void TimeCtrl_cls::AdjustFrameForComposer(int* frame, int* nextFrame, double* factor, int index,
                                          bool keepFrame)
{
    if (mCInterpolateComposite.GetBodyINT() == 0) return;
    if (index == 1 && !keepFrame && frame && nextFrame) *frame = *nextFrame;
    if (factor) *factor = 0.0;
}
