#include "PARAMETER/clsParamGroup.h"
#include "CORE/clsClassProvider.h"

#include <wx/debug.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <locale>
#include <sstream>
#include <string>

#include "CORE/clsLuaSharedState.h"
#include "CORE/clsNumberText.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"

ParamGroup_cls::ParamGroup_cls(wxString name, wxArrayString memberNames) : LuaBase_cls(LIBS_RESTRICTED)
{
    wxString expression = L"return ";
    mVCParameter.reserve(memberNames.size());
    for (size_t i = 0; i < memberNames.size(); i++) {
        mVCParameter.emplace_back(this, memberNames[i], (int)i);
        expression << memberNames[i];
        if (i + 1 < memberNames.size()) expression << L",";
    }
    mCConfList.Add(&mCItemName, L"Name=", name, L"");
    mCConfList.Add(&mCLinked, L"Linked=", L"1", L"");
    mCConfList.Add(&mCShy, L"Shy=", L"0", L"");
    mCConfList.Add(&mCUseExpr, L"UseExpr=", L"0", L"");
    mCConfList.Add(&mCExpression, L"Expression=", expression, L"TEXT_EDITOR");
    mCExpression.mnMaxLength = TextCaps_cls::mscnExpression;
    mCColorRow = ColorRGBA_cls(204, 204, 196, 255);
    mCColorSpan = ColorRGBA_cls(248, 248, 240, 255);
    mCConfList.SetTag(name);
}

ParamGroup_cls::ParamGroup_cls(const ParamGroup_cls& other)
    : ConfListContainer_cls(),
      ClassProvider_cls(),
      StrName_cls(other),
      ParamDrawTLBase_cls(other),
      LuaBase_cls(other),
      mVCParameter(other.mVCParameter),
      mCUseExpr(other.mCUseExpr),
      mbColorCurve(other.mbColorCurve),
      mCExpression(other.mCExpression),
      mCLinked(other.mCLinked),
      mCShy(other.mCShy),
      mstrExpressionRecord(other.mstrExpressionRecord)
{
    RelinkAfterCopy(other);
}

ParamGroup_cls& ParamGroup_cls::operator=(const ParamGroup_cls& other)
{
    if (this == &other) return *this;
    CloseLua();
    ParamDrawTLBase_cls::operator=(other);
    mCItemName = other.mCItemName;
    mCLinked = other.mCLinked;
    mCShy = other.mCShy;
    mCUseExpr = other.mCUseExpr;
    mCExpression = other.mCExpression;
    mbColorCurve = other.mbColorCurve;
    mstrExpressionRecord = other.mstrExpressionRecord;
    mVCParameter = other.mVCParameter;
    RelinkAfterCopy(other);
    return *this;
}

// The copied list and members still point at the source. Items of a deriving class that
// shares the list are left for that class to relink.
void ParamGroup_cls::RelinkAfterCopy(const ParamGroup_cls& other)
{
    // No evaluation of the copy is running, whatever the source was doing.
    mnExprCallDepth = 0;
    const ConfItem_cls* from[5] = {&other.mCItemName, &other.mCLinked, &other.mCShy, &other.mCUseExpr,
                                   &other.mCExpression};
    ConfItem_cls* to[5] = {&mCItemName, &mCLinked, &mCShy, &mCUseExpr, &mCExpression};
    if (&mCConfList != &other.mCConfList) {
        mCConfList.mstrTag = other.mCConfList.mstrTag;
        mCConfList.mVpCItem = other.mCConfList.mVpCItem;
    }
    for (ConfItem_cls*& item : mCConfList.mVpCItem) {
        for (int i = 0; i < 5; i++) {
            if (item == from[i]) item = to[i];
        }
    }
    for (ConfItem_cls* item : to) item->SetParentListTag(mCConfList.mstrTag);
    for (Parameter_cls& p : mVCParameter) p.mpCOwner = this;
}

ParamGroup_cls::~ParamGroup_cls()
{
    CloseLua();  // a shared state must be let go of, not closed by the base
}

// ---------------------------------------------------------------------------------------------
// Members and values

Parameter_cls* ParamGroup_cls::GetPCParameter(wxString name)
{
    for (Parameter_cls& p : mVCParameter) {
        if (p.GetStrName() == name) return &p;
    }
    return nullptr;
}

wxString ParamGroup_cls::GetStrMemberListCSV() const
{
    wxString out;
    for (size_t i = 0; i < mVCParameter.size(); i++) {
        if (i) out << ",";
        out << mVCParameter[i].GetStrName();
    }
    return out;
}

std::vector<double> ParamGroup_cls::GetVInterpolatedValue(double t, bool useExpression, ParamGroup_cls* reference,
                                                          bool flag)
{
    std::vector<double> values;
    GetVInterpolatedValue(t, useExpression, reference, flag, values);
    return values;
}

