/*
 * Converts the clock's frame, sub-frame and blur-sample position to and from normalised time, and
 * moves that position through undoable commands and idle-driven playback. Numbers are read from
 * the config items on each call and clamped into int range, with sub-frame counts and steppings
 * below 1 counted as 1. Time changes go through PushValueCommand as paired
 * "TimeCtrl::<word>::value" lines, the format ReadStrLine parses into the ProcSet setters, and
 * undo blocks group a frame and sub-frame change into one step. Playback, recording and export
 * share ProcPlay, where a run waits on mbRecordViewReady or mbExportStepDone before each move.
 */
#include "TIME/clsTimeCtrl.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <climits>
#include <cmath>
#include <cstdio>

#include "CORE/clsModelHooks.h"
#include "CORE/clsParser.h"
#include "CORE/clsQueue.h"
#include "PREFERENCE/clsPreference.h"
#include "TIME/clsUndoManager.h"
#include "TIME/clsMotionBlurCtrl.h"


// Saturates instead of wrapping, so a project value or a long long sum beyond int range becomes
// INT_MIN or INT_MAX rather than an unrelated number.
static int ClampToInt(long long v)
{
    if (v < INT_MIN) return INT_MIN;
    if (v > INT_MAX) return INT_MAX;
    return (int)v;
}

// Truncation toward zero that stays defined for values outside the int range and for NaN.
static int TruncToInt(double v)
{
    // NaN is the only value not equal to itself; casting it or an out-of-range double to int would
    // be undefined.
    if (!(v == v)) return 0;
    if (v <= (double)INT_MIN) return INT_MIN;
    if (v >= (double)INT_MAX) return INT_MAX;
    return (int)v;
}

static int ItemInt(const ConfItemBase_cls& item)
{
    // Every integer setting is read through this, so the getters below never see values outside
    // int range.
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
    // The items must be registered before any getter reads them.
    SetToDefaultParam();
}

TimeCtrl_cls::~TimeCtrl_cls() {}

void TimeCtrl_cls::SetToDefaultParam()
{
    ConfItemList_cls& list = mCConfList;
    // Clearing first lets this rebuild the list on a reset instead of appending a second set of
    // items.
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
    UpdatePanels(
        "TIMELINE::GRAPH::COLOR_CURVE::VIEW3D::PROPERTY_OBJECT::PROPERTY_MATERIAL::"
        "PROPERTY_MODIFIER::PROPERTY_DATAPROC::PROPERTY_SCENE::PROPERTY_INFO");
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
    // Used as a divisor in Carry, GetNormalizedValue and GetFrameFromNT, so 0 or a negative value
    // must not get through.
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
    // No blur control means every sample sits at step 0.
    return blur ? blur->GetBlurStep() : 0;
}

void TimeCtrl_cls::Carry(long long& frame, long long& sub)
{
    // Example with sm 2: sub -3 borrows (3 + 1) / 2 = 2 frames and becomes 1; sub 5 carries 2
    // frames and becomes 1. Both branches leave 0 <= sub < sm.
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
    // A scene length of 0 would divide by zero; every position then maps to 0.
    if (fm == 0.0) return 0.0;
    double length = 0.5;
    double quality = 4.0;
    // Without a blur control the defaults 0.5 and 4 give the same sample spacing as the default
    // settings.
    if (MotionBlurCtrl_cls* blur = GetPCBlurCtrl()) {
        length = blur->mCBlurLength.GetBodyDOUBLE();
        quality = (double)blur->GetBlurQualitySafe();
    }
    const double sm = (double)GetSubFrameMaxSafe();
    // Blur samples are spread over "BlurLength=" of one sub-frame. Example: frame 10, sub 1, step
    // 2, FrameMax 100, SubFrameMax 2, length 0.5, quality 4 gives ((2 * 0.5 / 4 + 1) / 2 + 10) /
    // 100 = 0.10625.
    return (((double)step * length / quality + (double)sub) / sm + (double)frame) / fm;
}

