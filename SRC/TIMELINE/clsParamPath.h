// The parameter paths of the timeline rows and the key dialogs: "object::group::member",
// "object::attribute::group::member" and "Scene Filter::filter::group::member". They are
// resolved and edited by the main controller, reached through the views' hooks; unconnected
// (before the controller exists) nothing resolves and nothing changes.
#pragma once
#include <wx/string.h>

class ParamGroup_cls;
class Parameter_cls;

class ParamPath_cls {
public:
    static ParamGroup_cls* GetPCParamGroup(const wxString& path);
    static Parameter_cls* GetPCParameter(const wxString& path);
    static void DeselectKeyFrame(const wxString& path);
    static bool SelectKeyFrame(const wxString& path, int index, bool select, bool add, double t);
    static bool ChangeKeyTypeByModKey(const wxString& path, int index, bool ctrl, bool shift, bool alt);
    static void MoveSelectedTLKeyCommand(double dt, double dv);
    static void SetParameterConfCommand(const wxString& path, const wxString& key, bool value, bool onlySelected);
    static void SetParamGroupConfCommand(const wxString& path, const wxString& key, bool value);
    static void RescaleParameters(double factor);

    // Whether the path lies under the filter stack's branch.
    static bool IsFilterPath(const wxString& path);
    // The command address of a path: "FilterCtrl::" + the path without "Scene Filter::", or
    // "SceneObjCtrl::Obj::" + the path.
    static wxString GetStrCommandAddress(const wxString& path);
};