namespace {

// A thread's record of the evaluations it ran, in order: where each group's object, members,
// keys and expression text lay. A frame evaluates its groups in the same order every time, so
// what followed a group last time mostly follows it now, and while one group is evaluated the
// memory of the one four places on is asked for (two were too few to cover a miss to memory
// on a busy machine): a frame of a large scene then stops waiting for each group's misses in
// turn. Addresses are kept only to be prefetched: those of a group destroyed or changed since
// (or of another thread's record) cost a wasted request, never a read. What is read back, the
// members' value spans, holds only while its key list's stamp does; while no stamp at all has
// been taken since the evaluation that kept them (KeyList_cls::GetNextStamp), all of a group's
// spans hold, and a frame inside them reads neither its members nor their keys.
constexpr int GKeysTraced = 4;
struct EvalTrace {
    // One line per evaluation: a frame of a large scene streams through the record, and each
    // byte more in it is a byte less for the groups' own lines.
    struct alignas(64) Entry {
        const void* mpGroup = nullptr;
        const void* mpMembers = nullptr;
        const void* mpKeys[GKeysTraced] = {};
        unsigned long long mnStamp = 0;  // KeyList_cls::GetNextStamp() when its spans were kept
        unsigned char mnKeyBytes[GKeysTraced] = {};
        unsigned char mnMembers = 0;
        bool mbExpression = false;  // its expression part is in the second ring
    };
    // What an evaluation through an expression reads besides: the text, the text it is compared
    // with (a shared function's body lies in the function), a shared function and the lines its
    // call reads (bits counted from the closure's line).
    struct Expression {
        const void* mpText = nullptr;
        const void* mpRecord = nullptr;
        const void* mpFunction = nullptr;
        const void* mpClosure = nullptr;
        unsigned mnTextBytes = 0;
        unsigned mnRecordBytes = 0;
        unsigned mnFunctionBytes = 0;
        unsigned mnClosureLines = 0;
    };
    // Rings of one size (the second made with the first expression): place n lies at n % size.
    std::vector<Entry> mV;
    std::vector<Expression> mVExpression;
    // The value spans of the first GKeysTraced members of each place, one line each, in order:
    // a frame reads them as one stream instead of each member's key window.
    std::vector<Parameter_cls::ValueSpan> mVSpan;
    unsigned long long mnNext = 1;
};
static_assert(sizeof(EvalTrace::Entry) == 64, "one line per evaluation");
static_assert(sizeof(Parameter_cls::ValueSpan) == 64, "one line per member");
static_assert(Parameter_cls::KeySpanBytes < 256, "key windows are counted in a byte");
thread_local EvalTrace gsTrace;
// The record starts small and doubles while frames are longer than it, up to 32,768 groups
// (2 MB, 8 MB more for the members' spans and 1.5 MB more for expressions); in larger frames the
// groups beyond that are evaluated without it.
constexpr size_t GTraceFirst = 256;
constexpr size_t GTraceMost = 32768;
constexpr unsigned long long GTraceAhead = 4;

}  // namespace

namespace {

// Inlined where it is called: GCC takes a function that only prefetches for one without effects
// and drops the calls to it (the keys were never asked for ahead).
inline __attribute__((always_inline)) void PrefetchKeys(const void* at, unsigned bytes)
{
    if (const char* keys = (const char*)at) {
        for (unsigned i = 0; i < bytes; i += 64) __builtin_prefetch(keys + i);
        if (bytes) __builtin_prefetch(keys + bytes - 1);
    }
}

}  // namespace

void ParamGroup_cls::PrefetchFollowing(unsigned long long traced, double t) const
{
    const EvalTrace& trace = gsTrace;
    const unsigned long long at = traced + GTraceAhead;
    // Places older than the ring's size have been written over.
    if (traced == 0 || at >= trace.mnNext || trace.mnNext - at > trace.mV.size()) return;
    const size_t mask = trace.mV.size() - 1;
    const bool spans = trace.mVSpan.size() == trace.mV.size() * GKeysTraced;
    const EvalTrace::Entry& e = trace.mV[(size_t)(at & mask)];
    // The record of the place after it, read when that one's turn comes here.
    if (at + GTraceAhead < trace.mnNext) {
        const size_t later = (size_t)((at + GTraceAhead) & mask);
        __builtin_prefetch(&trace.mV[later]);
        // As many spans as the group before it had members: neighbours are mostly alike.
        if (spans) {
            for (unsigned i = 0; i < GKeysTraced && i < e.mnMembers; i++)
                __builtin_prefetch(&trace.mVSpan[later * GKeysTraced + i]);
        }
    }
    if (!e.mpGroup) return;
    // The fields lie at the same offsets in every group; addresses are computed as numbers,
    // the group they point at may be gone.
    const uintptr_t group = (uintptr_t)e.mpGroup, self = (uintptr_t)this;
    __builtin_prefetch((const void*)(group + ((uintptr_t)&mVCParameter - self)));
    Parameter_cls::PrefetchSwitch(group + ((uintptr_t)&mCUseExpr.mstrBody - self));
    if (e.mbExpression) {
        Parameter_cls::PrefetchSwitch(group + ((uintptr_t)&mCExpression.mstrBody - self));
        // The text's stamp and the one last checked, in one line.
        __builtin_prefetch((const void*)(group + ((uintptr_t)mCExpression.mstrBody.GetPStamp() - self)));
    }
    const Parameter_cls::ValueSpan* span = spans ? &trace.mVSpan[(size_t)(at & mask) * GKeysTraced] : nullptr;
    // Where no stamp has been taken since its spans were kept, a member whose span takes it to t
    // is read not at all.
    const bool stood = span && e.mnStamp == KeyList_cls::GetNextStamp();
    if (!mVCParameter.empty()) {
        const Parameter_cls& first = mVCParameter.front();
        const uintptr_t keyList = (uintptr_t)&first.mVCKey - (uintptr_t)&first;
        const uintptr_t timeDepend = (uintptr_t)&first.mCTimeDepend.mstrBody - (uintptr_t)&first;
        const uintptr_t extrapolate = (uintptr_t)&first.mCExtrapolate.mstrBody - (uintptr_t)&first;
        for (unsigned i = 0; i < e.mnMembers; i++) {
            const bool covered = span && i < (unsigned)GKeysTraced && Parameter_cls::SpanCovers(span[i], t);
            if (stood && covered) continue;
            const uintptr_t member = (uintptr_t)e.mpMembers + i * sizeof(Parameter_cls);
            __builtin_prefetch((const void*)(member + keyList));
            Parameter_cls::PrefetchSwitch(member + timeDepend);
            if (i >= (unsigned)GKeysTraced) continue;
            // Keys only where the span a member was in last time does not take it to t: where it
            // does, the evaluation reads no key.
            if (!covered) PrefetchKeys(e.mpKeys[i], e.mnKeyBytes[i]);
            // The first and last Hermite spans read the extrapolation switch as well.
            if (span && span[i].mnExtrapolate != 0) Parameter_cls::PrefetchSwitch(member + extrapolate);
        }
    }
    if (!e.mbExpression || trace.mVExpression.size() != trace.mV.size()) return;
    const EvalTrace::Expression& x = trace.mVExpression[(size_t)(at & mask)];
    PrefetchKeys(x.mpText, x.mnTextBytes);
    PrefetchKeys(x.mpRecord, x.mnRecordBytes);
    PrefetchKeys(x.mpFunction, x.mnFunctionBytes);
    const uintptr_t closure = (uintptr_t)x.mpClosure & ~(uintptr_t)63;
    for (unsigned lines = x.mnClosureLines, i = 0; lines; lines >>= 1, i++)
        if (lines & 1) __builtin_prefetch((const void*)(closure + 64 * i));
}

