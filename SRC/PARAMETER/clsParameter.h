// One animated scalar channel, a member of a parameter group: its keys sorted by time, the
// evaluation at any normalised time (step, linear and Hermite spans, extrapolation), key
// search and selection, the undoable key commands and the parameter block of project text.
// Commands change keys only by parsing their own do text through the undo manager.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <istream>
#include <iterator>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "CORE/clsConfItem.h"
#include "CORE/clsMisc.h"
#include "CORE/clsParser.h"
#include "PARAMETER/clsKeyFrame.h"
#include "CORE/clsParamArena.h"
#include "PARAMETER/clsParamDrawTLBase.h"

class ParamGroup_cls;

// A parameter's keys, as a vector in the parameter arena, with a stamp that changes with every
// access that can write them (every non-const accessor, before it returns). Stamps are never
// reused, so a value remembered with one stays right for as long as the list shows that stamp.
// A reference or pointer taken through a writing accessor must not be kept for writes after an
// evaluation: take it again.
class KeyList_cls {
public:
    using value_type = KeyFrame_cls;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = KeyFrame_cls&;
    using const_reference = const KeyFrame_cls&;
    using iterator = KeyFrame_cls*;
    using const_iterator = const KeyFrame_cls*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    KeyList_cls() noexcept : mnStamp(NewStamp()) {}
    KeyList_cls(const KeyList_cls& other) : mnStamp(NewStamp()) { Assign(other.begin(), other.size()); }
    KeyList_cls(KeyList_cls&& other) noexcept : mnStamp(NewStamp()) { swap(other); }
    KeyList_cls& operator=(const KeyList_cls& other)
    {
        if (this != &other) {
            clear();
            Assign(other.begin(), other.size());
        }
        return *this;
    }
    KeyList_cls& operator=(KeyList_cls&& other) noexcept
    {
        if (this != &other) {
            KeyList_cls taken(std::move(other));
            swap(taken);
        }
        return *this;
    }
    ~KeyList_cls() { Free(); }

    size_t size() const { return mnSize; }
    bool empty() const { return mnSize == 0; }
    size_t capacity() const { return mnCapacity; }
    const KeyFrame_cls* data() const { return mp; }
    const_iterator begin() const { return mp; }
    const_iterator end() const { return mp + mnSize; }
    const_iterator cbegin() const { return mp; }
    const_iterator cend() const { return mp + mnSize; }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    const KeyFrame_cls& operator[](size_t i) const { return mp[i]; }
    const KeyFrame_cls& front() const { return mp[0]; }
    const KeyFrame_cls& back() const { return mp[mnSize - 1]; }
    unsigned long long GetStamp() const { return mnStamp.load(std::memory_order_relaxed); }
    // The stamp the next change takes. Every change to any list, and every other change a value
    // kept from a parameter depends on (Parameter_cls::NoteChange), moves it on: what was kept
    // while it showed a number holds for as long as it still shows it.
    static unsigned long long GetNextStamp() { return msNextStamp.load(std::memory_order_relaxed); }
    static void NoteChange() { NewStamp(); }