double TimeCtrl_cls::GetCurrentNT(bool leaveOutBlur)
{
    int step = GetBlurStep();
    // With composite interpolation a caller may ask for the sub-frame's own time, without the blur
    // sample offset.
    if (mCInterpolateComposite.GetBodyINT() != 0 && leaveOutBlur) step = 0;
    return GetNormalizedValue(GetFrameCurrent(), GetSubFrameCurrent(), step);
}

double TimeCtrl_cls::GetNextNT(bool leaveOutBlur)
{
    const bool composite = mCInterpolateComposite.GetBodyINT() != 0 && leaveOutBlur;
    MotionBlurCtrl_cls* blur = GetPCBlurCtrl();
    // While more blur samples remain in this sub-frame, the next time is the next sample; after
    // the last one, time moves on by "SubFrameStepping=" sub-frames at sample 0.
    if (!composite && blur && blur->mCUseMotionBlur.GetBodyBOOL()) {
        const int k = blur->GetBlurStep();
        // Compared in long long so k + 1 cannot overflow when k is INT_MAX.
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
    // One sub-frame in NT: FrameMax 100 and SubFrameMax 2 give 0.005.
    return 1.0 / (double)fm / (double)GetSubFrameMaxSafe();
}

int TimeCtrl_cls::GetStep(int frame, int sub)
{
    // Counts sub-frames from the start, computed in long long before clamping: frame 10, sub 1,
    // SubFrameMax 2 gives 21.
    return ClampToInt((long long)frame * GetSubFrameMaxSafe() + sub);
}

int TimeCtrl_cls::GetCurrentStep()
{
    return GetStep(GetFrameCurrent(), GetSubFrameCurrent());
}

double TimeCtrl_cls::GetFrameFromNT(double nt, int& frame, int& sub)
{
    const int fmInt = GetFrameMax();
    // An empty scene or a NaN or infinite NT has no frame; all outputs are zeroed.
    if (fmInt == 0 || !std::isfinite(nt)) {
        frame = 0;
        sub = 0;
        return 0.0;
    }
    const double fm = (double)fmInt;
    // The 1e-6 lifts an NT that falls a rounding error short of a frame boundary onto that frame.
    // Example: nt 0.10625 with FrameMax 100 gives frame 10.
    frame = TruncToInt(std::floor(fm * nt + 1e-6));
    const double fraction = (nt - (double)frame / fm) * fm;
    // Rounded to the nearest sub-frame: remainder 0.625 with SubFrameMax 2 gives trunc(1.25 + 0.5)
    // = 1.
    sub = TruncToInt((double)GetSubFrameMaxSafe() * fraction + 0.5);
    return fraction;
}

void TimeCtrl_cls::GetNextTimeInfo(int& frame, int& sub, int n)
{
    long long f = GetFrameCurrent();
    // Moves n playback steps from the current position; with SubFrameMax 2, stepping 1, frame 5
    // sub 1 and n 1 the result is frame 6, sub 0.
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
    // Scales to frame units so the rounding lands on whole frames, then scales back to NT.
    return (double)misc.Round(nt * (double)fm, mode) / (double)fm;
}

double TimeCtrl_cls::GetQuantizedForColor(double x, int mode)
{
    Misc_cls misc;
    // Rounds to steps of 1/1024 (0.0009765625 is its exact reciprocal).
    return (double)misc.Round(x * 1024.0, mode) * 0.0009765625;
}

double TimeCtrl_cls::GetDefaultResolution()
{
    int fm = GetFrameMax();
    if (fm < 1) fm = 1;
    // A quarter of a frame in NT: FrameMax 100 gives 0.0025.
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
    // An index outside 0 to 4 leaves both outputs as the caller set them.
    default: return;
    }
    // Either output may be null when the caller needs only one.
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
    // n is the sub-frame count used to turn the working area into a single sub-frame index.
    long long n = smRaw;
    if (smRaw < 1) {
        printf("WAmin == %d\n", (int)wamin);
        printf("WAmax == %d\n", (int)wamax);
        printf("subFrameMax == %d\n", smRaw);
        n = 1;
    }
    // As in GetNormalizedWAMax, an end on the last frame counts without sub-frames.
    if (wamax == GetFrameMax()) subMax = 0;
    // Midpoint in sub-frame units, rounded down for positive sums. Example: working area 10 sub 0
    // to 20 sub 1, n 2: (30 * 2 + 0 + 1) / 2 = 30, which is frame 15, sub 0.
    const long long c = ((wamin + wamax) * n + subMin + subMax) / 2;
    return GetNormalizedValue(ClampToInt(c / n), ClampToInt(c % n), 0);
}

