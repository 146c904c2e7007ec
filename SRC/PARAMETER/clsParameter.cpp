#include "PARAMETER/clsParameter.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cwchar>
#include <string>

#include "CORE/clsClassProvider.h"
#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"

static const double GKeyEps = Parameter_cls::KeyEps;

Parameter_cls::Parameter_cls(ParamGroup_cls* owner, wxString name, int index)
    : mCTimeDepend(wxS("TimeDepend="), false),
      mIndex(index),
      mCExtrapolate(wxS("Extrapolate="), false),
      mCName(wxS("Name="), name),
      mCLocked(wxS("Locked="), false),
      mpCOwner(owner)
{
    mCColorRow = ColorRGBA_cls(204, 196, 196, 255);
    mCColorSpan = ColorRGBA_cls(248, 240, 240, 255);
    mVCKey.push_back(KeyFrame_cls());
}

Parameter_cls::~Parameter_cls() = default;

ConfItem_cls* Parameter_cls::GetPCItem(wxString key)
{
    ConfItem_cls* item = nullptr;
    if (key == L"TimeDepend=") item = &mCTimeDepend;
    if (key == L"Extrapolate=") item = &mCExtrapolate;
    if (key == L"Locked=") return &mCLocked;
    // Written through the base item, which does not note it.
    if (item) KeyList_cls::NoteChange();
    return item;
}

namespace {
thread_local bool tsGroupEvaluation = false;
}

Parameter_cls::GroupEvaluation::GroupEvaluation() : mbOuter(!tsGroupEvaluation)
{
    tsGroupEvaluation = true;
}

Parameter_cls::GroupEvaluation::~GroupEvaluation()
{
    if (mbOuter) tsGroupEvaluation = false;
}

void Parameter_cls::SetHint(int c)
{
    if (mCKeyHint.mn.load(std::memory_order_relaxed) == c) return;
    mCKeyHint.mn.store(c, std::memory_order_relaxed);
    if (!tsGroupEvaluation) KeyList_cls::NoteChange();
}

bool Parameter_cls::IsLinked() const
{
    return mpCOwner && mpCOwner->mCLinked.GetBodyBOOL();
}

// ---------------------------------------------------------------------------------------------
// Evaluation

// Two keys at the same time (possible in hand-edited text) have no slope between them.
double Parameter_cls::Slope(int i, int j) const
{
    const double dx = mVCKey[(size_t)j].mdX - mVCKey[(size_t)i].mdX;
    if (dx == 0.0) return 0.0;
    return (mVCKey[(size_t)j].mdValue - mVCKey[(size_t)i].mdValue) / dx;
}

double Parameter_cls::GetValue(double t)
{
    const KeyList_cls& keys = mVCKey;  // reads only: the stamp stays
    const int n = (int)keys.size();
    if (n == 0) return 0.0;
    if (!mCTimeDepend.GetBodyBOOL()) return keys[0].mdValue;

    const int c = GetControllingKey(t);
    // A key within 1e-6 of t lies at or before the controlling key, so only a short run of
    // keys ending there needs looking at.
    for (int k = c; k >= 0 && keys[(size_t)k].mdX > t - GKeyEps; k--) {
        if (IsNearlySame(t, keys[(size_t)k].mdX, GKeyEps)) return keys[(size_t)c].mdValue;
    }
    // The switch is read only where it matters (the ends), so that spans inside the keys do
    // not load its line.
    if (c < 0) {
        const KeyFrame_cls& k0 = keys[0];
        if (k0.mnType == 0 || n == 1 || !mCExtrapolate.GetBodyBOOL()) return k0.mdValue;
        return k0.mdValue + (t - k0.mdX) * VelocityAuto(0, true, true);
    }
    const KeyFrame_cls& kc = keys[(size_t)c];
    if (kc.mnType == 0) return kc.mdValue;
    if (c == n - 1) {
        if (n == 1 || !mCExtrapolate.GetBodyBOOL()) return kc.mdValue;
        return kc.mdValue + (t - kc.mdX) * VelocityAuto(c, true, true);
    }
    if (kc.mnType == 1) return InterpolateLinear(c, t);
    // The velocities of keys c and c + 1 depend on the switch only at the first and last key.
    if (kc.mnType == 2) return Hermite(c, t, true, (c == 0 || c + 2 >= n) && mCExtrapolate.GetBodyBOOL());
    return 0.0;
}

double Parameter_cls::GetCurrentValue()
{
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    return GetValue(time ? time->GetCurrentNT(false) : 0.0);
}