const Parameter_cls::ValueSpan* ParamGroup_cls::GetPTracedSpans(unsigned long long traced) const
{
    const EvalTrace& trace = gsTrace;
    const size_t size = trace.mV.size();
    if (traced == 0 || size == 0 || trace.mVSpan.size() != size * GKeysTraced) return nullptr;
    const size_t slot = (size_t)(traced & (size - 1));
    if (trace.mV[slot].mpGroup != this) return nullptr;
    return &trace.mVSpan[slot * GKeysTraced];
}

bool ParamGroup_cls::IsTracedStanding(unsigned long long traced) const
{
    const EvalTrace::Entry& e = gsTrace.mV[(size_t)(traced & (gsTrace.mV.size() - 1))];
    return e.mnStamp == KeyList_cls::GetNextStamp() && e.mnMembers == mVCParameter.size();
}

void ParamGroup_cls::Trace(bool expression, const Parameter_cls::ValueSpan* spans, unsigned taken, bool standing)
{
    EvalTrace& trace = gsTrace;
    const unsigned long long last = mCTrace.mn.load(std::memory_order_relaxed);
    const size_t size = trace.mV.size();
    const bool kept = last != 0 && size != 0 && trace.mV[(size_t)(last & (size - 1))].mpGroup == this;
    // A group whose slot is still its own takes it again (the group four places back read that
    // line for its requests, so writing it waits for no memory); the others take new places in
    // turn. Places keep the order in which groups came first. Moving the rest of the frame on to
    // follow a group that came again (a light placed for the lights' pass and again for the
    // order of the scene, or any change of order) made the groups write over each other's
    // slots every frame, and the record grew to its bound.
    const unsigned long long place = kept ? last : trace.mnNext++;
    // This group's last place has been written over: the frame is longer than the ring.
    if (size == 0 || (last != 0 && !kept && place - last >= size && size < GTraceMost)) {
        trace.mV.assign(size == 0 ? GTraceFirst : size * 2, EvalTrace::Entry());
        trace.mVExpression.clear();
        trace.mVSpan.assign(trace.mV.size() * GKeysTraced, Parameter_cls::ValueSpan());
        taken = 0;  // the spans read lay in the ring just replaced
        standing = false;
    }
    const size_t slot = (size_t)(place & (trace.mV.size() - 1));
    EvalTrace::Entry& e = trace.mV[slot];
    Parameter_cls::ValueSpan* span = &trace.mVSpan[slot * GKeysTraced];
    // Spans that stand in the slot they were kept in leave their part of the place as it is.
    const bool same = standing && span == spans;
    if (!same || taken != (1u << std::min<size_t>(mVCParameter.size(), GKeysTraced)) - 1) {
        const size_t n = mVCParameter.size();
        e.mpGroup = this;
        e.mpMembers = mVCParameter.data();
        e.mnMembers = (unsigned char)std::min<size_t>(n, 64);
        for (size_t i = 0; i < (size_t)GKeysTraced; i++) {
            if (same && (taken & (1u << i))) continue;
            int bytes = 0;
            e.mpKeys[i] = nullptr;
            if (i < n) {
                const Parameter_cls& p = mVCParameter[i];
                // A span taken keeps what it holds; any other is made from the keys just read.
                if (taken & (1u << i)) {
                    if (&span[i] != &spans[i]) span[i] = spans[i];
                } else {
                    p.MakeSpan(span[i]);
                }
                // Where a span was kept, the keys asked for ahead are those a frame past its end reads.
                if (span[i].mnKind == Parameter_cls::SpanNone) {
                    e.mpKeys[i] = p.GetPKeysLastRead(bytes);
                } else if (span[i].mnKind != Parameter_cls::SpanConst) {
                    e.mpKeys[i] = p.GetPKeysAfter(span[i].mnKey, bytes);
                }
            }
            e.mnKeyBytes[i] = (unsigned char)bytes;
        }
        // Nothing takes a stamp between the members' evaluation and here.
        e.mnStamp = KeyList_cls::GetNextStamp();
    }
    e.mbExpression = expression;
    if (expression) {
        // Made with the first expression: a thread evaluating keys alone never needs it.
        if (trace.mVExpression.size() != trace.mV.size()) trace.mVExpression.assign(trace.mV.size(), EvalTrace::Expression());
        EvalTrace::Expression& x = trace.mVExpression[slot];
        const wxString& text = mCExpression.mstrBody;
        const LuaSharedFunction_cls* function = mpSharedFunction;
        const bool own = !(function && mbSharedRecord);
        // Where the text was found to be the function's body and has not been written since,
        // the next evaluation reads neither (IsExpressionEdited).
        const bool checked = !own && IsBodyCheckStanding();
        x.mpText = checked ? nullptr : text.wx_str();
        x.mnTextBytes = checked ? 0 : (unsigned)std::min<size_t>(text.length() * sizeof(wxStringCharType), 256);
        x.mpRecord = own ? mstrExpressionRecord.wx_str() : nullptr;
        x.mnRecordBytes = own ? (unsigned)std::min<size_t>(mstrExpressionRecord.length() * sizeof(wxStringCharType), 256) : 0;
        x.mpFunction = function;
        x.mnFunctionBytes =
            function ? (unsigned)std::min<size_t>(checked ? sizeof(LuaSharedFunction_cls) : function->GetBytes(), 256) : 0;
        x.mpClosure = function ? function->GetPClosure() : nullptr;
        x.mnClosureLines = function ? function->GetHotLines() : 0;
    }
    mCTrace.mn.store(place, std::memory_order_relaxed);
}

