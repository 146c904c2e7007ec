/*
 * Registers the streamline material's saved items, two mirror items and its Emission and
 * AlphaFactor groups, and moves values between them. GetColor reads the groups at a given time
 * into RGBA. SetMaterialInfo copies the groups into the mirror items at the current time, and
 * SyncMaterialStreamline carries edited items back as keys.
 */
#include "SCENEOBJ/DATAVIEWER/clsMaterialStreamline.h"

#include <vector>

#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsTimeCtrl.h"

MaterialStreamline_cls::MaterialStreamline_cls(wxString name, wxString objectName)
    : Attribute_cls("MaterialStreamline_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, objectName);
    ConfItemList_cls& list = mCConfList;
    MaterialOption_cls::AddItemToConfList(list, "VIEW3D");
    MaterialTexture_cls::AddItemToConfList(list, "VIEW3D");
    list.Add(&mCCustomName, "CustomName=", "MaterialName", "");
    list.Add(&mCColorCurveDepend, "ColorCurveDepend=", "0", "VIEW3D");
    // A second "BlendType=" key beside the option part's: a line read sets both.
    list.Add(&mCBlendTypeOwn, "BlendType=", "0", "VIEW3D");
    list.Add(&mCMappingType, "MappingType=", "0", "VIEW3D");

    // These items are not in the list; their defaults match the groups' starting values below.
    mCEmit.SetItem("Emit=", "1 1 1");
    mCAlphaFactor.SetItem("AlphaFactor=", "1");

    InitializeAndPushParam(GetPCNewParamGroup("Emission", "R", "G", "B"), 1.0, 1.0, 1.0);
    AddOneDimParam("AlphaFactor", "A", 1.0);
}

MaterialStreamline_cls::~MaterialStreamline_cls()
{
    // The items are members; the list only points at them.
    mCConfList.Clear();
}

void MaterialStreamline_cls::GetColor(double nt, bool useAlphaFactor, float rgba[4])
{
    // Opaque white until a group supplies values: with fewer than three emission members, the
    // missing channels stay 1.
    rgba[0] = rgba[1] = rgba[2] = rgba[3] = 1.0f;
    if (ParamGroup_cls* g = GetPCParamGroup("Emission")) {
        const std::vector<double> v = g->GetVInterpolatedValue(nt, true, nullptr, false);
        for (size_t i = 0; i < 3 && i < v.size(); i++) rgba[i] = (float)v[i];
    }
    // Alpha stays 1 unless the caller asks for the factor.
    if (!useAlphaFactor) return;
    if (ParamGroup_cls* g = GetPCParamGroup("AlphaFactor")) {
        const std::vector<double> v = g->GetVInterpolatedValue(nt, true, nullptr, false);
        if (!v.empty()) rgba[3] = (float)v[0];
    }
}

void MaterialStreamline_cls::SetMaterialInfo()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // Without a time control, the groups are read at time 0.
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    if (ParamGroup_cls* g = GetPCParamGroup("Emission")) mCEmit.SetBodyFromData(g->GetStrValues(nt, false));
    if (ParamGroup_cls* g = GetPCParamGroup("AlphaFactor")) mCAlphaFactor.SetBodyFromData(g->GetStrValues(nt, false));
}

void MaterialStreamline_cls::SyncMaterialStreamline(wxString objectName)
{
    SyncronizeParamAndConf3(objectName, "Emission", mCEmit);
    SyncronizeParamAndConf(objectName, "AlphaFactor", mCAlphaFactor);
}

void MaterialStreamline_cls::SyncConfListTag(wxString objectName)
{
    // Re-tags the list with the attribute's own name and the given object name, as the constructor
    // did.
    SetConfListTagForSceneObjAttribute(GetStrName(), objectName);
}

bool MaterialStreamline_cls::ReadStrLine(std::wistream& stream, wxString tag, wxString line)
{
    // A malformed block is refused with a log line by the shared reader, never by an abort.
    return ReadStrLineMaterialBlock(stream, tag, line);
}