double TimeCtrl_cls::GetOutputPercent()
{
    const double lo = GetNormalizedValue(ItemInt(mCWAMin), 0, 0);
    const double hi = GetNormalizedValue(ItemInt(mCWAMax), 0, 0);
    // A working area of zero length would divide by zero.
    if (lo == hi) return 0.0;
    // Progress is measured between the whole frames of the working area, with the blur sample
    // offset included: working area 0 to 100, current frame 50 gives 50.
    return (GetCurrentNT(false) - lo) / (hi - lo) * 100.0;
}

wxString TimeCtrl_cls::GetStrRecordInfo(double percent)
{
    wxString text = mCExpectTime.GetStrCurrentLapseTime();
    text += _("passed");
    text += "(";
    // One decimal place: 12.34 shows as "12.3".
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
    // Without a preference object time remapping counts as on.
    const bool remap = pref ? pref->mCImageInterpTimeRemap.GetBodyBOOL() : true;
    // Two images are blended when remapping or when the current time falls between whole frames;
    // otherwise one image is enough.
    if (remap || GetSubFrameCurrent() != 0) return 2;
    return 1;
}

void TimeCtrl_cls::AdjustFrameForComposer(int* frame, int* nextFrame, double* factor, int index,
                                          bool keepFrame)
{
    if (mCInterpolateComposite.GetBodyINT() == 0) return;
    // The second image (index 1) takes the following frame unless the caller keeps the frame; null
    // pointers are skipped.
    if (index == 1 && !keepFrame && frame && nextFrame) *frame = *nextFrame;
    if (factor) *factor = 0.0;
}

// ---------------------------------------------------------------------------------------------
// Command lines

// Brings the scene length into its range, saying so when it was outside.
static void CheckFrameMax(ConfItemINT_cls& item)
{
    const long long fm = item.GetBodyINT();
    // Example: -5 becomes 0 and 2,000,000 becomes mscFrameMaxLimit, each with a warning.
    if (fm >= 0 && fm <= TimeCtrl_cls::mscFrameMaxLimit) return;
    const long long fixed = fm < 0 ? 0 : TimeCtrl_cls::mscFrameMaxLimit;
    wxLogWarning(_("The scene length \"FrameMax=\" %s is outside 0 to %d frames; %lld is used.\n"), item.GetBodySTR(),
                 TimeCtrl_cls::mscFrameMaxLimit, fixed);
    item.SetBodyFromData(fixed);
}

bool TimeCtrl_cls::ReadStrLine(std::wistream& in, wxString tag, wxString rest)
{
    // A settings line also passes through the range check, as a project may hold any "FrameMax=".
    if (ConfListContainer_cls::ReadStrLine(in, tag, rest)) {
        CheckFrameMax(mCFrameMax);
        return true;
    }
    // Lines with another tag are left for other readers.
    if (tag != "TimeCtrl") return false;
    Parser_cls parser;
    // The first "::" item is the command word and the next one its value, as in
    // "SetFrameMax::250".
    const wxString word = parser.PopStrItemFromStrLine(rest, "::");
    int (TimeCtrl_cls::*setter)(wxString) = nullptr;
    if (word == "SetWAMin") setter = &TimeCtrl_cls::ProcSetWAMin;
    else if (word == "SetWAMax") setter = &TimeCtrl_cls::ProcSetWAMax;
    else if (word == "SetFrameMax") setter = &TimeCtrl_cls::ProcSetFrameMax;
    else if (word == "SetFrameCurrent") setter = &TimeCtrl_cls::ProcSetFrameCurrent;
    else if (word == "SetSubFrameCurrent") setter = &TimeCtrl_cls::ProcSetSubFrameCurrent;
    else if (word == "SetRepeat") setter = &TimeCtrl_cls::ProcSetRepeat;
    // An unknown word still counts as taken, but changes nothing and sends no refresh.
    if (setter) {
        (this->*setter)(parser.PopStrItemFromStrLine(rest, "::"));
        SendUpdate();
    }
    return true;
}