void ParamGroup_cls::GetVInterpolatedValue(double t, bool useExpression, ParamGroup_cls* reference, bool flag,
                                           std::vector<double>& out)
{
    (void)flag;
    // In a large scene each line this reads is a miss of its own, and waiting for them one by
    // one costs more than the evaluation: the groups that followed this one last time are asked
    // for first (their lines arrive while this one is evaluated), then this group's own members
    // and keys, in case it did not follow its predecessor last time.
    const unsigned long long traced = mCTrace.mn.load(std::memory_order_relaxed);
    PrefetchFollowing(traced, t);
    const size_t n = mVCParameter.size();
    // The spans the members were in at this group's last evaluation on this thread: where one
    // still holds, the member's value comes from it without its keys.
    const Parameter_cls::ValueSpan* spans = GetPTracedSpans(traced);
    // Where they stand, a member whose span takes it to t gives its value without its line.
    const bool standing = spans && IsTracedStanding(traced);
    for (size_t i = 0; i < n; i++) {
        const bool covered = spans && i < (size_t)GKeysTraced && Parameter_cls::SpanCovers(spans[i], t);
        if (!(standing && covered)) mVCParameter[i].PrefetchForValue(!covered);
    }
    const bool expression = useExpression && mCUseExpr.GetBodyBOOL();
    // A text that shares its function is checked by its stamp (IsExpressionEdited), and its
    // characters only read where that was written since: they are not asked for here.
    if (expression) __builtin_prefetch(mCExpression.mstrBody.GetPStamp());
    if (expression && !(mpSharedFunction && mbSharedRecord)) {
        const wxString& text = mCExpression.mstrBody;
        const char* bytes = (const char*)text.wx_str();  // the stored characters, never a converted copy
        const size_t size = std::min<size_t>(text.length() * sizeof(wxStringCharType), 256);
        for (size_t at = 0; at < size; at += 64) __builtin_prefetch(bytes + at);
    }
    out.resize(n);
    unsigned taken = 0;
    {
        // The hints the members move are kept with their spans below.
        const Parameter_cls::GroupEvaluation scope;
        for (size_t i = 0; i < n; i++) {
            const bool kept = spans && i < (size_t)GKeysTraced;
            if (kept && standing && Parameter_cls::SpanCovers(spans[i], t)) {
                out[i] = Parameter_cls::SpanValue(spans[i], t);
                taken |= 1u << i;
            } else if (kept && !standing && mVCParameter[i].GetSpanValue(spans[i], t, out[i])) {
                taken |= 1u << i;
            } else {
                out[i] = mVCParameter[i].GetValue(t);
            }
        }
    }
    Trace(expression, spans, taken, standing);
    if (!expression) return;
    // As GetVExpression, without its copies.
    if (mnExprCallDepth == 0 && IsExpressionEdited()) OpenLua(reference);
    CallLuaExpressionInPlace(out, t);
}

std::vector<float> ParamGroup_cls::GetVInterpolatedValue(float t, bool useExpression, ParamGroup_cls* reference,
                                                         bool flag)
{
    const std::vector<double> values = GetVInterpolatedValue((double)t, useExpression, reference, flag);
    return std::vector<float>(values.begin(), values.end());
}