    // The writing accessors.
    KeyFrame_cls* data() { return Touch(), mp; }
    iterator begin() { return Touch(), mp; }
    iterator end() { return Touch(), mp + mnSize; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    KeyFrame_cls& operator[](size_t i) { return Touch(), mp[i]; }
    KeyFrame_cls& front() { return Touch(), mp[0]; }
    KeyFrame_cls& back() { return Touch(), mp[mnSize - 1]; }

    void push_back(const KeyFrame_cls& key) { insert(cend(), key); }
    void pop_back() { Touch(), mnSize--; }
    iterator insert(const_iterator at, const KeyFrame_cls& key)
    {
        const KeyFrame_cls copy = key;  // key may lie in the list
        const size_t i = (size_t)(at - mp);
        Grow(mnSize + 1);
        std::memmove((void*)(mp + i + 1), (const void*)(mp + i), (mnSize - i) * sizeof(KeyFrame_cls));
        std::memcpy((void*)(mp + i), (const void*)&copy, sizeof(KeyFrame_cls));
        mnSize++;
        return mp + i;
    }
    iterator erase(const_iterator at) { return erase(at, at + 1); }
    iterator erase(const_iterator first, const_iterator last)
    {
        Touch();
        const size_t i = (size_t)(first - mp), j = (size_t)(last - mp);
        std::memmove((void*)(mp + i), (const void*)(mp + j), (mnSize - j) * sizeof(KeyFrame_cls));
        mnSize -= (unsigned)(j - i);
        return mp + i;
    }
    void clear() { Touch(), mnSize = 0; }
    void reserve(size_t n)
    {
        Touch();
        if (n > mnCapacity) Reallocate(n);
    }
    void resize(size_t n, const KeyFrame_cls& key = KeyFrame_cls())
    {
        const KeyFrame_cls copy = key;
        Grow(n);
        for (size_t i = mnSize; i < n; i++) std::memcpy((void*)(mp + i), (const void*)&copy, sizeof(KeyFrame_cls));
        mnSize = (unsigned)n;
    }
    void shrink_to_fit()
    {
        Touch();
        if (mnCapacity > mnSize) Reallocate(mnSize);
    }
    void swap(KeyList_cls& other) noexcept
    {
        std::swap(mp, other.mp);
        std::swap(mnSize, other.mnSize);
        std::swap(mnCapacity, other.mnCapacity);
        Touch();
        other.Touch();
    }

private:
    static_assert(std::is_trivially_copyable<KeyFrame_cls>::value, "keys move as bytes");
    static constexpr size_t MostKeys = 0xFFFFFFFFu / sizeof(KeyFrame_cls);
    static unsigned long long NewStamp() { return msNextStamp.fetch_add(1, std::memory_order_relaxed); }
    void Touch() { mnStamp.store(NewStamp(), std::memory_order_relaxed); }
    // Room for n keys (and a new stamp), doubling.
    void Grow(size_t n)
    {
        Touch();
        if (n <= mnCapacity) return;
        if (n > MostKeys) throw std::length_error("too many keys");
        Reallocate(std::max<size_t>(n, std::min<size_t>(2 * (size_t)mnCapacity, MostKeys)));
    }
    void Reallocate(size_t n)
    {
        KeyFrame_cls* p = n ? static_cast<KeyFrame_cls*>(ParamArena_cls::Allocate(n * sizeof(KeyFrame_cls))) : nullptr;
        if (mnSize) std::memcpy((void*)p, (const void*)mp, mnSize * sizeof(KeyFrame_cls));
        Free();
        mp = p;
        mnCapacity = (unsigned)n;
    }
    void Assign(const KeyFrame_cls* keys, size_t n)
    {
        Grow(n);
        if (n) std::memcpy((void*)mp, (const void*)keys, n * sizeof(KeyFrame_cls));
        mnSize = (unsigned)n;
    }
    void Free() noexcept
    {
        if (mp) ParamArena_cls::Release(mp, (size_t)mnCapacity * sizeof(KeyFrame_cls));
        mp = nullptr;
        mnCapacity = 0;
    }

    // What an evaluation reads of the list lies in its 24 bytes, as a vector's would.
    KeyFrame_cls* mp = nullptr;
    unsigned mnSize = 0;
    unsigned mnCapacity = 0;
    std::atomic<unsigned long long> mnStamp;
    static inline std::atomic<unsigned long long> msNextStamp{1};
};

// A parameter's switch ("TimeDepend=", "Extrapolate="): a value item whose writes, through the
// item itself, move the key lists' stamps on (KeyList_cls::NoteChange), as a key write does.
class ParamSwitch_cls : public ConfItemBOOL_cls {
public:
    using ConfItemBOOL_cls::ConfItemBOOL_cls;
    ParamSwitch_cls(const ParamSwitch_cls&) = default;
    ParamSwitch_cls& operator=(const ParamSwitch_cls& other)
    {
        ConfItemBOOL_cls::operator=(other);
        KeyList_cls::NoteChange();
        return *this;
    }
    template <class T>
    void SetBodyFromData(T&& value)
    {
        ConfItemBOOL_cls::SetBodyFromData(std::forward<T>(value));
        KeyList_cls::NoteChange();
    }
    void SetBodyFromDataBOOL(bool value)
    {
        ConfItemBOOL_cls::SetBodyFromDataBOOL(value);
        KeyList_cls::NoteChange();
    }
    void SetItem(const ConfSharedText_cls& key, const wxString& value)
    {
        ConfItemBOOL_cls::SetItem(key, value);
        KeyList_cls::NoteChange();
    }
    bool ReadStrLine(const wxString& line)
    {
        if (!ConfItemBOOL_cls::ReadStrLine(line)) return false;
        KeyList_cls::NoteChange();
        return true;
    }
};

// A whole number of lines, so that every member of a group's array begins on a line and its
// first line holds what an evaluation reads (the arena hands out whole lines).
class alignas(64) Parameter_cls : public ParamDrawTLBase_cls, public Parser_cls, public Misc_cls {
    // The controlling key of the last search. Frames move on by little, so the next search
    // mostly ends at it or the key after it without a binary search. Threads evaluating the
    // same parameter may overwrite each other's hint: it is checked against the keys before
    // use, so any index serves.
    struct KeyHint {
        std::atomic<int> mn{0};
        KeyHint() = default;
        KeyHint(const KeyHint& other) : mn(other.mn.load(std::memory_order_relaxed)) {}
        KeyHint& operator=(const KeyHint& other)
        {
            mn.store(other.mn.load(std::memory_order_relaxed), std::memory_order_relaxed);
            return *this;
        }
    };

public:
    // Declared first, so that what every evaluation reads (the keys, the hint and the two
    // switches) lies in the first lines of the object instead of spread over its 700 bytes.
    KeyList_cls mVCKey;

private:
    KeyHint mCKeyHint;

public:
    bool mbPrecalc = false;  // velocities come from the keys' cache
    // Its text (pointer, length and short characters, SwitchBytes from the item's start) ends
    // in the first line too, so that a member evaluated between its keys reads one line.
    ParamSwitch_cls mCTimeDepend;
    int mIndex;                 // position in the group
    int mProcCounter = 0;       // grows with every text read and command addressed here
    // Read at the first and last spans only; the two ints before it keep its text inside the
    // second line.
    ParamSwitch_cls mCExtrapolate;
    // What reading a switch's value touches: a text's pointer, its length and the first
    // character of its short buffer.
    static constexpr int SwitchBytes = 2 * (int)sizeof(void*) + (int)sizeof(wxStringCharType);
    // Asks the memory for the lines a switch's value is read from, given the address of its text.
    static void PrefetchSwitch(uintptr_t body)
    {
        __builtin_prefetch((const void*)body);
        __builtin_prefetch((const void*)(body + SwitchBytes - 1));
    }

