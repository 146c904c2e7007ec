/*
 * Registers the particle material's saved items and its keyed colour and factor groups, and moves
 * values between the two. The constructor lists the saved items with their defaults. It gives the
 * mirror items their keys outside the list, with defaults equal to the groups' starting values,
 * and then creates the groups. GetAlpha and GetPrepareRow are read by a particle preparation.
 * SetMaterialInfo copies the groups at the current time into the mirror items, and
 * SyncMaterialParticle carries edited mirror items back into the groups.
 */
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"

#include <vector>

#include "CORE/clsClassProvider.h"
#include "PARAMETER/clsParamGroup.h"
#include "SIMDATA/clsParticleForRender.h"
#include "TIME/clsTimeCtrl.h"

namespace {

// Tag given to some of the items below; the rest take "VIEW3D", and CustomName takes none.
const char* const kPM = "VIEW3D::PROPERTY_MATERIAL";

}  // namespace

MaterialParticle_cls::MaterialParticle_cls(wxString name, wxString ownerName)
    : Attribute_cls("MaterialParticle_cls", name)
{
    ConfItemList_cls& list = mCConfList;
    // Each Add registers a member with its key, its default as text and its tag.
    list.Add(&mCCustomName, "CustomName=", "MaterialName", "");
    list.Add(&mCColorCurveType, "ColorCurveType=", "0", kPM);
    list.Add(&mCColorCurveIndex, "ColorCurveIndex=", "0", "VIEW3D");
    list.Add(&mCAlphaType, "AlphaType=", "0", kPM);
    list.Add(&mCSizeType, "SizeType=", "0", "VIEW3D");
    list.Add(&mCBaseType, "BaseType=", "0", kPM);
    list.Add(&mCShaderTypePoint, "ShaderTypePoint=", "0", kPM);
    list.Add(&mCShaderTypeSphere, "ShaderTypeSphere=", "1", kPM);
    list.Add(&mCShaderTypeBillboard, "ShaderTypeBillboard=", "0", kPM);
    list.Add(&mCLODThreshold, "LODThreshold=", "10", kPM);
    list.Add(&mCLODCritRadius, "LODCritRadius=", "0.1", kPM);
    list.Add(&mCShaderFlat, "ShaderFlat=", "0", "VIEW3D");
    list.Add(&mCToonThreshold, "ToonThreshold=", "0.1", "VIEW3D");
    list.Add(&mCToonBoldness, "ToonBoldness=", "0.1", "VIEW3D");
    list.Add(&mCColorCurveDepend, "ColorCurveDepend=", "3", kPM);
    list.Add(&mCCustomDependScript, "CustomDependScript=", "return x - nt", "VIEW3D");
    list.Add(&mCBlendType, "BlendType=", "0", "VIEW3D");
    list.Add(&mCTextureType, "TextureType=", "0", "VIEW3D");
    list.Add(&mCTextureIndex, "TextureIndex=", "0", "VIEW3D");

    // These items are set by key only, not added to the list. Their defaults repeat the group
    // values pushed below, so the two agree before the first SetMaterialInfo.
    mCEmit.SetItem("Emit=", "0.5 0.5 0.5");
    mCAmbient.SetItem("Ambient=", "0 0 0");
    mCDiffuse.SetItem("Diffuse=", "0.5 0.5 0.5");
    mCSpecular.SetItem("Specular=", "0.2 0.2 0.2");
    mCSizeFactorPoint.SetItem("SizeFactorPoint=", "1");
    mCSizeFactorSphere.SetItem("SizeFactorSphere=", "0.01");
    mCAlphaFactor.SetItem("AlphaFactor=", "1");
    mCAlphaModBase.SetItem("AlphaModBase=", "1");
    mCAlphaModMax.SetItem("AlphaModMax=", "1");

    SetConfListTagForSceneObjAttribute(name, ownerName);

    InitializeAndPushParam(GetPCNewParamGroup("Emission", "R", "G", "B"), 0.5, 0.5, 0.5);
    InitializeAndPushParam(GetPCNewParamGroup("Ambient", "R", "G", "B"), 0.0, 0.0, 0.0);
    InitializeAndPushParam(GetPCNewParamGroup("Diffuse", "R", "G", "B"), 0.5, 0.5, 0.5);
    InitializeAndPushParam(GetPCNewParamGroup("Specular", "R", "G", "B"), 0.2, 0.2, 0.2);
    // The third member of SizeFactor and of Alpha Modifier is unnamed and starts at 0;
    // SetMaterialInfo and the sync use only the first two.
    InitializeAndPushParam(GetPCNewParamGroup("SizeFactor", "Pt", "Sp", ""), 1.0, 0.01, 0.0);
    AddOneDimParam("AlphaFactor", "A", 1.0);
    InitializeAndPushParam(GetPCNewParamGroup("Alpha Modifier", "Base", "Max", ""), 1.0, 1.0, 0.0);
}