double Parameter_cls::GetValueExtrapolate0(double t)
{
    const KeyList_cls& keys = mVCKey;  // reads only: the stamp stays
    if (keys.empty()) return 0.0;
    const KeyFrame_cls& k = keys.front();
    if (keys.size() == 1 || k.mnType == 0) return k.mdValue;
    return k.mdValue + (t - k.mdX) * GetKeyVelocityAuto(0);
}

double Parameter_cls::GetValueExtrapolate1(double t)
{
    const KeyList_cls& keys = mVCKey;  // reads only: the stamp stays
    if (keys.empty()) return 0.0;
    const int last = (int)keys.size() - 1;
    const KeyFrame_cls& k = keys.back();
    if (last == 0 || k.mnType == 0) return k.mdValue;
    return k.mdValue + (t - k.mdX) * GetKeyVelocityAuto(last);
}

double Parameter_cls::GetKeyVelocityAuto(int i)
{
    return VelocityAuto(i, mCTimeDepend.GetBodyBOOL(), mCExtrapolate.GetBodyBOOL());
}

// The items' texts are parsed once per evaluation by the callers, not once per key.
double Parameter_cls::VelocityAuto(int i, bool timeDepend, bool extrapolate) const
{
    if (!IsValidKey(i)) return 0.0;
    const KeyFrame_cls& k = mVCKey[(size_t)i];
    if (mbPrecalc) return k.mdVelocity;
    const int n = (int)mVCKey.size();
    if (!timeDepend || n == 1 || k.mnType == 0) return 0.0;
    const bool last = i == n - 1;
    if (k.mnType == 1) {
        if (!last) return Slope(i, i + 1);
        return extrapolate ? Slope(i - 1, i) : 0.0;
    }
    if (k.mnType == 2) {
        if (last) return extrapolate ? Slope(i - 1, i) * k.mdEaseFactor : 0.0;
        if (i == 0) return extrapolate ? Slope(i, i + 1) * k.mdEaseFactor : 0.0;
        return Slope(i - 1, i + 1) * k.mdEaseFactor;
    }
    if (i == 0) return Slope(i, i + 1);
    if (last) return Slope(i - 1, i);
    return Slope(i - 1, i + 1);
}

double Parameter_cls::GetKeyVelocityLinear(int i, int j)
{
    if (!IsValidKey(i) || !IsValidKey(j)) return 0.0;
    return Slope(i, j);
}

double Parameter_cls::GetKeyEaseFactor(int i)
{
    const KeyList_cls& keys = mVCKey;  // reads only: the stamp stays
    return IsValidKey(i) ? EaseFactor(keys[(size_t)i]) : 0.0;
}

double Parameter_cls::EaseFactor(const KeyFrame_cls& k)
{
    if (k.mnType == 0) return 0.0;
    if (k.mnType == 1) return 1.0;
    return k.mdEaseFactor;
}

double Parameter_cls::InterpolateLinear(int i, double t)
{
    const KeyList_cls& keys = mVCKey;  // reads only: the stamp stays
    if (!IsValidKey(i) || !IsValidKey(i + 1)) return 0.0;
    const KeyFrame_cls& a = keys[(size_t)i];
    const KeyFrame_cls& b = keys[(size_t)i + 1];
    if (b.mdX == a.mdX) return a.mdValue;
    const double u = (t - a.mdX) / (b.mdX - a.mdX);
    return (1.0 - u) * a.mdValue + u * b.mdValue;
}

double Parameter_cls::InterpolateHermiteAuto(int i, double t)
{
    return Hermite(i, t, mCTimeDepend.GetBodyBOOL(), mCExtrapolate.GetBodyBOOL());
}

double Parameter_cls::Hermite(int i, double t, bool timeDepend, bool extrapolate) const
{
    if (!IsValidKey(i) || !IsValidKey(i + 1)) return 0.0;
    const KeyFrame_cls& k0 = mVCKey[(size_t)i];
    const KeyFrame_cls& k1 = mVCKey[(size_t)i + 1];
    const double d = k1.mdX - k0.mdX;
    if (d == 0.0) return k0.mdValue;
    const double u = (t - k0.mdX) / d;
    // The velocity already holds a Hermite key's ease factor; the tangent scales by it again.
    const double m0 = VelocityAuto(i, timeDepend, extrapolate) * EaseFactor(k0);
    const double m1 = VelocityAuto(i + 1, timeDepend, extrapolate) * EaseFactor(k1);
    return HermiteValue(k0.mdValue, k1.mdValue, d * m0, d * m1, u);
}

