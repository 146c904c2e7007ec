// A named group of keyframed members: the unit of animation. The group evaluates all members
// at one normalised time, optionally through its Lua expression, selects keys across its
// members, reads and writes its block of project text, executes the one-line commands
// addressed to it and edits keys on all members at once as undoable blocks. Its expression
// runs in a restricted Lua state (no programs, no files): the text comes with the project.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <atomic>
#include <functional>
#include <istream>
#include <memory>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"
#include "CORE/clsLuaBase.h"
#include "CORE/clsStrName.h"
#include "PARAMETER/clsParamDrawTLBase.h"
#include "PARAMETER/clsParameter.h"

class LuaSharedFunction_cls;

class ParamGroup_cls : public ParamDrawTLBase_cls,
                       public LuaBase_cls,
                       public virtual ConfListContainer_cls,
                       public virtual ClassProvider_cls,
                       public virtual StrName_cls {
    // A value threads evaluating the same group may each write, which a copy does not take
    // over: it starts at 0.
    struct ResetOnCopy {
        std::atomic<unsigned long long> mn{0};
        ResetOnCopy() = default;
        ResetOnCopy(const ResetOnCopy&) {}
        ResetOnCopy& operator=(const ResetOnCopy&)
        {
            mn.store(0, std::memory_order_relaxed);
            return *this;
        }
    };

public:
    // What a keyed evaluation reads lies in one line (see LeadBytes): the members, the record
    // place and the expression switch's text. What an expression adds follows in the next two.
    std::vector<Parameter_cls, ParamArenaAllocator_cls<Parameter_cls>> mVCParameter;

private:
    // The group's place in its thread's record of evaluations (clsParamGroup.cpp), plus one,
    // through which it asks for the groups that came after it; a copy has no place in any
    // record yet.
    ResetOnCopy mCTrace;

public:
    ConfItemBOOL_cls mCUseExpr;

private:
    // The expression's function in a state shared with other groups, when mpLuaState is that one.
    std::shared_ptr<LuaSharedFunction_cls> mpSharedLua;

    // What an evaluation through the expression reads besides lies in the next line: the call
    // depth, the shared function (as mpSharedLua holds it) and the expression text's pointer and
    // length; and in the one after it, the text's stamp and the one last checked.
public:
    int mnExprCallDepth = 0;  // evaluations of this group's expression in progress

private:
    bool mbSharedRecord = false;  // its body is this group's record

public:
    bool mbColorCurve = false;  // keys lie on the 1/1024 colour axis instead of frames

private:
    const LuaSharedFunction_cls* mpSharedFunction = nullptr;  // mpSharedLua.get()

public:
    ConfItemSTR_cls mCExpression;

private:
    // The expression text's stamp (ConfBody_cls) when it was last found to be the shared
    // function's body, 0 for none: while the text shows it, the text is that body and neither
    // is read. It lies in the line of the text's own stamp; a copy starts without one.
    mutable ResetOnCopy mCBodyChecked;

public:
    // Where the stamp last checked lies (in the line of the text's own stamp).
    const void* GetPBodyCheck() const { return &mCBodyChecked; }
    ConfItemBOOL_cls mCLinked;
    ConfItemBOOL_cls mCShy;
    wxString mstrExpressionRecord;  // the expression text the open (or closed) state was built from

    ParamGroup_cls(wxString name, wxArrayString memberNames);
    // A copy (the snapshots read by worker threads) takes every field and the members, which
    // then belong to the copy, but no Lua state.
    ParamGroup_cls(const ParamGroup_cls& other);
    ParamGroup_cls& operator=(const ParamGroup_cls& other);
    ~ParamGroup_cls();
    // Groups lie in the parameter arena beside their members and keys (clsParamArena.h), each
    // LeadBytes into its block: the bases take the object's first 32 bytes, so that the members,
    // the record place and the expression switch's text (what a keyed evaluation reads) then
    // share one line.
    static constexpr size_t LeadBytes = 32;
    static void* operator new(size_t bytes) { return (char*)ParamArena_cls::Allocate(bytes + LeadBytes) + LeadBytes; }
    static void operator delete(void* p, size_t bytes) noexcept
    {
        ParamArena_cls::Release((char*)p - LeadBytes, bytes + LeadBytes);
    }

    // Members and values.
    Parameter_cls* GetPCParameter(wxString name);
    wxString GetStrMemberListCSV() const;
    std::vector<double> GetVInterpolatedValue(double t, bool useExpression, ParamGroup_cls* reference, bool flag);
    std::vector<float> GetVInterpolatedValue(float t, bool useExpression, ParamGroup_cls* reference, bool flag);
    // The same into the caller's buffer, which keeps its capacity: a frame of a large scene
    // evaluates thousands of groups and need not allocate for each.
    void GetVInterpolatedValue(double t, bool useExpression, ParamGroup_cls* reference, bool flag,
                               std::vector<double>& out);
    wxString GetStrValues(double t, bool useExpression);
    void PrecalcBegin();
    void PrecalcEnd();
    bool IsTimeDepend();
    void SetInitValue(double v0, double v1, double v2, double v3);

    // Selection.
    bool SelectKey(double t, bool select, bool add, double tolerance);
    void SelectKeyAll();
    // Clears the selection of every member unless the group is the one named.
    void DeselectKey(wxString keep);
    bool IsSelectedKeyExist();
    bool IsKeyExistAll(double t);
    void Flip();

    // Text and commands.
    wxString GetStrProcCounter() const;
    void CheckTag(wxString& path);
    void Serialize(wxString& out);
    bool ReadStrLine(std::wistream& in, wxString tag, wxString rest);
    bool ReadStrOneLiner(wxString item, wxString rest);

    // Expression.
    std::vector<double> GetVExpression(double t, std::vector<double> values, ParamGroup_cls* reference, bool flag);
    // Builds the state of the expression text. Text that can leave nothing behind (see
    // LuaSharedState_cls) runs as a function in a state shared with other groups (one function
    // for every group with the same members and text); other text gets a state of its own.
    void OpenLua(ParamGroup_cls* reference);
    // Closes the own state, or lets go of the shared function.
    void CloseLua();
    std::vector<double> CallLuaExpression(std::vector<double> values, double t);
    wxString GetStrExpressionMessage() const;

    // Key commands on all members: the path names the group or one of its members.
    bool CheckCalledAsLink(wxString& path);
    void SetNewKeyCommand(double value, double t, wxString path, int type, double ease);
    void InsertKeyCommand(double t, wxString path, int type, double ease);
    void DeleteKeyCommand(double t, wxString path);
    bool ChangeKeyTypeByModKey(wxString path, double t, int type, double resolution);
    // The selected-key commands take the group path or the owner path.
    void DeleteSelectedTLKeyCommand(wxString path);
    void SetSelectedTLKeyTypeCommand(wxString path, int type, double ease);
    // The forwarders take the owner path.
    void MoveSelectedTLKeyCommand(double dt, double dv, wxString ownerPath);
    void RescaleParametersCommand(double factor, wxString ownerPath);

    // Key clipboard: appends "CopyParamGroup::<path>", per member "dim::<i>", its selected key
    // lines and "end", then "EndCopyParamGroup"; nothing without a selected key. Each group
    // appends its own block, so one text carries every group with selected keys. Returns the
    // earliest selected key time (1 when none).
    double CopySelectedTLKey(wxString& out, wxString path);
    void ReadStrLinePasteKey(std::wistream& in, wxString tag, wxString rest, double pasteTime,
                             double referenceTime, wxString path);

    // Colour maps: the curves of the first three members move one place on; the preset keys
    // of all four members from rows (NT, value of member 0 .. 3).
    void SwapRGB();
    void SetInitKeyframes(int n, double (*rows)[5]);

private:
    // Whether the expression text differs from the one the state was built from.
    bool IsExpressionEdited() const;
    // Whether the text still shows the stamp it had when last found to be the shared body.
    bool IsBodyCheckStanding() const
    {
        return mCExpression.mstrBody.GetStamp() == mCBodyChecked.mn.load(std::memory_order_relaxed);
    }
    // The expression applied to the members' values in place.
    void CallLuaExpressionInPlace(std::vector<double>& values, double t);
    // Asks for what the evaluations after this one read at time t, as the thread's record has them.
    void PrefetchFollowing(unsigned long long traced, double t) const;
    // The value spans of the first members at this group's place traced in the thread's record,
    // if the place is still its own.
    const Parameter_cls::ValueSpan* GetPTracedSpans(unsigned long long traced) const;
    // Whether the spans traced at that place (given by GetPTracedSpans) stand as they were
    // kept: no stamp has been taken since.
    bool IsTracedStanding(unsigned long long traced) const;
    // Appends this evaluation to the thread's record, with the members' spans: those whose bit
    // is set in taken were read from spans, the others are made from their keys. Standing: the
    // spans stood as kept, and those taken were taken without reading their members.
    void Trace(bool expression, const Parameter_cls::ValueSpan* spans, unsigned taken, bool standing);

    // Points the list at this object's own items and the members at this group.
    void RelinkAfterCopy(const ParamGroup_cls& other);
    void SelectedKeyCommand(wxString path, const wxString& block,
                            const std::function<void(Parameter_cls&, const wxString&)>& command);
};