MaterialParticle_cls::~MaterialParticle_cls()
{
    // The items are members; the list only points at them.
    mCConfList.Clear();
}

float MaterialParticle_cls::GetAlpha(double nt)
{
    // Gives 1 when the group is missing or gives no value; otherwise gives its first member, the
    // only one AddOneDimParam made.
    ParamGroup_cls* g = GetPCParamGroup("AlphaFactor");
    if (!g) return 1.0f;
    const std::vector<double> v = g->GetVInterpolatedValue(nt, true, nullptr, false);
    return v.empty() ? 1.0f : (float)v[0];
}

ParticleMaterialRow_cls MaterialParticle_cls::GetPrepareRow()
{
    ParticleMaterialRow_cls row;
    // The index item is signed and copied as it is; the unsigned items below are cast to int.
    row.mColorCurveIndex = mCColorCurveIndex.GetBodyINT();
    row.mColorCurveType = (int)mCColorCurveType.GetBodyINT();
    row.mColorCurveDepend = (int)mCColorCurveDepend.GetBodyINT();
    row.mBaseType = (int)mCBaseType.GetBodyINT();
    row.mBlendType = (int)mCBlendType.GetBodyINT();
    row.mShaderTypePoint = (int)mCShaderTypePoint.GetBodyINT();
    row.mShaderTypeBillboard = (int)mCShaderTypeBillboard.GetBodyINT();
    row.mShaderTypeSphere = (int)mCShaderTypeSphere.GetBodyINT();
    row.mTextureType = (int)mCTextureType.GetBodyINT();
    row.mTextureIndex = (int)mCTextureIndex.GetBodyINT();
    row.mSizeType = (int)mCSizeType.GetBodyINT();
    row.mAlphaType = (int)mCAlphaType.GetBodyINT();
    row.mStrCustomDependScript = mCCustomDependScript.GetBodySTR();
    return row;
}

void MaterialParticle_cls::SetMaterialInfo()
{
    const double t = ClassProvider_cls::GetCurrentNT();
    // An absent group gives an empty vector, so the size checks below leave the item unchanged.
    auto values = [this, t](const char* group) {
        ParamGroup_cls* g = GetPCParamGroup(group);
        return g ? g->GetVInterpolatedValue(t, false, nullptr, false) : std::vector<double>();
    };
    // Copies all of a group's members as one text body; an absent group leaves the item as it was.
    auto text = [this, t](ConfItem_cls& item, const char* group) {
        if (ParamGroup_cls* g = GetPCParamGroup(group)) item.SetBodyFromData(g->GetStrValues(t, false));
    };
    text(mCEmit, "Emission");
    text(mCAmbient, "Ambient");
    text(mCDiffuse, "Diffuse");
    text(mCSpecular, "Specular");
    const std::vector<double> size = values("SizeFactor");
    // With the starting values (1, 0.01, 0), point size gets 1 and sphere size gets 0.01; the
    // third member is dropped.
    if (size.size() > 0) mCSizeFactorPoint.SetBodyFromData(size[0]);
    if (size.size() > 1) mCSizeFactorSphere.SetBodyFromData(size[1]);
    text(mCAlphaFactor, "AlphaFactor");
    const std::vector<double> mod = values("Alpha Modifier");
    if (mod.size() > 0) mCAlphaModBase.SetBodyFromData(mod[0]);
    if (mod.size() > 1) mCAlphaModMax.SetBodyFromData(mod[1]);
}

void MaterialParticle_cls::SyncMaterialParticle(wxString ownerName)
{
    // The groups and items paired here are the ones SetMaterialInfo fills; the two-member groups
    // take one single item per member.
    SyncronizeParamAndConf3(ownerName, "Emission", mCEmit);
    SyncronizeParamAndConf3(ownerName, "Ambient", mCAmbient);
    SyncronizeParamAndConf3(ownerName, "Diffuse", mCDiffuse);
    SyncronizeParamAndConf3(ownerName, "Specular", mCSpecular);
    SyncronizeParamAndConf2(ownerName, "SizeFactor", mCSizeFactorPoint, mCSizeFactorSphere);
    SyncronizeParamAndConf(ownerName, "AlphaFactor", mCAlphaFactor);
    SyncronizeParamAndConf2(ownerName, "Alpha Modifier", mCAlphaModBase, mCAlphaModMax);
}
