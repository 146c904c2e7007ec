#include "PARAMETER/clsParamGroup.h"

#include <wx/debug.h>

#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"

ParamGroup_cls::ParamGroup_cls(wxString name, wxArrayString memberNames)
{
    wxString expression = "return ";
    for (size_t i = 0; i < memberNames.size(); i++) {
        mVCParameter.push_back(Parameter_cls(this, memberNames[i], (int)i));
        expression << memberNames[i];
        if (i + 1 < memberNames.size()) expression << ",";
    }
    mCConfList.Add(&mCItemName, "Name=", name, "");
    mCConfList.Add(&mCLinked, "Linked=", "1", "");
    mCConfList.Add(&mCShy, "Shy=", "0", "");
    mCConfList.Add(&mCUseExpr, "UseExpr=", "0", "");
    mCConfList.Add(&mCExpression, "Expression=", expression, "TEXT_EDITOR");
    mCColorRow = wxColour(204, 204, 196, 255);
    mCColorSpan = wxColour(248, 248, 240, 255);
    mCConfList.SetTag(name);
}

ParamGroup_cls::~ParamGroup_cls() = default;

Parameter_cls* ParamGroup_cls::GetPCParameter(wxString name)
{
    for (Parameter_cls& p : mVCParameter) {
        if (p.GetStrName() == name) return &p;
    }
    return nullptr;
}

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

bool ParamGroup_cls::IsKeyExistAll(double t)
{
    for (Parameter_cls& p : mVCParameter) {
        if (!p.IsKeyExist(t)) return false;
    }
    return true;
}

void ParamGroup_cls::CheckTag(wxString& path)
{
    if (Parser_cls().GetLastItem(path, "::") != GetStrName()) path << "::" << GetStrName();
}

bool ParamGroup_cls::ReadStrOneLiner(wxString item, wxString rest)
{
    if (mCConfList.ReadStrLineAll(item)) return true;
    Parameter_cls* p = GetPCParameter(item);
    if (!p) return false;
    wxString head = Parser_cls().PopStrItemFromStrLine(rest, "::");
    return p->ReadStrOneLiner(head, rest);
}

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
