/*
 * Sets up a custom grid's material. It registers the option items under "VIEW3D", gives the two
 * mirror items their keys and defaults, and adds "Emission" and "AlphaFactor" groups starting at
 * white and 1. SetMaterialInfo reads the groups at the current time into the mirrors.
 * SyncMaterialCustomGrid writes the edited mirrors back as keys.
 */
#include "SCENEOBJ/clsMaterialCustomGrid.h"

#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsTimeCtrl.h"

MaterialCustomGrid_cls::MaterialCustomGrid_cls(wxString instanceName, wxString ownerName)
    : Attribute_cls("MaterialCustomGrid_cls", instanceName)
{
    SetConfListTagForSceneObjAttribute(instanceName, ownerName);
    AddItemToConfList(mCConfList, "VIEW3D");
    // SetItem gives the mirrors their keys and defaults without adding them to mCConfList. These
    // defaults match the group defaults below.
    mCEmit.SetItem("Emit=", "1 1 1");
    mCAlphaFactor.SetItem("AlphaFactor=", "1");
    InitializeAndPushParam(GetPCNewParamGroup("Emission", "R", "G", "B"), 1.0, 1.0, 1.0);
    AddOneDimParam("AlphaFactor", "A", 1.0);
}

void MaterialCustomGrid_cls::SetMaterialInfo()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // Without a time control, the values at time 0 are shown.
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    if (ParamGroup_cls* emission = GetPCParamGroup("Emission")) mCEmit.SetBodyFromData(emission->GetStrValues(t, false));
    SyncronizeConfAndParam(t, "AlphaFactor", mCAlphaFactor);
}

void MaterialCustomGrid_cls::SyncMaterialCustomGrid(wxString objectName)
{
    SyncronizeParamAndConf3(objectName, "Emission", mCEmit);
    SyncronizeParamAndConf(objectName, "AlphaFactor", mCAlphaFactor);
}