void TimeCtrl_cls::MarkFrameChanged()
{
    // The queue flag tells its consumers the frame moved; without a queue nothing is marked.
    if (Queue_cls* queue = GetPCQueue()) queue->mbFrameChanged = true;
}

int TimeCtrl_cls::ProcSetWAMin(wxString value)
{
    mCWAMin.SetBodyFromData(value);
    return 1;
}

int TimeCtrl_cls::ProcSetWAMax(wxString value)
{
    mCWAMax.SetBodyFromData(value);
    return 1;
}

int TimeCtrl_cls::ProcSetFrameMax(wxString value)
{
    Queue_cls* queue = GetPCQueue();
    // Several changes before the panels refresh: they compare with the length they last saw.
    if (queue && !queue->mbFrameMaxChanged) queue->miPrevFrameMax = GetFrameMax();
    mCFrameMax.SetBodyFromData(value);
    // The check runs after the store, so the queue records the length after clamping.
    CheckFrameMax(mCFrameMax);
    if (queue) queue->mbFrameMaxChanged = true;
    return 1;
}

int TimeCtrl_cls::ProcSetFrameCurrent(wxString value)
{
    mCFrameCurrent.SetBodyFromData(value);
    MarkFrameChanged();
    return 1;
}

int TimeCtrl_cls::ProcSetSubFrameCurrent(wxString value)
{
    mCSubFrameCurrent.SetBodyFromData(value);
    MarkFrameChanged();
    return 1;
}