void Parameter_cls::MakeSpan(ValueSpan& span) const
{
    const KeyList_cls& keys = mVCKey;
    span.mnStamp = keys.GetStamp();
    span.mnKind = SpanNone;
    span.mbPrecalc = mbPrecalc;
    span.mnExtrapolate = 0;
    const int n = (int)keys.size();
    if (n == 0) return;
    if (!mCTimeDepend.GetBodyBOOL()) {
        span.mdP0 = keys[0].mdValue;
        span.mnKind = SpanConst;
        return;
    }
    const int c = mCKeyHint.mn.load(std::memory_order_relaxed);
    if (c < 0 || c + 1 >= n) return;
    const KeyFrame_cls& k0 = keys[(size_t)c];
    const KeyFrame_cls& k1 = keys[(size_t)c + 1];
    span.mnKey = c;
    span.mdX0 = k0.mdX;
    span.mdX1 = k1.mdX;
    span.mdP0 = k0.mdValue;
    span.mdP1 = k1.mdValue;
    if (k0.mnType == 0) {
        span.mnKind = SpanStep;
    } else if (k0.mnType == 1) {
        span.mnKind = SpanLinear;
    } else if (k0.mnType == 2) {
        // As GetValue calls Hermite(); the switch counts at the first and last span only.
        const bool ends = c == 0 || c + 2 >= n;
        const bool extrapolate = ends && mCExtrapolate.GetBodyBOOL();
        const double d = k1.mdX - k0.mdX;
        span.mdA = d * (VelocityAuto(c, true, extrapolate) * EaseFactor(k0));
        span.mdB = d * (VelocityAuto(c + 1, true, extrapolate) * EaseFactor(k1));
        span.mnExtrapolate = ends ? (extrapolate ? 2 : 1) : 0;
        span.mnKind = SpanHermite;
    }
}

const void* Parameter_cls::GetPKeysAfter(int c, int& bytes) const
{
    const int n = (int)mVCKey.size();
    if (c < 0 || c >= n) {
        bytes = 0;
        return nullptr;
    }
    // The next span's key and the one after, and for a Hermite span the keys on either side.
    const int last = std::min(c + 3, n - 1);
    bytes = (last - c) * (int)sizeof(KeyFrame_cls) + (last == c + 3 ? KeyEndBytes : (int)sizeof(KeyFrame_cls));
    return mVCKey.data() + c;
}

void Parameter_cls::PrecalcBegin()
{
    if (mbPrecalc) return;
    for (size_t i = 0; i < mVCKey.size(); i++) mVCKey[i].mdVelocity = GetKeyVelocityAuto((int)i);
    mbPrecalc = true;
    KeyList_cls::NoteChange();
}

void Parameter_cls::PrecalcEnd()
{
    if (!mbPrecalc) return;
    mbPrecalc = false;
    KeyList_cls::NoteChange();
}

// ---------------------------------------------------------------------------------------------
// Key search

int Parameter_cls::GetKeyIndex(double t)
{
    const KeyList_cls& keys = mVCKey;  // reads only: the stamp stays
    // The first key later than t - 1e-6; the keys are sorted by time.
    auto it = std::partition_point(keys.begin(), keys.end(),
                                   [t](const KeyFrame_cls& k) { return !(k.mdX > t - GKeyEps); });
    for (; it != keys.end() && it->mdX < t + GKeyEps; ++it) {
        if (IsNearlySame(it->mdX, t, GKeyEps)) return (int)(it - keys.begin());
    }
    return -1;
}

int Parameter_cls::GetCurrentKeyIndex()
{
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    return GetKeyIndex(time ? time->GetCurrentNT(false) : 0.0);
}

void Parameter_cls::PrefetchForValue(bool withKeys) const
{
    // The switch's text lies in the line of the key list (one request), unless a reorder moved it.
    PrefetchSwitch((uintptr_t)&mCTimeDepend.mstrBody);
    if (!withKeys) return;
    const KeyFrame_cls* keys = mVCKey.data();
    const int n = (int)mVCKey.size();
    const int h = mCKeyHint.mn.load(std::memory_order_relaxed);
    if (h < 0 || h >= n) return;
    // A Hermite span also reads the keys on either side of it for its velocities.
    const char* first = (const char*)&keys[h > 0 ? h - 1 : 0];
    const char* last = (const char*)&keys[h + 2 < n ? h + 2 : n - 1] + sizeof(KeyFrame_cls) - 1;
    for (const char* at = first; at <= last; at += 64) __builtin_prefetch(at);
    __builtin_prefetch(last);
}

