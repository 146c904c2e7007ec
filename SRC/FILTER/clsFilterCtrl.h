// The post-process filter stack, one for all 3D views: an ordered list of filters with a
// selection, its section of the project text, the undoable commands that edit it, the paths
// that lead to its filters' keyed values. The chain that runs the enabled filters over the
// frame a view rendered is its drawing part (FILTER/DRAW). Every change goes through the project line language: lines addressed
// "FilterCtrl::..." reach ReadStrLine, which also takes the filters' own blocks.
#pragma once
#include <wx/string.h>

#include <istream>
#include <list>
#include <memory>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"
#include "CORE/clsDrawPart.h"
#include "CORE/clsNamingRule.h"
#include "CORE/clsParser.h"
#include "CORE/clsPosition.h"

class Attribute_cls;
class FilterBase_cls;
class ParamGroup_cls;
class Parameter_cls;

class FilterCtrl_cls : public ConfListContainer_cls,
                       public Parser_cls,
                       public ClassProvider_cls,
                       public NamingRule_cls {
public:
    FilterCtrl_cls();
    ~FilterCtrl_cls();
    FilterCtrl_cls(const FilterCtrl_cls&) = delete;
    FilterCtrl_cls& operator=(const FilterCtrl_cls&) = delete;

    void SetToDefault();
    // Empties the selection, deletes every filter (last first, each announced) and releases
    // the buffers the chain keeps.
    void Clear();

    // Lookups; positions count from 0 in stack order, names compare exactly.
    FilterBase_cls* GetPCFromName(const wxString& name);
    FilterBase_cls* GetPCFromIndex(int i);
    int GetIndexFromPC(Attribute_cls* filter);
    std::list<FilterBase_cls*>::iterator GetIterFromIndex(int i);
    std::list<FilterBase_cls*>::iterator GetIterFromPC(Attribute_cls* filter);
    bool IsFilterExist(const wxString& name) { return GetPCFromName(name) != nullptr; }
    // An enabled filter of the class is in the stack.
    bool IsVaildFilterExist(wxString className);
    bool IsSelected(Attribute_cls* filter);
    // The proposed name, or the first of name.001, name.002, ... that no filter has.
    wxString GetStrUniqueName(wxString proposed);

    void ClearSelection() { mVpCSelected.clear(); }
    void Select(wxString name, bool add, bool refresh);
    // Puts the filter in front of the one at the position (counted with it still in place);
    // positions outside the stack mean the end.
    void MoveFilterNative(Attribute_cls* filter, int position);
    void DeleteFilter(Attribute_cls* filter);
    void Detatch(Attribute_cls*) {}

    // The filter section of the project text.
    void Serialize(wxString& out);
    void SerializePropertiesOnly(wxString&) {}
    // One line addressed to the stack, its filters' blocks or their keyed values; true when
    // it changed something (then the views, the timeline and the scene page are refreshed).
    bool ReadStrLine(std::wistream& in, wxString tag, wxString line);
    bool ProcNew(std::wistream& in, wxString className, wxString line);
    bool ProcDelete(std::wistream& in, wxString name, wxString line);
    bool ProcMove(std::wistream& in, wxString name, wxString line);
    bool ProcReadAttribute(std::wistream& in, wxString name, wxString line);

    // Undoable edits of the stack, each executed at once through the reader.
    void AddFilterCommand(wxString className, wxString name);
    void DeleteFilterCommand(wxString name);
    void MoveFilterCommand(wxString name, int position);
    void SetFilterValidityCommand(wxString name, bool on);

    // Paths: rows "Scene Filter::<filter>::<group>::<member>", commands "FilterCtrl::<filter>::...".
    wxString GetStrSelf() const { return "FilterCtrl::"; }
    ParamGroup_cls* GetPCParamGroup(wxString path);
    Parameter_cls* GetPCParameter(wxString path);
    FilterBase_cls* GetPCFromAddress(wxString path);
    void GetVstrParamTag(std::vector<wxString>& tags);
    // Keys of all filters; the single-key operations take the path without "Scene Filter".
    void DeselectKeyFrame(wxString path);
    bool SelectKeyFrame(wxString path, int index, bool select, bool add, double time);
    bool ChangeKeyTypeByModKey(wxString path, int index, bool first, bool second, bool third);
    void SetSelectedTLKeyTypeCommand(int type, double ease);
    void MoveSelectedTLKeyCommand(double dt, double dv);
    bool IsSelectedTLKeyExist();
    void DeleteSelectedTLKeyCommand();
    // The clipboard text of the selected keys; CopySelectedTLKey puts it on the clipboard.
    wxString GetStrCopySelectedTLKey();
    bool CopySelectedTLKey();

    ConfItemSTR_cls mCDummy;  // "DUMMY": names the filter selected after the own block is read
    Attribute_cls* mpCActive = nullptr;        // not owned
    std::vector<Attribute_cls*> mVpCSelected;  // not owned
    std::list<FilterBase_cls*> mLpCFilter;     // owned; the first is applied first

    // The chain and the buffers it keeps (FilterCtrlDraw_cls), made on first use.
    std::unique_ptr<DrawPart_cls> mpCDraw;

private:
    // The named filter and its position; null (logged) when no filter has the name.
    FilterBase_cls* FindForCommand(const wxString& name, int* index);
};
