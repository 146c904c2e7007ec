// One animated scalar channel, a member of a parameter group: its keys sorted by time, the
// evaluation at any normalised time (step, linear and Hermite spans, extrapolation), key
// search and selection, the undoable key commands and the parameter block of project text.
// Commands change keys only by parsing their own do text through the undo manager.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <cstdint>
#include <istream>
#include <vector>

#include "CORE/clsConfItem.h"
#include "CORE/clsMisc.h"
#include "CORE/clsParser.h"
#include "PARAMETER/clsKeyFrame.h"
#include "CORE/clsParamArena.h"
#include "PARAMETER/clsParamDrawTLBase.h"

class ParamGroup_cls;

class Parameter_cls : public ParamDrawTLBase_cls, public Parser_cls, public Misc_cls {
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
    std::vector<KeyFrame_cls, ParamArenaAllocator_cls<KeyFrame_cls>> mVCKey;

private:
    KeyHint mCKeyHint;

public:
    bool mbPrecalc = false;  // velocities come from the keys' cache
    // Its text (pointer, length and short characters, SwitchBytes from the item's start) ends
    // in the first line too, so that a member evaluated between its keys reads one line.
    ConfItemBOOL_cls mCTimeDepend;
    int mIndex;                 // position in the group
    int mProcCounter = 0;       // grows with every text read and command addressed here
    // Read at the first and last spans only; the two ints before it start its text on a line.
    ConfItemBOOL_cls mCExtrapolate;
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
    // "TimeDepend=", "Extrapolate=" or "Locked="; null for any other key.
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
    void PrecalcEnd() { mbPrecalc = false; }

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
    // around the last controlling one), so that the members of a group load side by side.
    void PrefetchForValue() const;
    // Where the keys the last GetValue read begin and how many bytes they span (at most
    // KeySpanBytes): the group asks for them again at its next evaluation before its members'
    // lines have arrived.
    const void* GetPKeysLastRead(int& bytes) const;
    static constexpr int KeySpanBytes = 4 * (int)sizeof(KeyFrame_cls);
    // The time and value that begin a key: all a span reads of the key after it.
    static constexpr int KeyEndBytes = 2 * (int)sizeof(double);

private:
    bool IsLinked() const;
    bool IsValidKey(int i) const { return i >= 0 && i < (int)mVCKey.size(); }
    double Slope(int i, int j) const;
    double VelocityAuto(int i, bool timeDepend, bool extrapolate) const;
    double Hermite(int i, double t, bool timeDepend, bool extrapolate) const;
    static double EaseFactor(const KeyFrame_cls& k);
    void PushAndDo(const wxString& undo, const wxString& doText);
    // One key move of MoveTLKeyCommand without the tag check; returns whether a key at the
    // destination was deleted.
    bool MoveOneKey(int i, double dt, double dv, const wxString& A, bool ownBlock);
};