const void* Parameter_cls::GetPKeysLastRead(int& bytes) const
{
    const int n = (int)mVCKey.size();
    const int h = mCKeyHint.mn.load(std::memory_order_relaxed);
    if (h < 0 || h >= n) {
        bytes = std::min(n, 4) * (int)sizeof(KeyFrame_cls);
        return mVCKey.data();
    }
    // A Hermite span reads the keys on either side for its velocities (their time and value);
    // other spans the key and the time and value of the next one. The key after that (where a
    // search ends once the time passes the next key) is left to the frames that cross: asking
    // for it in every frame costs a line in most.
    const bool hermite = mVCKey[(size_t)h].mnType == 2;
    const int first = hermite && h > 0 ? h - 1 : h;
    const int last = std::min(hermite ? h + 2 : h + 1, n - 1);
    const bool whole = last == h || (hermite && last == h + 1);
    bytes = (last - first) * (int)sizeof(KeyFrame_cls) + (whole ? (int)sizeof(KeyFrame_cls) : KeyEndBytes);
    return &mVCKey[(size_t)first];
}

int Parameter_cls::GetControllingKey(double t)
{
    const KeyList_cls& keys = mVCKey;  // reads only: the stamp stays
    size_t n = keys.size();
    if (n == 0) return -1;
    const KeyFrame_cls* base = keys.data();
    // The last key at or before t (within 1e-6): the hinted one or the next when the key after
    // that lies beyond t, the keys being sorted.
    const int count = (int)n;
    const int h = mCKeyHint.mn.load(std::memory_order_relaxed);
    if (h >= 0 && h < count && base[h].mdX - GKeyEps <= t) {
        if (h + 1 == count || base[h + 1].mdX - GKeyEps > t) return h;
        if (h + 2 == count || base[h + 2].mdX - GKeyEps > t) {
            SetHint(h + 1);
            return h + 1;
        }
        // Later still (dense keys, a faster play): steps doubling from there bracket the key
        // in a few reads near the hint, where a search of the whole list waits on memory for
        // each of its levels.
        size_t at = (size_t)h + 2, step = 2;
        while (at + step < n && base[at + step].mdX - GKeyEps <= t) {
            at += step;
            step *= 2;
        }
        // Key `at` lies at or before t, key at + step (if any) beyond it.
        base += at;
        n = std::min(step, n - at);
    }
    // Binary search without data-dependent branches: evaluation at random times (particle
    // preparation, curve drawing) would otherwise mispredict at every level.
    while (n > 1) {
        const size_t half = n / 2;
        // Both possible next probes, so that long key lists do not wait on memory per level.
        __builtin_prefetch(&base[half / 2].mdX);
        __builtin_prefetch(&base[half + half / 2].mdX);
        base = base[half].mdX - GKeyEps <= t ? base + half : base;
        n -= half;
    }
    if (!(base->mdX - GKeyEps <= t)) return -1;
    const int c = (int)(base - keys.data());
    SetHint(c);
    return c;
}

int Parameter_cls::GetAdjuscentKeyIndex(int direction, double t)
{
    if (t == -1.0) {
        TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
        t = time ? time->GetCurrentNT(false) : 0.0;
    }
    const int n = (int)mVCKey.size();
    const int c = GetControllingKey(t);
    int r;
    if (IsKeyExist(t)) {
        r = c + direction;
    } else {
        r = direction == 1 ? c + 1 : c;
    }
    if (r < 0) r = -1;
    if (r > n) r = n;
    return r;
}

double Parameter_cls::GetKeyXNormalizeEX(int i)
{
    const KeyList_cls& keys = mVCKey;  // reads only: the stamp stays
    if (i < 0) return 0.0;
    if (i >= (int)keys.size()) return 1.0;
    return keys[(size_t)i].mdX;
}

bool Parameter_cls::IsSelectedKeyExist()
{
    const KeyList_cls& keys = mVCKey;  // reads only: the stamp stays
    for (const KeyFrame_cls& k : keys) {
        if (k.mbSelected) return true;
    }
    return false;
}

int Parameter_cls::GetSelectedKeyNum()
{
    const KeyList_cls& keys = mVCKey;  // reads only: the stamp stays
    int n = 0;
    for (const KeyFrame_cls& k : keys) n += k.mbSelected ? 1 : 0;
    return n;
}

int Parameter_cls::GetActiveKeyIndex()
{
    const KeyList_cls& keys = mVCKey;  // reads only: the stamp stays
    for (size_t i = 0; i < keys.size(); i++) {
        if (keys[i].mbActive) return (int)i;
    }
    return -1;
}

bool Parameter_cls::IsKeyLinkedAll(int i)
{
    const KeyList_cls& keys = mVCKey;  // reads only: the stamp stays
    if (!IsValidKey(i) || !IsLinked()) return false;
    return mpCOwner->IsKeyExistAll(keys[(size_t)i].mdX);
}

// ---------------------------------------------------------------------------------------------
// Selection