    Parameter_cls(ParamGroup_cls* owner, wxString name, int index);
    ~Parameter_cls();

    wxString GetStrName() const { return mCName.GetBodySTR(); }
    // "TimeDepend=", "Extrapolate=" or "Locked="; null for any other key. A writing access, as
    // the key list's: the item it gives must not be kept for writes after an evaluation.
    ConfItem_cls* GetPCItem(wxString key);

    // Evaluation; times in NT.
    double GetValue(double t);
    double GetCurrentValue();
    double GetValueExtrapolate0(double t);
    double GetValueExtrapolate1(double t);
    double GetKeyVelocityAuto(int i);
    double GetKeyVelocityLinear(int i, int j);
    double GetKeyEaseFactor(int i);
    double InterpolateLinear(int i, double t);
    double InterpolateHermiteAuto(int i, double t);
    void PrecalcBegin();
    void PrecalcEnd();

    // Key search; a key lies at t when their times differ by less than 1e-6.
    int GetKeyIndex(double t);
    int GetCurrentKeyIndex();
    bool IsKeyExist(double t) { return GetKeyIndex(t) >= 0; }
    int GetControllingKey(double t);
    int GetAdjuscentKeyIndex(int direction, double t);
    double GetKeyXNormalizeEX(int i);
    bool IsSelectedKeyExist();
    int GetSelectedKeyNum();
    int GetActiveKeyIndex();
    bool IsKeyLinkedAll(int i);

