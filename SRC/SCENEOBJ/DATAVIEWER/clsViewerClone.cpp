/*
 * Builds and tears down the viewer snapshot and looks up its attribute snapshots; every lookup
 * walks mvpAttribClone in list order, so when names repeat the earliest entry wins.
 */
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"

#include "SCENEOBJ/clsAttributeClone.h"

ViewerClone_cls::ViewerClone_cls()
{
    mbOwnItems = true;
    // Indices 0, 5, 10 and 15, where i % 5 is 0, are the diagonal of the 4 by 4 matrix, so it
    // starts as the identity.
    for (int i = 0; i < 16; i++) mMatrix[i] = (i % 5 == 0) ? 1.0 : 0.0;
}

ViewerClone_cls::~ViewerClone_cls()
{
    for (AttributeClone_cls* a : mvpAttribClone) delete a;
    mvpAttribClone.clear();
}

int ViewerClone_cls::GetNumAttribute(wxString className)
{
    int n = 0;
    for (AttributeClone_cls* a : mvpAttribClone)
        if (a->GetStrAttributeName() == className) n++;
    return n;
}

AttributeClone_cls* ViewerClone_cls::GetPCAttribCloneFromAttribName(wxString className, int i)
{
    int n = 0;
    for (AttributeClone_cls* a : mvpAttribClone) {
        if (a->GetStrAttributeName() != className) continue;
        if (n++ == i) return a;
    }
    return nullptr;
}

ParamGroup_cls* ViewerClone_cls::GetPCParamGroup(wxString attrName, wxString groupName)
{
    for (AttributeClone_cls* a : mvpAttribClone) {
        if (a->GetStrName() != attrName) continue;
        return a->GetPCParamGroup(groupName.empty() ? attrName : groupName);
    }
    return nullptr;
}