bool Parameter_cls::SelectKey(double t, bool select, bool add, double tolerance)
{
    if (tolerance == -1.0) {
        TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
        tolerance = time ? time->GetDefaultResolution() : GKeyEps;
    }
    if (!add) DeselectKey();
    for (size_t i = 0; i < mVCKey.size(); i++) {
        if (!mVCKey[i].Select(t, tolerance, select)) continue;
        DeactivateKeys();
        mVCKey[i].mbActive = true;
        return true;
    }
    return false;
}

bool Parameter_cls::SelectKeyByIndex(int i, bool select, bool add, double tolerance)
{
    if (!IsValidKey(i)) return false;
    if (IsLinked()) return mpCOwner->SelectKey(mVCKey[(size_t)i].mdX, select, add, tolerance);
    if (!add) {
        if (mpCOwner) {
            mpCOwner->DeselectKey("");
        } else {
            DeselectKey();
        }
    }
    mVCKey[(size_t)i].mbSelected = select;
    DeactivateKeys();
    mVCKey[(size_t)i].mbActive = true;
    return true;
}

void Parameter_cls::SelectKeyAll(bool parameterOnly)
{
    if (IsLinked() && !parameterOnly) mpCOwner->SelectKeyAll();
    if (!mCTimeDepend.GetBodyBOOL()) return;
    for (KeyFrame_cls& k : mVCKey) k.mbSelected = true;
}

void Parameter_cls::DeselectKey()
{
    for (KeyFrame_cls& k : mVCKey) k.mbSelected = false;
}

void Parameter_cls::DeactivateKeys()
{
    for (KeyFrame_cls& k : mVCKey) k.mbActive = false;
}

void Parameter_cls::Flip()
{
    const KeyList_cls& keys = mVCKey;
    KeyList_cls flipped;
    flipped.reserve(keys.size());
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) flipped.push_back(*k);
    for (KeyFrame_cls& k : flipped) k.mdX = 1.0 - k.mdX;
    mVCKey.swap(flipped);
}

void Parameter_cls::SortKey()
{
    std::sort(mVCKey.begin(), mVCKey.end(),
              [](const KeyFrame_cls& a, const KeyFrame_cls& b) { return a.mdX < b.mdX; });
}

// ---------------------------------------------------------------------------------------------
// Commands

static wxString StrInt(long long v)
{
    return wxString::Format("%lld", v);
}

void Parameter_cls::PushAndDo(const wxString& undo, const wxString& doText)
{
    UndoManager_cls* undoManager = ClassProvider_cls::GetPCUndo();
    if (!undoManager) return;
    undoManager->PushCommandPair(undo, doText);
    undoManager->Redo();
}

void Parameter_cls::CheckTag(wxString& A)
{
    if (GetLastItem(A, "::") != GetStrName()) A << "::" << GetStrName();
}

void Parameter_cls::SetKeyValueCommand(int i, double value, wxString A)
{
    if (!IsValidKey(i)) return;
    const double old = mVCKey[(size_t)i].mdValue;
    if (old == value) return;
    const wxString head = A + "::Key::" + StrInt(i) + "::SetValue::";
    PushAndDo(head + KeyFrame_cls::StrG(old), head + KeyFrame_cls::StrG(value));
}

void Parameter_cls::SetKeyTypeCommand(int i, int type, wxString A)
{
    CheckTag(A);
    if (!IsValidKey(i)) return;
    const long long old = mVCKey[(size_t)i].mnType;
    if (old == type) return;
    const wxString head = A + "::Key::" + StrInt(i) + "::SetType::";
    PushAndDo(head + StrInt(old), head + StrInt(type));
}

void Parameter_cls::SetKeyEaseFactorCommand(int i, double ease, wxString A)
{
    CheckTag(A);
    if (!IsValidKey(i)) return;
    const double old = mVCKey[(size_t)i].mdEaseFactor;
    if (old == ease) return;
    const wxString head = A + "::Key::" + StrInt(i) + "::SetEaseFactor::";
    PushAndDo(head + KeyFrame_cls::StrG(old), head + KeyFrame_cls::StrG(ease));
}

void Parameter_cls::SetNewKeyCommand(double value, double t, wxString A, int type, double ease,
                                     bool parameterOnly)
{
    if (IsLinked() && !parameterOnly) {
        mpCOwner->SetNewKeyCommand(value, t, A, type, ease);
        return;
    }
    const int c = GetControllingKey(t);
    if (type == -1) {
        const int from = c >= 0 ? c : 0;
        if (IsValidKey(from)) {
            const KeyFrame_cls& k = mVCKey[(size_t)from];
            type = (int)k.mnType;
            if (k.mnType == 2 && k.mdEaseFactor == 0.0) ease = 0.0;
        } else {
            type = 1;
        }
    }
    const wxString at = StrInt(c + 1);
    PushAndDo(A + "::DeleteKey::" + at,
              A + "::InsertKey::" + at + "::" + KeyFrame_cls::StrG(t) + "::0::" + KeyFrame_cls::StrG(value) +
                  "::" + StrInt(type) + "::" + KeyFrame_cls::StrG(ease));
}

