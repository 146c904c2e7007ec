/*
 * Builds the texture space modifier and its panel copy, and computes its texture matrix. Execute
 * evaluates the three groups at the current time, optionally brackets them with the owner's scale
 * and its reciprocal, and multiplies the result onto the caller's matrix. The panel copy lists the
 * switch and three vector items, each vector mirroring one group. SyncFromBuffer hands the copy
 * back to WriteCopyBack against the modifier.
 */
#include "MODIFIER/clsTexSpaceMod.h"

#include <cmath>

#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsTimeCtrl.h"

TexSpaceMod_cls::TexSpaceMod_cls(wxString name, wxString ownerObjectName) : ModifierBase_cls("TexSpaceMod_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, ownerObjectName);
    mCConfList.Add(&mCAdjustScale, "AdjustScale=", "1", "VIEW3D::PROPERTY_MODIFIER");
    InitializeAndPushParam(GetPCNewParamGroup("translate", "x", "y", "z"), 0, 0, 0);
    InitializeAndPushParam(GetPCNewParamGroup("rotate", "x", "y", "z"), 0, 0, 0);
    InitializeAndPushParam(GetPCNewParamGroup("scale", "x", "y", "z"), 1, 1, 1);
}

void TexSpaceMod_cls::Execute(std::vector<double> objectScale, double* m)
{
    if (!IsValid()) return;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    // Missing groups or short value lists are padded with the fallback, so each vector always has
    // three members.
    auto values = [this, t](const char* name, double fallback) {
        ParamGroup_cls* g = GetPCParamGroup(name);
        std::vector<double> v = g ? g->GetVInterpolatedValue(t, true, nullptr, false) : std::vector<double>();
        v.resize(3, fallback);
        return v;
    };
    std::vector<double> T = values("translate", 0), R = values("rotate", 0), S = values("scale", 1);

    // The object's proportions: an axis the object is not stretched along (or squashed to
    // nothing, whose reciprocal would not be a number) is left as it is.
    double O[3] = {1, 1, 1}, inverseO[3] = {1, 1, 1};
    if (mCAdjustScale.GetBodyBOOL()) {
        objectScale.resize(3, 1.0);
        for (int i = 0; i < 3; ++i) {
            // For example, a scale of 0 is skipped, and so is 1e-310, whose reciprocal overflows
            // to infinity; both axes stay at 1.
            if (objectScale[i] == 0.0 || !std::isfinite(objectScale[i]) || !std::isfinite(1.0 / objectScale[i])) continue;
            O[i] = objectScale[i];
            inverseO[i] = 1.0 / objectScale[i];
        }
    }
    // X = Sc(1/O) Sc(S) Rz Ry Rx Tr(T) Sc(O), built from the right since each step multiplies
    // from the left.
    const double toRad = M_PI / 180.0;
    double x[16];
    LoadIdentity(x);
    // Example with objectScale (2, 1, 1), no rotation and a unit scale: Sc(1/O) Tr(T) Sc(O) moves
    // p to p + T/O, so a translate of 0.5 along x shifts the texture by 0.25.
    Scale(x, O);
    Translate(x, T.data());
    RotateX(x, R[0] * toRad);
    RotateY(x, R[1] * toRad);
    RotateZ(x, R[2] * toRad);
    Scale(x, S.data());
    Scale(x, inverseO);
    // Multiply(m, x) leaves m x X in x, which is then copied into m.
    Multiply(m, x);
    for (int i = 0; i < 16; ++i) m[i] = x[i];
}

void TexSpaceMod_cls::SyncFromBuffer(TexSpaceModBuffer_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

// Every item here is listed, unlike the mirrored vectors of the streamline copies.
TexSpaceModBuffer_cls::TexSpaceModBuffer_cls(TexSpaceMod_cls* source) : ModifierBase_cls(*source), mpCSource(source)
{
    mCConfList.Add(&mCAdjustScale, "AdjustScale=", "1", "");
    mCConfList.Add(&mCTranslate, "Translate=", "0 0 0", "");
    mCConfList.Add(&mCRotate, "Rotate=", "0 0 0", "");
    mCConfList.Add(&mCScale, "Scale=", "1 1 1", "");
    AddMirror("translate", {&mCTranslate});
    AddMirror("rotate", {&mCRotate});
    AddMirror("scale", {&mCScale});
}

void TexSpaceModBuffer_cls::SyncFromSrc()
{
    LoadCopyFrom(*mpCSource);
}