int TimeCtrl_cls::ProcSetRepeat(wxString value)
{
    mCRepeat.SetBodyFromData(value);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Time commands

void TimeCtrl_cls::PushValueCommand(const wxString& word, long long oldValue, long long newValue)
{
    // An unchanged value adds no undo entry at all.
    if (oldValue == newValue) return;
    UndoManager_cls* undo = GetPCUndo();
    if (!undo) return;
    const wxString head = GetStrSelf() + word + "::";
    // The old-value line is the undo side and the new-value line the redo side; Redo then performs
    // the new value.
    undo->PushCommandPair(head + wxString::Format("%lld", oldValue),
                          head + wxString::Format("%lld", newValue));
    undo->Redo();
}

void TimeCtrl_cls::SetFrameMaxCommand(int value)
{
    PushValueCommand("SetFrameMax", mCFrameMax.GetBodyINT(), value);
}

void TimeCtrl_cls::SetCurrentFrameCommand(int value)
{
    PushValueCommand("SetFrameCurrent", mCFrameCurrent.GetBodyINT(), value);
}

void TimeCtrl_cls::SetCurrentSubFrameCommand(int value)
{
    PushValueCommand("SetSubFrameCurrent", mCSubFrameCurrent.GetBodyINT(), value);
}

void TimeCtrl_cls::SetWAMinCommand(int value)
{
    PushValueCommand("SetWAMin", mCWAMin.GetBodyINT(), value);
}

void TimeCtrl_cls::SetWAMaxCommand(int value)
{
    PushValueCommand("SetWAMax", mCWAMax.GetBodyINT(), value);
}

void TimeCtrl_cls::SetRepeatCommand(bool value)
{
    // Booleans travel as 0 and 1 so they share the integer command path.
    PushValueCommand("SetRepeat", mCRepeat.GetBodyBOOL() ? 1 : 0, value ? 1 : 0);
}

void TimeCtrl_cls::SetCurrentFrameToEndCommand(int where)
{
    int frame = 0;
    int sub = 0;
    // Any other value of where leaves frame 0, sub-frame 0.
    if (where == 1) {
        frame = ItemInt(mCWAMax);
        sub = ItemInt(mCWASubMax);
    } else if (where == -1) {
        frame = ItemInt(mCWAMin);
        sub = ItemInt(mCWASubMin);
    }
    UndoManager_cls* undo = GetPCUndo();
    // Frame and sub-frame change as one undo step; a part that is already at its target records
    // nothing.
    if (undo) undo->OpenBlock("ToEnd");
    SetCurrentFrameCommand(frame);
    SetCurrentSubFrameCommand(sub);
    if (undo) undo->CloseBlock("ToEnd");
}

void TimeCtrl_cls::SetCurrentFrameToNextCommand(int n, bool wholeFrames)
{
    long long f = GetFrameCurrent();
    long long s = GetSubFrameCurrent();
    if (wholeFrames) {
        // Whole-frame moves keep the current sub-frame.
        f += n;
    } else {
        s += (long long)n * GetSubFrameSteppingSafe();
        Carry(f, s);
    }
    if (f < 0) {
        // Going before the start pins the time to frame 0, sub-frame 0.
        f = 0;
        s = 0;
    }
    // A negative scene length from a project must not move the time below frame 0.
    const long long fm = GetFrameMax() < 0 ? 0 : GetFrameMax();
    if (f >= fm) {
        // The last frame has no sub-frames, so reaching or passing it sets sub-frame 0.
        f = fm;
        s = 0;
    }
    UndoManager_cls* undo = GetPCUndo();
    if (undo) undo->OpenBlock("ToNext");
    SetCurrentFrameCommand(ClampToInt(f));
    SetCurrentSubFrameCommand(ClampToInt(s));
    if (undo) undo->CloseBlock("ToNext");
}

void TimeCtrl_cls::SetCurrentNTCommand(double nt)
{
    int frame = 0;
    int sub = 0;
    GetFrameFromNT(nt, frame, sub);
    const bool frameDiffers = frame != mCFrameCurrent.GetBodyINT();
    const bool subDiffers = sub != mCSubFrameCurrent.GetBodyINT();
    // A block is opened only when both parts change, so a single change is a plain undo step.
    if (frameDiffers && subDiffers) {
        UndoManager_cls* undo = GetPCUndo();
        if (undo) undo->OpenBlock("NT");
        SetCurrentFrameCommand(frame);
        SetCurrentSubFrameCommand(sub);
        if (undo) undo->CloseBlock("NT");
    } else if (frameDiffers) {
        SetCurrentFrameCommand(frame);
    } else if (subDiffers) {
        SetCurrentSubFrameCommand(sub);
    }
}

void TimeCtrl_cls::SetWARegionCommand(int centre, int left, int right)
{
    UndoManager_cls* undo = GetPCUndo();
    if (undo) undo->OpenBlock("TimeWARegion");
    // Sums in long long then clamped: centre 50, left 10, right 20 gives a working area of 40 to
    // 70.
    SetWAMinCommand(ClampToInt((long long)centre - left));
    SetWAMaxCommand(ClampToInt((long long)centre + right));
    if (undo) undo->CloseBlock("TimeWARegion");
}

// ---------------------------------------------------------------------------------------------
// Playback

void TimeCtrl_cls::StartPlayCommand(int direction)
{
    // Asking for the direction already playing is a stop request.
    if (direction == mnPlayDirection) {
        StopPlayCommand();
        return;
    }
    if (UndoManager_cls* undo = GetPCUndo()) {
        const wxString head = GetStrSelf();
        undo->OpenBlock("StartPlay");
        // The undo sides hold the frame and sub-frame at the start, so undoing the start returns
        // to that position.
        undo->PushCommandPairAndDo(
            head + "SetFrameCurrent::" + wxString::Format("%lld", mCFrameCurrent.GetBodyINT()),
            head + "StartPlay(dummy)");
        undo->PushCommandPairAndDo(
            head + "SetSubFrameCurrent::" + wxString::Format("%lld", mCSubFrameCurrent.GetBodyINT()),
            head + "Skip");
        undo->CloseBlock("StartPlay");
    }
    mnPlayDirection = direction;
}

void TimeCtrl_cls::StopPlayCommand()
{
    if (UndoManager_cls* undo = GetPCUndo()) {
        const wxString head = GetStrSelf();
        const wxString frame = wxString::Format("%lld", mCFrameCurrent.GetBodyINT());
        const wxString sub = wxString::Format("%lld", mCSubFrameCurrent.GetBodyINT());
        undo->OpenBlock("StopPlay");
        // The redo sides hold the position at the stop, so redoing the stop puts it back.
        undo->PushCommandPairAndDo(head + "Skip", head + "SetFrameCurrent::" + frame);
        undo->PushCommandPairAndDo(head + "StopPlay(dummy)", head + "SetSubFrameCurrent::" + sub);
        undo->CloseBlock("StopPlay");
    }
    mnPlayDirection = 0;
    // Each kind of run refreshes the render panel and stops the stopwatch only if it was active.
    mbSnapshotOnly = false;
    if (mbRecording) {
        mbRecording = false;
        mbRecordViewReady = false;
        UpdatePanels("PROPERTY_RENDER");
        mCExpectTime.StopSW();
    }
    if (mbExporting) {
        mbExporting = false;
        UpdatePanels("PROPERTY_RENDER");
        mCExpectTime.StopSW();
    }
}

void TimeCtrl_cls::SetTimeDirect(int frame, int sub)
{
    mCSubFrameCurrent.SetBodyFromData(sub);
    mCFrameCurrent.SetBodyFromData(frame);
}

bool TimeCtrl_cls::IsForceAbort()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // Reads the registry's clock, not this object, so it can be called without one.
    return time && time->mbForceAbort.load();
}

