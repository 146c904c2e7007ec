// The common part of every post-process filter and of the panel copies through which a filter is
// edited (WIDGETCTRL/FILTER): an attribute with the switch "Validity=" and the read of one parameter group at a time.
// Filters have no virtual operations of their own; the stack and the chain tell them apart by
// their class name ("Blur_cls", ...), which is also the name written in project files.
#pragma once
#include <wx/string.h>

#include <istream>
#include <vector>

#include "SCENEOBJ/clsAttribute.h"

class FilterBase_cls;

class FilterBase_cls : public Attribute_cls {
public:
    // Class name and instance name; the item list is tagged "FilterCtrl::" + name.
    FilterBase_cls(wxString className, wxString name);
    // Panel copies: class name, name, "Shy=" and "Validity=" as values, no list entries and no
    // groups; the copy's list tag is set by the copy.
    FilterBase_cls(const FilterBase_cls& source);
    FilterBase_cls& operator=(const FilterBase_cls&) = delete;

    // The values of the group at nt, one per member; with the group's expression applied when
    // withExpression is set and the group uses one. Empty for a group the filter does not have.
    std::vector<float> GetVParam(wxString group, double nt, bool withExpression);
    bool IsValid() const { return mCValidity.GetBodyBOOL(); }
    // The instance name and the list tag that follows it.
    void SetFilterName(const wxString& name);
    // The lines of an attribute block after its header, up to "ReadAttribute::End".
    bool ReadStrAttributeBody(std::wistream& in) { return ReadStrBlockBody(in, "ReadAttribute"); }

    static wxString GetStrListTag(const wxString& name) { return "FilterCtrl::" + name; }
    // The current normalised time with the motion-blur step; 0 without a time control.
    static double GetCurrentNT();
    // A value from keys, an expression or a project as an int by truncation; NaN gives 0 and
    // values beyond the int range its nearest end.
    static int TruncToInt(double value);
    // Keys the group's members first, first + 1, ... at the current time to the values whose
    // text differs in value from the loaded text (a value within 5e-7 of the member's keys
    // nothing), each as an undoable command of its own.
    void SyncEditedParam(const wxString& group, size_t first, const wxString& text, const wxString& loaded);
    // The update tag of the filters' own items.
    static const char* const mscUpdateTag;

    ConfItemBOOL_cls mCValidity;  // "Validity=": applied by the chain and counted for depth
};