    // Selection.
    bool SelectKey(double t, bool select, bool add, double tolerance);
    bool SelectKeyByIndex(int i, bool select, bool add, double tolerance);
    void SelectKeyAll(bool parameterOnly);
    void DeselectKey();
    void DeactivateKeys();

    void Flip();
    void SortKey();

    // Undoable commands; A is the command address of this parameter (or of its group where
    // the tag is checked).
    void SetKeyValueCommand(int i, double value, wxString A);
    void SetKeyTypeCommand(int i, int type, wxString A);
    void SetKeyEaseFactorCommand(int i, double ease, wxString A);
    void SetNewKeyCommand(double value, double t, wxString A, int type, double ease, bool parameterOnly);
    void DeleteKeyCommand(double t, wxString A, bool parameterOnly);
    void InsertKeyCommand(double t, wxString A, int type, double ease, bool parameterOnly);
    void SetValueCommand(double value, wxString A, int type, double ease);
    void SetValueAtCommand(double t, double value, wxString A, int type, double ease);
    bool ChangeKeyType(wxString A, int i, int type);
    bool ChangeKeyTypeByModKey(wxString A, int i, bool first, bool second, bool third);
    void DeleteSelectedTLKeyCommand(wxString A);
    void SetSelectedTLKeyTypeCommand(wxString A, int type, double ease);
    void MoveTLKeyCommand(int i, double dt, double dv, wxString A);
    void MoveSelectedTLKeyCommand(double dt, double dv, wxString A);
    void RescaleCommand(double factor, wxString A);
    void CheckTag(wxString& A);

    // Text form.
    void Serialize(wxString& out);
    void ReadStrLine(std::wistream& in, wxString line, wxString rest);
    bool ReadStrOneLiner(wxString item, wxString rest);

    // Key copy and paste. The copy appends the key line of every selected key and returns the
    // earliest selected time (1.0 when none lies before it). The paste takes one key line cut
    // into its time (item) and the rest, and places it at pasteTime + time - copyStart as
    // undoable commands on the address A; in is not read.
    double CopySelectedTLKey(wxString& out);
    void ReadStrLinePasteKey(std::wistream& in, wxString item, wxString rest, double pasteTime,
                             double copyStart, wxString A);

    ConfItemSTR_cls mCName;
    ConfItemBOOL_cls mCLocked;
    ParamGroup_cls* mpCOwner;   // not owned

    // Asks the memory for what the next GetValue reads (the switch, the key list and the keys
    // around the last controlling one, unless withKeys is false), so that the members of a group
    // load side by side.
    void PrefetchForValue(bool withKeys = true) const;
    // Where the keys the last GetValue read begin and how many bytes they span (at most
    // KeySpanBytes): the group asks for them again at its next evaluation before its members'
    // lines have arrived.
    const void* GetPKeysLastRead(int& bytes) const;
    static constexpr int KeySpanBytes = 4 * (int)sizeof(KeyFrame_cls);
    // The time and value that begin a key: all a span reads of the key after it.
    static constexpr int KeyEndBytes = 2 * (int)sizeof(double);
    // Keys closer in time than this lie at the same time.
    static constexpr double KeyEps = 1e-6;
    // Where a group evaluates its members, a moved search hint is no change for the values kept
    // (the group keeps its members' spans with the hints it leaves); anywhere else it is one
    // (KeyList_cls::NoteChange). One on the stack marks the thread's evaluations as the group's.
    class GroupEvaluation {
    public:
        GroupEvaluation();
        ~GroupEvaluation();
        GroupEvaluation(const GroupEvaluation&) = delete;
        GroupEvaluation& operator=(const GroupEvaluation&) = delete;

    private:
        bool mbOuter;
    };