bool TimeCtrl_cls::ProcPlay()
{
    if (mnPlayDirection == 0) return false;
    // An abort also ends a run that waits for its step: a view that never draws it would
    // otherwise keep the run waiting.
    if (mbForceAbort) {
        mbForceAbort = false;
        StopPlayCommand();
        return true;
    }
    // The time stays put until the view has recorded the present step or the exporters have
    // written it.
    if (mbRecording && !mbRecordViewReady) return false;
    if (mbExporting && !mbExportStepDone) return false;
    mCExpectTime.StartSWIfNotYet();
    MarkFrameChanged();

    const int wmin = ItemInt(mCWAMin);
    const int wmax = ItemInt(mCWAMax);
    const bool repeat = mCRepeat.GetBodyBOOL();
    long long f = GetFrameCurrent();
    // Example with SubFrameMax 2, stepping 1, backwards from frame 5 sub 0: s becomes -1 and Carry
    // gives frame 4, sub 1.
    long long s = (long long)GetSubFrameCurrent() + (long long)GetSubFrameSteppingSafe() * mnPlayDirection;
    Carry(f, s);

    // Recording and export never wrap (a wrapped export would meet its own files); playback
    // wraps round the working area with Repeat on.
    const bool stopAtEnd = mbRecording || mbExporting || !repeat;
    // Reaching or passing the scene start ends any playback there.
    if (f < 0 || (f == 0 && s == 0)) {
        SetTimeDirect(0, 0);
        StopPlayCommand();
    } else if (s == 0 && f <= wmin) {
        if (stopAtEnd) {
            SetTimeDirect(wmin, 0);
            StopPlayCommand();
        } else {
            SetTimeDirect(wmax, 0);
            SendUpdate();
        }
    } else if (f < wmax) {
        SetTimeDirect(ClampToInt(f), ClampToInt(s));
        SendUpdate();
    } else if (mbRecording && GetFrameCurrent() < wmax) {
        // The last frame of the working area is recorded too; the step after it stops.
        SetTimeDirect(wmax, 0);
        SendUpdate();
    } else if (stopAtEnd) {
        SetTimeDirect(wmax, 0);
        StopPlayCommand();
    } else {
        SetTimeDirect(wmin, 0);
        SendUpdate();
    }
    // Each step waits for the view to record it and the exporters to write it before the next
    // one comes: a flag left set would let playback run ahead of a slow view and skip steps.
    mbRecordViewReady = false;
    mbExportStepDone = false;
    return true;
}