wxString ParamGroup_cls::GetStrValues(double t, bool useExpression)
{
    wxString out;
    const std::vector<double> values = GetVInterpolatedValue(t, useExpression, nullptr, false);
    for (size_t i = 0; i < values.size(); i++) {
        if (i) out << " ";
        out << KeyFrame_cls::StrG(values[i]);
    }
    return out;
}

void ParamGroup_cls::PrecalcBegin()
{
    for (Parameter_cls& p : mVCParameter) p.PrecalcBegin();
}

void ParamGroup_cls::PrecalcEnd()
{
    for (Parameter_cls& p : mVCParameter) p.PrecalcEnd();
}

bool ParamGroup_cls::IsTimeDepend()
{
    if (mCUseExpr.GetBodyBOOL()) return true;
    for (Parameter_cls& p : mVCParameter) {
        if (p.mCTimeDepend.GetBodyBOOL()) return true;
    }
    return false;
}

void ParamGroup_cls::SetInitValue(double v0, double v1, double v2, double v3)
{
    const double v[4] = {v0, v1, v2, v3};
    for (size_t i = 0; i < mVCParameter.size() && i < 4; i++) {
        if (!mVCParameter[i].mVCKey.empty()) mVCParameter[i].mVCKey[0].mdValue = v[i];
    }
}

// ---------------------------------------------------------------------------------------------
// Selection

bool ParamGroup_cls::SelectKey(double t, bool select, bool add, double tolerance)
{
    if (tolerance == -1.0) {
        TimeCtrl_cls* time = GetPCTimeCtrl();
        if (time) tolerance = time->GetDefaultResolution();
    }
    bool any = false;
    for (Parameter_cls& p : mVCParameter) any = p.SelectKey(t, select, add, tolerance) || any;
    return any;
}

void ParamGroup_cls::SelectKeyAll()
{
    for (Parameter_cls& p : mVCParameter) p.SelectKeyAll(true);
}

void ParamGroup_cls::DeselectKey(wxString keep)
{
    if (GetStrName() == keep) return;
    for (Parameter_cls& p : mVCParameter) p.DeselectKey();
}

bool ParamGroup_cls::IsSelectedKeyExist()
{
    for (Parameter_cls& p : mVCParameter) {
        if (p.IsSelectedKeyExist()) return true;
    }
    return false;
}

bool ParamGroup_cls::IsKeyExistAll(double t)
{
    for (Parameter_cls& p : mVCParameter) {
        if (!p.IsKeyExist(t)) return false;
    }
    return true;
}

void ParamGroup_cls::Flip()
{
    for (Parameter_cls& p : mVCParameter) p.Flip();
}

// ---------------------------------------------------------------------------------------------
// Text and commands

wxString ParamGroup_cls::GetStrProcCounter() const
{
    wxString out;
    for (const Parameter_cls& p : mVCParameter) out << wxString::Format("%d", p.mProcCounter);
    return out;
}

void ParamGroup_cls::CheckTag(wxString& path)
{
    if (Parser_cls().GetLastItem(path, "::") != GetStrName()) path << "::" << GetStrName();
}

void ParamGroup_cls::Serialize(wxString& out)
{
    // The header stays one line whatever the name holds: a line break in it would cut the
    // block and turn the rest of the name into lines of their own.
    wxString name = GetStrName();
    if (name.find('\n') != wxString::npos) name.Replace("\n", "\\n");
    out << wxS("ReadParamGroup::") << name << wxS("\n");
    ConfListContainer_cls::Serialize(out);
    for (Parameter_cls& p : mVCParameter) p.Serialize(out);
    out << wxS("ReadParamGroup::End\n");
}

bool ParamGroup_cls::ReadStrLine(std::wistream& in, wxString tag, wxString rest)
{
    // The block's header named this group. A "Name=" line in its list (or one a list cut short
    // takes from the member blocks after it) must not rename it: it would be written under a
    // name that no owner finds when the text is read back, and its values would be lost.
    const wxString own = mCItemName.mstrBody;
    if (ConfListContainer_cls::ReadStrLine(in, tag, rest)) {
        mCItemName.mstrBody = own;
        return true;
    }
    ConfItemSTR_cls name(L"Name=", wxString());
    if (!name.ReadStrLine(tag)) return true;
    Parameter_cls* p = GetPCParameter(name.GetBodySTR());
    if (!p) return true;  // a block of a member this group has not: its lines are ignored one by one
    std::wstring raw;
    if (!std::getline(in, raw)) return true;
    wxString line(raw);
    wxString head = Parser_cls().PopStrItemFromStrLine(line, "::");
    p->ReadStrLine(in, head, line);
    return true;
}

bool ParamGroup_cls::ReadStrOneLiner(wxString item, wxString rest)
{
    // Addressed by its name, a group keeps it here too.
    const wxString own = mCItemName.mstrBody;
    if (mCConfList.ReadStrLineAll(item)) {
        mCItemName.mstrBody = own;
        return true;
    }
    Parameter_cls* p = GetPCParameter(item);
    if (!p) return false;
    wxString head = Parser_cls().PopStrItemFromStrLine(rest, "::");
    return p->ReadStrOneLiner(head, rest);
}

// ---------------------------------------------------------------------------------------------
// Expression

std::vector<double> ParamGroup_cls::GetVExpression(double t, std::vector<double> values, ParamGroup_cls* reference,
                                                   bool flag)
{
    (void)flag;
    // While the expression runs its state must stay: a nested evaluation is a reference loop,
    // reported by the call below, not a reason to rebuild.
    // Compared in place: a copy of the text per evaluation costs more than the expression.
    if (mnExprCallDepth == 0 && IsExpressionEdited()) OpenLua(reference);
    CallLuaExpressionInPlace(values, t);
    return values;
}