    // What the value takes from the keys between two of them (or from the first key of a member
    // that does not change in time), kept by each thread that evaluates groups (clsParamGroup.cpp)
    // so that the next evaluation inside the same span reads no key: in a large scene each key
    // window is a line or two of memory of its own. It holds while the key list shows its stamp
    // and the hint, switches and velocity cache stand as when it was made. Before the first key
    // and from the last key on no span is kept.
    static double HermiteValue(double p0, double p1, double a, double b, double u)
    {
        return ((2.0 * p0 + a - 2.0 * p1 + b) * u + (-3.0 * p0 - 2.0 * a + 3.0 * p1 - b)) * u * u + a * u + p0;
    }
    enum : unsigned char { SpanNone, SpanConst, SpanStep, SpanLinear, SpanHermite };
    struct alignas(64) ValueSpan {
        unsigned long long mnStamp = 0;
        double mdX0 = 0.0, mdX1 = 0.0;  // times of the controlling key and the next
        double mdP0 = 0.0, mdP1 = 0.0;  // their values
        double mdA = 0.0, mdB = 0.0;    // Hermite tangents times the span's length
        int mnKey = -1;                 // the controlling key
        unsigned char mnKind = SpanNone;
        bool mbPrecalc = false;
        // The first and last Hermite spans depend on the extrapolation switch: 1 made with it
        // off, 2 with it on; 0 for the others.
        unsigned char mnExtrapolate = 0;
    };
    // The span the keys give at the controlling key of the last search (after GetValue).
    void MakeSpan(ValueSpan& span) const;
    // Whether t lies where span gives the value, whatever has changed since.
    static bool SpanCovers(const ValueSpan& span, double t)
    {
        if (span.mnKind == SpanConst) return true;
        return span.mnKind != SpanNone && span.mdX0 - KeyEps <= t && span.mdX1 - KeyEps > t &&
               !(span.mdX0 > t - KeyEps);
    }
    // GetValue(t) from span, when it holds for these keys and t: what GetValue computes there,
    // in the same operations.
    bool GetSpanValue(const ValueSpan& span, double t, double& value) const
    {
        if (span.mnStamp != mVCKey.GetStamp() || span.mnKind == SpanNone) return false;
        const bool timeDepend = mCTimeDepend.GetBodyBOOL();
        if (span.mnKind == SpanConst) {
            if (timeDepend) return false;
            value = span.mdP0;
            return true;
        }
        if (!timeDepend || span.mbPrecalc != mbPrecalc || span.mnKey != mCKeyHint.mn.load(std::memory_order_relaxed) ||
            !SpanCovers(span, t))
            return false;
        if (span.mnExtrapolate != 0 && span.mnExtrapolate != (mCExtrapolate.GetBodyBOOL() ? 2 : 1)) return false;
        value = SpanValue(span, t);
        return true;
    }
    // The value a span that holds gives at t (inside it).
    static double SpanValue(const ValueSpan& span, double t)
    {
        if (span.mnKind == SpanConst || span.mnKind == SpanStep || span.mdX1 == span.mdX0) return span.mdP0;
        if (span.mnKind == SpanLinear) {
            const double u = (t - span.mdX0) / (span.mdX1 - span.mdX0);
            return (1.0 - u) * span.mdP0 + u * span.mdP1;
        }
        return HermiteValue(span.mdP0, span.mdP1, span.mdA, span.mdB, (t - span.mdX0) / (span.mdX1 - span.mdX0));
    }
    // Where the keys a search from key c reads when the time has passed the next one begin, and
    // how many bytes they span.
    const void* GetPKeysAfter(int c, int& bytes) const;

private:
    bool IsLinked() const;
    bool IsValidKey(int i) const { return i >= 0 && i < (int)mVCKey.size(); }
    void SetHint(int c);
    double Slope(int i, int j) const;
    double VelocityAuto(int i, bool timeDepend, bool extrapolate) const;
    double Hermite(int i, double t, bool timeDepend, bool extrapolate) const;
    static double EaseFactor(const KeyFrame_cls& k);
    void PushAndDo(const wxString& undo, const wxString& doText);
    // One key move of MoveTLKeyCommand without the tag check; returns whether a key at the
    // destination was deleted.
    bool MoveOneKey(int i, double dt, double dv, const wxString& A, bool ownBlock);
};