void Parameter_cls::DeleteKeyCommand(double t, wxString A, bool parameterOnly)
{
    if (IsLinked() && !parameterOnly) {
        mpCOwner->DeleteKeyCommand(t, A);
        return;
    }
    if (mVCKey.size() <= 1) return;
    const int c = GetControllingKey(t);
    if (!IsValidKey(c)) return;
    const KeyFrame_cls& k = mVCKey[(size_t)c];
    const wxString at = StrInt(c);
    PushAndDo(A + "::InsertKey::" + at + "::" + KeyFrame_cls::StrG(t) + "::" + StrInt(k.mbSelected ? 1 : 0) +
                  "::" + KeyFrame_cls::StrG(k.mdValue) + "::" + StrInt(k.mnType) + "::" +
                  KeyFrame_cls::StrG(k.mdEaseFactor),
              A + "::DeleteKey::" + at);
}

void Parameter_cls::InsertKeyCommand(double t, wxString A, int type, double ease, bool parameterOnly)
{
    if (IsLinked() && !parameterOnly) {
        mpCOwner->InsertKeyCommand(t, A, type, ease);
        return;
    }
    double value = 0.0;
    if (mCTimeDepend.GetBodyBOOL()) {
        value = GetValue(t);
    } else if (!mVCKey.empty()) {
        value = mVCKey[0].mdValue;
    }
    SetNewKeyCommand(value, t, A, type, ease, false);
}

void Parameter_cls::SetValueCommand(double value, wxString A, int type, double ease)
{
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    SetValueAtCommand(time ? time->GetCurrentNT(false) : 0.0, value, A, type, ease);
}

void Parameter_cls::SetValueAtCommand(double t, double value, wxString A, int type, double ease)
{
    if (!mCTimeDepend.GetBodyBOOL()) {
        SetKeyValueCommand(0, value, A);
        return;
    }
    const int k = GetKeyIndex(t);
    if (k >= 0) {
        SetKeyValueCommand(k, value, A);
        return;
    }
    if (type == -1) {
        TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
        if (time) time->GetDefaultKeyTypeAndEase(&type, &ease);
    }
    SetNewKeyCommand(value, t, A, type, ease, false);
}

bool Parameter_cls::ChangeKeyType(wxString A, int i, int type)
{
    if (!IsValidKey(i) || mVCKey[(size_t)i].mnType == type) return false;
    SetKeyTypeCommand(i, type, A);
    return true;
}

bool Parameter_cls::ChangeKeyTypeByModKey(wxString A, int i, bool first, bool second, bool third)
{
    if (!IsValidKey(i)) return false;
    const long long current = mVCKey[(size_t)i].mnType;
    int type;
    if (first && !second) {
        if (third) {
            if (current == 0) return false;
            type = 0;
        } else {
            type = current == 2 ? 1 : 2;
        }
    } else {
        if (current == 1) return false;
        type = 1;
    }
    if (IsLinked()) return mpCOwner->ChangeKeyTypeByModKey(A, mVCKey[(size_t)i].mdX, type, -1.0);
    SetKeyTypeCommand(i, type, A);
    return true;
}

void Parameter_cls::DeleteSelectedTLKeyCommand(wxString A)
{
    if (!IsSelectedKeyExist()) return;
    CheckTag(A);
    for (int i = (int)mVCKey.size() - 1; i >= 0; i--) {
        if (i >= (int)mVCKey.size() || !mVCKey[(size_t)i].mbSelected) continue;
        DeleteKeyCommand(mVCKey[(size_t)i].mdX, A, true);
    }
}

void Parameter_cls::SetSelectedTLKeyTypeCommand(wxString A, int type, double ease)
{
    if (!IsSelectedKeyExist()) return;
    CheckTag(A);
    for (size_t i = 0; i < mVCKey.size(); i++) {
        if (!mVCKey[i].mbSelected) continue;
        SetKeyTypeCommand((int)i, type, A);
        SetKeyEaseFactorCommand((int)i, ease, A);
    }
}

