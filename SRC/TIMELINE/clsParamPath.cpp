/*
 * Forwards parameter-path lookups and key edits to function pointers in the view hook table, and
 * builds command addresses from paths. Each forwarder fetches the table afresh on every call and
 * checks both the table and the one entry it needs, so a missing table or an unset entry gives
 * nullptr, false or no action.
 */
#include "TIMELINE/clsParamPath.h"

#include "CORE/clsParser.h"
#include "WIDGETCTRL/PANEL/clsViewHooks.h"

namespace {
const ViewHooks_cls* Hooks() { return ViewHooks_cls::Get(); }
}  // namespace

ParamGroup_cls* ParamPath_cls::GetPCParamGroup(const wxString& path)
{
    const ViewHooks_cls* h = Hooks();
    return h && h->mpGetPCParamGroup ? h->mpGetPCParamGroup(path) : nullptr;
}

Parameter_cls* ParamPath_cls::GetPCParameter(const wxString& path)
{
    const ViewHooks_cls* h = Hooks();
    return h && h->mpGetPCParameter ? h->mpGetPCParameter(path) : nullptr;
}

void ParamPath_cls::DeselectKeyFrame(const wxString& path)
{
    const ViewHooks_cls* h = Hooks();
    if (h && h->mpDeselectKeyFrame) h->mpDeselectKeyFrame(path);
}

bool ParamPath_cls::SelectKeyFrame(const wxString& path, int index, bool select, bool add, double t)
{
    const ViewHooks_cls* h = Hooks();
    // The && chain yields false when the table or the entry is missing, and otherwise the hook's
    // own result.
    return h && h->mpSelectKeyFrame && h->mpSelectKeyFrame(path, index, select, add, t);
}

bool ParamPath_cls::ChangeKeyTypeByModKey(const wxString& path, int index, bool ctrl, bool shift, bool alt)
{
    const ViewHooks_cls* h = Hooks();
    return h && h->mpChangeKeyTypeByModKey && h->mpChangeKeyTypeByModKey(path, index, ctrl, shift, alt);
}

void ParamPath_cls::MoveSelectedTLKeyCommand(double dt, double dv)
{
    const ViewHooks_cls* h = Hooks();
    if (h && h->mpMoveSelectedTLKeyCommand) h->mpMoveSelectedTLKeyCommand(dt, dv);
}

void ParamPath_cls::SetParameterConfCommand(const wxString& path, const wxString& key, bool value, bool onlySelected)
{
    const ViewHooks_cls* h = Hooks();
    if (h && h->mpSetParameterConfCommand) h->mpSetParameterConfCommand(path, key, value, onlySelected);
}

void ParamPath_cls::SetParamGroupConfCommand(const wxString& path, const wxString& key, bool value)
{
    const ViewHooks_cls* h = Hooks();
    if (h && h->mpSetParamGroupConfCommand) h->mpSetParamGroupConfCommand(path, key, value);
}

void ParamPath_cls::RescaleParameters(double factor)
{
    const ViewHooks_cls* h = Hooks();
    if (h && h->mpRescaleParameters) h->mpRescaleParameters(factor);
}

bool ParamPath_cls::IsFilterPath(const wxString& path)
{
    // A plain prefix test; nothing has to follow the text, so no "::" is required after it.
    return path.StartsWith("Scene Filter");
}

wxString ParamPath_cls::GetStrCommandAddress(const wxString& path)
{
    // A non-filter path only gets a prefix: "obj::grp::m" becomes
    // "SceneObjCtrl::Obj::obj::grp::m".
    if (!IsFilterPath(path)) return "SceneObjCtrl::Obj::" + path;
    wxString rest = path;
    // The parser call takes the leading "::" item off the copy, so what follows "FilterCtrl::" is
    // the path without its first item.
    Parser_cls().PopStrItemFromStrLine(rest, "::");
    return "FilterCtrl::" + rest;
}