bool ParamGroup_cls::IsExpressionEdited() const
{
    // A shared state's copy of the record is the same text, and one that stays in the cache;
    // while the text shows the stamp it had when last found to be that copy, neither is read.
    if (mpSharedFunction && mbSharedRecord) {
        if (IsBodyCheckStanding()) return false;
        const unsigned long long stamp = mCExpression.mstrBody.GetStamp();
        if (!mpSharedFunction->IsBody(mCExpression.mstrBody)) return true;
        mCBodyChecked.mn.store(stamp, std::memory_order_relaxed);
        return false;
    }
    return mCExpression.mstrBody != mstrExpressionRecord;
}

void ParamGroup_cls::OpenLua(ParamGroup_cls* reference)
{
    (void)reference;
    if (mpLuaState) CloseLua();
    mCBodyChecked.mn.store(0, std::memory_order_relaxed);
    const unsigned long long stamp = mCExpression.mstrBody.GetStamp();
    const wxString body = mCExpression.GetBodySTR();
    wxString chunk = "function script(nt, seq, sub, frame, " + GetStrMemberListCSV() + ")\n";
    chunk << body << "\nend\n";
    mstrExpressionRecord = body;

    if (GetLibKind() == LIBS_RESTRICTED) {
        wxArrayString parameters;
        for (const char* name : {"nt", "seq", "sub", "frame"}) parameters.Add(name);
        for (const Parameter_cls& p : mVCParameter) parameters.Add(p.GetStrName());
        // A chunk that does not load is left to a state of its own, which reports it as ever.
        if (LuaSharedState_cls::IsShareable(body, parameters)) mpSharedLua = LuaSharedState_cls::Acquire(chunk, body);
        mpSharedFunction = mpSharedLua.get();
        if (mpSharedLua) {
            mbSharedRecord = mpSharedLua->IsBody(mstrExpressionRecord);
            if (mbSharedRecord) mCBodyChecked.mn.store(stamp, std::memory_order_relaxed);
            mpLuaState = mpSharedLua->GetPCState();
            return;
        }
    }

    wxArrayString names;
    luaL_Reg* tables[2] = {nullptr, nullptr};
    int n = 0;
    if (GetLuaSceneTables(tables[0], tables[1])) {
        names.Add("Data");
        names.Add("This");
        n = 2;
    }
    // A chunk that does not compile defines no function: the first call reports it.
    OpenLuaBase(chunk, n, names, tables);
    if (!mpLuaState) return;
    lua_State* L = mpLuaState;
    lua_settop(L, 0);
    // Raw store: the chunk may have given the globals a metatable, and nothing here runs
    // inside a protected call.
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushliteral(L, "ParamGroup");
    lua_pushlightuserdata(L, this);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

void ParamGroup_cls::CloseLua()
{
    mnExprCallDepth = 0;
    mCBodyChecked.mn.store(0, std::memory_order_relaxed);
    if (mpSharedLua) {
        mpLuaState = nullptr;
        mpSharedFunction = nullptr;
        mpSharedLua.reset();
        return;
    }
    CloseLuaBase();
}

std::vector<double> ParamGroup_cls::CallLuaExpression(std::vector<double> values, double t)
{
    CallLuaExpressionInPlace(values, t);
    return values;
}

void ParamGroup_cls::CallLuaExpressionInPlace(std::vector<double>& values, double t)
{
    // The same state as mpLuaState, read from where the group's other hot fields are.
    const LuaSharedFunction_cls* function = mpSharedFunction;
    lua_State* L = function ? function->GetPCState() : mpLuaState;
    if (!L) return;
    if (++mnExprCallDepth >= 2) {
        PostLogToFrameMain("Reference Loop::" + GetStrName());
        mnExprCallDepth--;
        return;
    }
    int frame = 0, sub = 0, step = 0;
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) {
        time->GetFrameFromNT(t, frame, sub);
        step = time->GetCurrentStep();
    }
    const int n = (int)values.size();
    // Shared text never calls back into the program, so the lock is never asked for twice.
    std::unique_lock<std::mutex> shared;
    if (function) shared = std::unique_lock<std::mutex>(function->GetMutex());
    const int top = lua_gettop(L);
    if (!lua_checkstack(L, 5 + n)) {
        mnExprCallDepth--;
        return;
    }
    if (function) {
        function->Push();
    } else {
        lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
        lua_pushliteral(L, "script");
        lua_rawget(L, -2);
        lua_remove(L, -2);
    }
    lua_pushnumber(L, (lua_Number)t);
    lua_pushnumber(L, (lua_Number)frame);
    lua_pushnumber(L, (lua_Number)sub);
    lua_pushnumber(L, (lua_Number)step);
    for (double v : values) lua_pushnumber(L, (lua_Number)v);
    if (LuaBase_cls::ProtectedCall(L, 4 + n, n) != LUA_OK) {
        CheckErrorMessage(L, GetStrName());
        lua_settop(L, top);  // a shared state goes on serving the other groups' functions
        if (shared.owns_lock()) shared.unlock();
        // The record stays: the group evaluates to its members' values until the text changes.
        CloseLua();
        return;
    }
    // The members' values are not needed any more: the results take their place.
    for (int i = 0; i < n; i++) values[(size_t)i] = (double)lua_tonumberx(L, top + 1 + i, nullptr);
    lua_settop(L, top);
    mnExprCallDepth--;
}