bool Parameter_cls::MoveOneKey(int i, double dt, double dv, const wxString& A, bool ownBlock)
{
    if (!IsValidKey(i)) return false;
    const double x = mVCKey[(size_t)i].mdX;
    const double v = mVCKey[(size_t)i].mdValue;
    const double v2 = v + dv;
    double x2 = x + dt;
    if (TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl()) {
        x2 = mpCOwner && mpCOwner->mbColorCurve ? time->GetQuantizedForColor(x + dt, 0)
                                                : time->GetQuantized(x + dt, 0);
    }
    const bool sameTime = IsNearlySame(x2, x, GKeyEps);
    if (sameTime && v2 == v) return false;
    const wxString key = A + "::Key::";
    if (sameTime) {
        PushAndDo(key + StrInt(i) + "::SetValue::" + KeyFrame_cls::StrG(v),
                  key + StrInt(i) + "::SetValue::" + KeyFrame_cls::StrG(v2));
        return false;
    }
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    if (ownBlock && undo) undo->OpenBlock("MoveKeyAndSort");
    bool deleted = false;
    const int other = GetKeyIndex(x2);
    if (other >= 0 && other != i) {
        const size_t before = mVCKey.size();
        DeleteKeyCommand(x2, A, true);
        deleted = mVCKey.size() < before;
        if (deleted && dt < 0) i--;
    }
    if (IsValidKey(i)) {
        const int j = GetControllingKey(x2) + (dt < 0 ? 1 : 0);
        PushAndDo(A + "::SortKey", key + StrInt(i) + "::SetX::" + KeyFrame_cls::StrG(x2));
        if (v2 != v) {
            PushAndDo(key + StrInt(j) + "::SetValue::" + KeyFrame_cls::StrG(v),
                      key + StrInt(i) + "::SetValue::" + KeyFrame_cls::StrG(v2));
        }
        PushAndDo(key + StrInt(j) + "::SetX::" + KeyFrame_cls::StrG(x), A + "::SortKey");
    }
    if (ownBlock && undo) undo->CloseBlock("MoveKeyAndSort");
    return deleted;
}

void Parameter_cls::MoveTLKeyCommand(int i, double dt, double dv, wxString A)
{
    CheckTag(A);
    MoveOneKey(i, dt, dv, A, true);
}

void Parameter_cls::MoveSelectedTLKeyCommand(double dt, double dv, wxString A)
{
    if (!IsSelectedKeyExist()) return;
    CheckTag(A);
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    if (undo) undo->OpenBlock("MoveKeyAndSort");
    if (dt <= 0.0) {
        // A key moved back lands at or before its index; when it replaced an earlier key,
        // the next unvisited key has moved down to this index.
        for (int i = 0; i < (int)mVCKey.size();) {
            const bool deleted = mVCKey[(size_t)i].mbSelected && MoveOneKey(i, dt, dv, A, false);
            if (!deleted) i++;
        }
    } else {
        // Moving forward never changes the keys below the one visited.
        for (int i = (int)mVCKey.size() - 1; i >= 0; i--) {
            if (i < (int)mVCKey.size() && mVCKey[(size_t)i].mbSelected) MoveOneKey(i, dt, dv, A, false);
        }
    }
    if (undo) undo->CloseBlock("MoveKeyAndSort");
}

