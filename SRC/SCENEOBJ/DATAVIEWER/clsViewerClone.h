// A value snapshot of a data viewer at one normalised time: copies of its settings, a
// snapshot of each attribute and then of each data processor, and its matrix. Filled once on
// the GUI thread and then read (and deleted) by whoever received it, often a worker thread;
// nothing in it refers to the live object.
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsConfListContainer.h"

class AttributeClone_cls;
class ParamGroup_cls;

class ViewerClone_cls : public ConfListContainer_cls {
public:
    ViewerClone_cls();
    ViewerClone_cls(const ViewerClone_cls&) = delete;
    ViewerClone_cls& operator=(const ViewerClone_cls&) = delete;
    ~ViewerClone_cls();

    // Snapshots whose attribute class name is className (exact comparison).
    int GetNumAttribute(wxString className);
    // The i-th (from 0) of them in list order, or null.
    AttributeClone_cls* GetPCAttribCloneFromAttribName(wxString className, int i);
    // The group of the first snapshot named attrName: groupName, or the attribute's own name
    // when groupName is empty; null when either is missing.
    ParamGroup_cls* GetPCParamGroup(wxString attrName, wxString groupName);

    double mMatrix[16];
    std::vector<AttributeClone_cls*> mvpAttribClone;  // owned
};