wxString ParamGroup_cls::GetStrExpressionMessage() const
{
    return "nt, seq, sub, frame = Normalized Time, Index, Subindex, Scene Frame\n" + GetStrMemberListCSV() +
           " = members";
}

// ---------------------------------------------------------------------------------------------
// Key commands

bool ParamGroup_cls::CheckCalledAsLink(wxString& path)
{
    Parser_cls parser;
    if (parser.GetLastItem(path, "::") == GetStrName()) return false;
    parser.PopLastItemFromStrLine(path, "::");
    wxASSERT_MSG(parser.GetLastItem(path, "::") == GetStrName(), "SRC/PARAMETER/clsParamGroup");
    return true;
}

void ParamGroup_cls::SetNewKeyCommand(double value, double t, wxString path, int type, double ease)
{
    const wxString caller = Parser_cls().GetLastItem(path, "::");
    const bool linked = CheckCalledAsLink(path);
    UndoManager_cls* undo = GetPCUndo();
    if (undo) undo->OpenBlock("SetNewKeyAsGroup");
    for (Parameter_cls& p : mVCParameter) {
        if (p.IsKeyExist(t)) continue;
        const double v = !linked || p.GetStrName() == caller ? value : p.GetValue(t);
        p.SetNewKeyCommand(v, t, path + "::" + p.GetStrName(), type, ease, true);
    }
    if (undo) undo->CloseBlock("SetNewKeyAsGroup");
}

void ParamGroup_cls::InsertKeyCommand(double t, wxString path, int type, double ease)
{
    CheckCalledAsLink(path);
    UndoManager_cls* undo = GetPCUndo();
    if (undo) undo->OpenBlock("InsertKeyAsGroup");
    for (Parameter_cls& p : mVCParameter) {
        if (p.mCTimeDepend.GetBodyBOOL() || !undo) continue;
        const wxString member = path + "::" + p.GetStrName();
        undo->PushCommandPair(member + "::TimeDepend=0", member + "::TimeDepend=1");
        undo->Redo();
    }
    for (Parameter_cls& p : mVCParameter) {
        if (!p.IsKeyExist(t)) p.InsertKeyCommand(t, path + "::" + p.GetStrName(), type, ease, true);
    }
    if (undo) undo->CloseBlock("InsertKeyAsGroup");
}

void ParamGroup_cls::DeleteKeyCommand(double t, wxString path)
{
    CheckCalledAsLink(path);
    UndoManager_cls* undo = GetPCUndo();
    if (undo) undo->OpenBlock("DeleteKeyAsGroup");
    for (Parameter_cls& p : mVCParameter) {
        if (p.IsKeyExist(t) && p.mCTimeDepend.GetBodyBOOL()) p.DeleteKeyCommand(t, path + "::" + p.GetStrName(), true);
    }
    if (undo) undo->CloseBlock("DeleteKeyAsGroup");
}

bool ParamGroup_cls::ChangeKeyTypeByModKey(wxString path, double t, int type, double resolution)
{
    (void)resolution;
    CheckCalledAsLink(path);
    UndoManager_cls* undo = GetPCUndo();
    if (undo) undo->OpenBlock("ChangeKeyTypeGroup");
    bool changed = false;
    for (Parameter_cls& p : mVCParameter) {
        const int k = p.GetKeyIndex(t);
        if (k != -1) changed = p.ChangeKeyType(path + "::" + p.GetStrName(), k, type) || changed;
    }
    if (undo) undo->CloseBlock("ChangeKeyTypeGroup");
    return changed;
}

// Runs a member command on every member for the selected keys of the group; more than one
// selected key makes one undo step of the given block name.
void ParamGroup_cls::SelectedKeyCommand(wxString path, const wxString& block,
                                        const std::function<void(Parameter_cls&, const wxString&)>& command)
{
    CheckTag(path);
    int count = 0;
    for (Parameter_cls& p : mVCParameter) count += p.GetSelectedKeyNum();
    if (count == 0) return;
    UndoManager_cls* undo = count > 1 ? GetPCUndo() : nullptr;
    if (undo) undo->OpenBlock(block);
    for (Parameter_cls& p : mVCParameter) command(p, path);
    if (undo) undo->CloseBlock(block);
}

void ParamGroup_cls::DeleteSelectedTLKeyCommand(wxString path)
{
    SelectedKeyCommand(path, "DeleteSelectedKeys",
                       [](Parameter_cls& p, const wxString& A) { p.DeleteSelectedTLKeyCommand(A); });
}

void ParamGroup_cls::SetSelectedTLKeyTypeCommand(wxString path, int type, double ease)
{
    SelectedKeyCommand(path, "SetSelectedKeysType", [type, ease](Parameter_cls& p, const wxString& A) {
        p.SetSelectedTLKeyTypeCommand(A, type, ease);
    });
}

void ParamGroup_cls::MoveSelectedTLKeyCommand(double dt, double dv, wxString ownerPath)
{
    const wxString path = ownerPath + "::" + GetStrName();
    for (Parameter_cls& p : mVCParameter) p.MoveSelectedTLKeyCommand(dt, dv, path);
}