void Parameter_cls::RescaleCommand(double factor, wxString A)
{
    if (!mCTimeDepend.GetBodyBOOL() || factor == 1.0) return;
    if (factor > 1.0) {
        for (int i = (int)mVCKey.size() - 1; i >= 0; i--) {
            if (i >= (int)mVCKey.size()) continue;
            MoveTLKeyCommand(i, (factor - 1.0) * mVCKey[(size_t)i].mdX, 0.0, A);
        }
    } else {
        for (int i = 0; i < (int)mVCKey.size(); i++) {
            MoveTLKeyCommand(i, (factor - 1.0) * mVCKey[(size_t)i].mdX, 0.0, A);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Text

void Parameter_cls::Serialize(wxString& out)
{
    mCName.Serialize(out);
    mCTimeDepend.Serialize(out);
    mCLocked.Serialize(out);
    mCExtrapolate.Serialize(out);
    // Written once per parameter of a saved scene: the count without a formatted print.
    char count[24];
    const char* const countEnd = std::to_chars(count, count + sizeof(count), mVCKey.size()).ptr;
    out += wxS("keyNum=");
    for (const char* c = count; c != countEnd; c++) out += (wchar_t)*c;
    out += wxS("\n");
    for (KeyFrame_cls& k : mVCKey) k.Serialize(out);
}

// A key line starts with a number (its time).
static bool IsKeyLine(const wxString& line)
{
    const wchar_t* begin = line.wc_str();
    wchar_t* end = nullptr;
    std::wcstod(begin, &end);
    return end != begin;
}

void Parameter_cls::ReadStrLine(std::wistream& in, wxString line, wxString rest)
{
    (void)rest;
    mProcCounter++;
    // The switches are read through the base item, which does not note the change.
    KeyList_cls::NoteChange();
    ConfItem_cls* items[3] = {&mCTimeDepend, &mCLocked, &mCExtrapolate};
    std::wstring raw;
    for (ConfItem_cls* item : items) {
        if (!item->ReadStrLine(line)) continue;
        if (!std::getline(in, raw)) return;
        wxString next(raw);
        line = PopStrItemFromStrLine(next, "::");
    }
    wxString count = line;
    count.Trim(false);
    if (!count.StartsWith("keyNum=", &count)) return;
    long long n = KeyFrame_cls::ToLongLong(count);
    mVCKey.clear();
    for (long long k = 0; k < n; k++) {
        const std::streampos pos = in.tellg();
        if (!std::getline(in, raw)) break;
        wxString keyLine(raw);
        if (!IsKeyLine(keyLine)) {
            // A block cut short: the line belongs to whatever follows.
            in.clear();
            if (pos != std::streampos(-1)) in.seekg(pos);
            break;
        }
        mVCKey.push_back(KeyFrame_cls(keyLine));
    }
    // Every operation relies on key 0, and every search on the time order.
    if (mVCKey.empty()) mVCKey.push_back(KeyFrame_cls());
    if (!std::is_sorted(mVCKey.begin(), mVCKey.end(),
                        [](const KeyFrame_cls& a, const KeyFrame_cls& b) { return a.mdX < b.mdX; })) {
        std::stable_sort(mVCKey.begin(), mVCKey.end(),
                         [](const KeyFrame_cls& a, const KeyFrame_cls& b) { return a.mdX < b.mdX; });
    }
}

bool Parameter_cls::ReadStrOneLiner(wxString item, wxString rest)
{
    mProcCounter++;
    if (mCTimeDepend.ReadStrLine(item)) return true;
    if (mCLocked.ReadStrLine(item)) return true;
    if (mCExtrapolate.ReadStrLine(item)) return true;
    int i = 0;
    if (item == L"Key") {
        if (!ParseIndex(PopStrItemFromStrLine(rest, "::"), i) || !IsValidKey(i)) return false;
        wxString command = PopStrItemFromStrLine(rest, "::");
        return mVCKey[(size_t)i].ReadStrOneLiner(command, rest);
    }
    if (item == L"InsertKey") {
        if (!ParseIndex(PopStrItemFromStrLine(rest, "::"), i) || i < 0 || i > (int)mVCKey.size()) return false;
        mVCKey.insert(mVCKey.begin() + i, KeyFrame_cls(rest));
        return true;
    }
    if (item == L"DeleteKey") {
        // The last key stays: every operation relies on key 0.
        if (!ParseIndex(rest, i) || !IsValidKey(i) || mVCKey.size() <= 1) return false;
        mVCKey.erase(mVCKey.begin() + i);
        return true;
    }
    if (item == L"SortKey") {
        SortKey();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Key copy and paste

double Parameter_cls::CopySelectedTLKey(wxString& out)
{
    double start = 1.0;
    for (KeyFrame_cls& k : mVCKey) {
        if (!k.mbSelected) continue;
        k.Serialize(out);
        if (k.mdX < start) start = k.mdX;
    }
    return start;
}

void Parameter_cls::ReadStrLinePasteKey(std::wistream& in, wxString item, wxString rest,
                                        double pasteTime, double copyStart, wxString A)
{
    (void)in;
    mProcCounter++;
    const double x = pasteTime + KeyFrame_cls::ToDouble(item) - copyStart;
    if (!(x >= 0.0 && x <= 1.0)) return;  // outside the scene (or not a number): dropped
    PopStrItemFromStrLine(rest, "::");    // the selected flag is not used
    const double value = KeyFrame_cls::ToDouble(PopStrItemFromStrLine(rest, "::"));
    const long long type = KeyFrame_cls::ToLongLong(PopStrItemFromStrLine(rest, "::"));
    const double ease = KeyFrame_cls::ToDouble(PopStrItemFromStrLine(rest, "::"));
    // The clipboard may hold any text: only keys of a known type with finite numbers enter.
    if (type < 0 || type > 2 || !std::isfinite(value) || !std::isfinite(ease)) return;
    CheckTag(A);
    int at = GetKeyIndex(x);
    if (at >= 0) DeleteKeyCommand(x, A, true);
    at = GetKeyIndex(x);
    if (at >= 0) {
        // The only key of a parameter is never deleted: the pasted key replaces its content
        // instead of lying beside it at the same time.
        SetKeyValueCommand(at, value, A);
        SetKeyTypeCommand(at, (int)type, A);
        SetKeyEaseFactorCommand(at, ease, A);
    } else {
        SetNewKeyCommand(value, x, A, (int)type, ease, true);
    }
    SelectKey(x, true, true, -1.0);
}