void TimeCtrl_cls::StopRunCommand(const wxString& why)
{
    // The first reason stopped the run; those of the same draw that follow it add nothing.
    const bool running = mnPlayDirection != 0 && (mbRecording || mbExporting);
    // When not running, the reason is kept only while no earlier reason waits to be told.
    if (running || !mbRunStopNoteNew) {
        mstrRunStopped = why;
        mbRunStopNoteNew = true;
    }
    if (running) StopPlayCommand();
}

bool TimeCtrl_cls::IsStepDoneForIdle() const
{
    // A pending note is reported even after playback has stopped, so its stop can be told.
    if (mbRunStopNoteNew) return true;
    if (mnPlayDirection == 0) return false;
    return (mbRecording && mbRecordViewReady) || (mbExporting && mbExportStepDone);
}

bool TimeCtrl_cls::TakeRunStopNote(wxString* text)
{
    if (!mbRunStopNoteNew) return false;
    // One-shot: a second call returns false until the next stop.
    mbRunStopNoteNew = false;
    if (text) *text = mstrRunStopped;
    return true;
}

void TimeCtrl_cls::AnimCommand(bool snapshot)
{
    // A second call while recording stops the recording.
    if (mbRecording) {
        StopPlayCommand();
        return;
    }
    if (!snapshot) {
        // The output settings live with the image classes above the model: their
        // "RenderFromIn=" is read through the dispatcher's receiver.
        ConfListContainer_cls* output = UpperReceiver_cls::GetUpperReceiver(UpperReceiver_cls::kPlaceImageOutput);
        ConfItem_cls* fromIn = output ? output->GetPCItem("RenderFromIn=") : nullptr;
        // Without the output settings or the item, a recording starts from the working-area start;
        // with "RenderFromIn=" off it starts at the current time.
        if (!fromIn || fromIn->GetBodyBOOL()) SetCurrentFrameToEndCommand(-1);
    }
    StartPlayCommand(1);
    mbSnapshotOnly = snapshot;
    mbRecording = true;
    // Counted before the first step, so the view's saves of this recording differ from those of
    // the last one.
    ++mnRecordingCount;
    mbRecordViewReady = false;
    mstrRunStopped.clear();
    // A note left from the previous run must not be taken as this run's stop.
    mbRunStopNoteNew = false;
    mCExpectTime.StartSWIfNotYet();
    mCExpectTime.StopSW();
    UpdatePanels("PROPERTY_RENDER::VIEW3D");
}

void TimeCtrl_cls::ExportCommand()
{
    // Started while playing forward, the play toggle would stop the playback and leave an
    // export that never moves.
    if (mnPlayDirection != 0) StopPlayCommand();
    // Exports always begin at the working-area start.
    SetCurrentFrameToEndCommand(-1);
    StartPlayCommand(1);
    mbExporting = true;
    // Each export gets a new count, so its step flags differ from a run that has ended.
    ++mnExportCount;
    mbExportStepDone = false;
    mstrRunStopped.clear();
    mbRunStopNoteNew = false;
    mCExpectTime.StartSWIfNotYet();
    mCExpectTime.StopSW();
    UpdatePanels("PROPERTY_RENDER::VIEW3D");
}

double ClassProvider_cls::GetCurrentNT()
{
    // Uses the global clock; the time includes the blur sample offset, and is 0 without a clock.
    TimeCtrl_cls* time = GpCTimeCtrl;
    return time ? time->GetCurrentNT(false) : 0.0;
}