void ParamGroup_cls::RescaleParametersCommand(double factor, wxString ownerPath)
{
    const wxString path = ownerPath + "::" + GetStrName();
    for (Parameter_cls& p : mVCParameter) p.RescaleCommand(factor, path);
}

// ---------------------------------------------------------------------------------------------
// Key clipboard

double ParamGroup_cls::CopySelectedTLKey(wxString& out, wxString path)
{
    if (!IsSelectedKeyExist()) return 1.0;
    CheckTag(path);
    out << "CopyParamGroup::" << path << "\n";
    float earliest = 1.0f;
    for (size_t i = 0; i < mVCParameter.size(); i++) {
        out << "dim::" << wxString::Format("%d", (int)i) << "\n";
        earliest = std::min(earliest, (float)mVCParameter[i].CopySelectedTLKey(out));
        out << "end\n";
    }
    out << "EndCopyParamGroup\n";
    return (double)earliest;
}

namespace {

// A complete number in the C locale, as key lines are written.
bool IsNumberText(const wxString& text)
{
    if (text.empty()) return false;
    std::wistringstream in(text.ToStdWstring());
    in.imbue(std::locale::classic());
    double v = 0.0;
    in >> v;
    return !in.fail() && in.eof();
}

// A key line of five numbers: time, selected flag, value, type and ease factor.
bool IsKeyLineText(const wxString& item, wxString rest)
{
    if (!IsNumberText(item)) return false;
    Parser_cls parser;
    int count = 0;
    while (!rest.empty()) {
        if (!IsNumberText(parser.PopStrItemFromStrLine(rest, "::")) || ++count > 4) return false;
    }
    return count == 4;
}

}  // namespace

void ParamGroup_cls::ReadStrLinePasteKey(std::wistream& in, wxString tag, wxString rest, double pasteTime,
                                         double referenceTime, wxString path)
{
    if (tag != L"dim") return;
    int index = -1;
    const bool isMember = Misc_cls::ParseIndex(rest, index) && index >= 0 && index < (int)mVCParameter.size();

    // The member's key lines, up to its "end". A block cut short ends at the end of the text,
    // or where the next block or the end of the copy begins (that line stays unread).
    std::vector<std::pair<wxString, wxString>> keys;
    bool malformed = false;
    std::wstring raw;
    Parser_cls parser;
    for (;;) {
        const std::streampos pos = in.tellg();
        if (!std::getline(in, raw)) break;
        wxString line(raw);
        line.Trim(true);  // clipboard text may come with CR LF line ends
        const wxString item = parser.PopStrItemFromStrLine(line, "::");
        if (item == L"end") break;
        if (item == L"dim" || item == L"EndCopyParamGroup") {
            in.clear();
            if (pos != std::streampos(-1)) in.seekg(pos);
            break;
        }
        if (!IsKeyLineText(item, line)) malformed = true;
        keys.emplace_back(item, line);
    }
    // A block for a member this group has not (copied from a larger group) or with a line that
    // is no key line changes nothing.
    if (!isMember || malformed) return;
    Parameter_cls& p = mVCParameter[(size_t)index];
    p.DeselectKey();
    for (auto& key : keys) p.ReadStrLinePasteKey(in, key.first, key.second, pasteTime, referenceTime, path);
    // Evaluation searches keys by time: the member is sorted also after a block cut short.
    p.SortKey();
}

// ---------------------------------------------------------------------------------------------
// Colour maps

void ParamGroup_cls::SwapRGB()
{
    if (mVCParameter.size() < 3) return;
    wxString text[3];
    for (int i = 0; i < 3; i++) mVCParameter[(size_t)i].Serialize(text[i]);
    Parser_cls parser;
    for (int i = 0; i < 3; i++) {
        Parameter_cls& target = mVCParameter[(size_t)((i + 1) % 3)];
        std::wistringstream in(text[i].ToStdWstring());
        std::wstring raw;
        while (std::getline(in, raw)) {
            wxString line(raw);
            const wxString item = parser.PopStrItemFromStrLine(line, "::");
            target.ReadStrLine(in, item, line);
        }
    }
}

// The number a key line gives back for the value: six significant digits, as StrG writes it
// and the key reader reads it, without making the texts.
static double AsKeyLineNumber(double value)
{
    char text[40];
    char* end = std::to_chars(text, text + sizeof(text) - 1, value, std::chars_format::general, 6).ptr;
    *end = '\0';
    return NumberText_cls::ToDouble(text, nullptr);
}

void ParamGroup_cls::SetInitKeyframes(int n, double (*rows)[5])
{
    wxASSERT_MSG(mVCParameter.size() == 4, "num == 4 (SRC/PARAMETER/clsParamGroup)");
    // Without rows the members would be left without keys: they keep theirs.
    if (mVCParameter.size() != 4 || n <= 0 || !rows) return;
    for (int c = 0; c < 4; c++) {
        Parameter_cls& p = mVCParameter[(size_t)c];
        p.mCTimeDepend.SetBodyFromData("1");
        p.mVCKey.clear();
        p.mVCKey.reserve((size_t)n);
        for (int r = 0; r < n; r++) {
            // The key of the line "time::0::value::1::1".
            KeyFrame_cls key;
            const double x = AsKeyLineNumber(rows[r][0]);
            key.mdX = std::isfinite(x) ? x : 0.0;
            key.mdValue = AsKeyLineNumber(rows[r][c + 1]);
            p.mVCKey.push_back(key);
        }
    }
}
