/*
 * Creates the grid copies drawn by the array modifier, and builds the panel copy that edits it.
 * Execute reads the three range groups and the three axis groups at the current time, rounds the
 * ranges, and turns the step vectors by the object's rotation when "Coord=" is 0. It then appends
 * one instance for each grid point except (0, 0, 0), stopping at msMaxCopies. The buffer binds the
 * ranges to whole-number mirrors and each axis to one three-value item, which SyncFromSrc loads
 * and SyncFromSrc's counterpart SyncFromBuffer writes back.
 */
#include "MODIFIER/clsArrayCopy.h"

#include <wx/log.h>

#include "CORE/clsMisc.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "TIME/clsTimeCtrl.h"

static const char* const GastrRange[3] = {"X Min/Max", "Y Min/Max", "Z Min/Max"};
static const char* const GastrAxis[3] = {"X' Axis", "Y' Axis", "Z' Axis"};

ArrayCopy_cls::ArrayCopy_cls(wxString name, wxString ownerObjectName) : ModifierBase_cls("ArrayCopy_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, ownerObjectName);
    mCConfList.Add(&mCTarget, "Target=", "None", "VIEW3D::PROPERTY_MODIFIER");
    mCConfList.Add(&mCCoord, "Coord=", "0", "VIEW3D::PROPERTY_MODIFIER");
    for (const char* range : GastrRange) InitializeAndPushParam(GetPCNewParamGroup(range, "Min", "Max", ""), 0, 1, 0);
    // Each default step vector has length 2 along its own axis, the same as the buffer's "2 0 0",
    // "0 2 0" and "0 0 2".
    InitializeAndPushParam(GetPCNewParamGroup(GastrAxis[0], "x", "y", "z"), 2, 0, 0);
    InitializeAndPushParam(GetPCNewParamGroup(GastrAxis[1], "x", "y", "z"), 0, 2, 0);
    InitializeAndPushParam(GetPCNewParamGroup(GastrAxis[2], "x", "y", "z"), 0, 0, 2);
}

void ArrayCopy_cls::Execute(SceneObj_cls* object, std::vector<SceneObjInstance_cls*>& out, int index)
{
    if (!IsValid() || !object) return;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // Without a time control, every group is read at time 0.
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    // A missing group reads as zeros, and resize(3) pads or cuts each result to three values, so
    // v[1] and v[2] below are always in range.
    auto values = [this, t](const char* group) {
        ParamGroup_cls* g = GetPCParamGroup(group);
        std::vector<double> v = g ? g->GetVInterpolatedValue(t, true, nullptr, false) : std::vector<double>();
        v.resize(3, 0.0);
        return v;
    };

    Misc_cls misc;
    int lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        const std::vector<double> v = values(GastrRange[a]);
        lo[a] = misc.Round(v[0], 0);
        hi[a] = misc.Round(v[1], 0);
        // Only Min is clamped, so a Min of -100 is used as -30; Max is used as it is.
        if (lo[a] < -30) lo[a] = -30;
    }
    float axis[3][3];
    for (int a = 0; a < 3; ++a) {
        const std::vector<double> v = values(GastrAxis[a]);
        for (int c = 0; c < 3; ++c) axis[a][c] = (float)v[(size_t)c];
    }
    // This is local mode. The rotation is applied to an identity matrix, and each step vector is
    // multiplied by the 3×3 part of r, read column-major (element 4·column + row). The translation
    // elements 12–14 of r are not used.
    if (mCCoord.GetBodyINT() == 0) {
        double r[16];
        LoadIdentity(r);
        object->ApplyRotate(r, t);
        for (float* v : axis) {
            const double x = v[0], y = v[1], z = v[2];
            v[0] = (float)(r[0] * x + r[4] * y + r[8] * z);
            v[1] = (float)(r[1] * x + r[5] * y + r[9] * z);
            v[2] = (float)(r[2] * x + r[6] * y + r[10] * z);
        }
    }

    // If any axis has an empty range, there are no points, so nothing is drawn. For example, Z Min
    // 0 and Max 0 give no copies, however wide X is.
    if (lo[0] >= hi[0] || lo[1] >= hi[1] || lo[2] >= hi[2]) return;
    // The product is taken in double so that it cannot overflow. It counts the origin, hence the
    // -1: X -1..2 with Y and Z 0..1 gives 3 points and 2 copies.
    const double wanted = ((double)hi[0] - lo[0]) * ((double)hi[1] - lo[1]) * ((double)hi[2] - lo[2]);
    const bool capped = wanted - 1 > (double)msMaxCopies;
    if (capped && !mbCapReported) {
        wxLogMessage("%s of %s: %.0f copies asked for, the first %lld are drawn.\n", GetStrName(), object->GetStrName(),
                     wanted - 1, msMaxCopies);
    }
    // The message is logged only when an overrun starts. The flag stays true while the cap holds
    // and clears when the count drops, so a later overrun is reported again.
    mbCapReported = capped;

    int copy = 0;
    // Copies are numbered with i varying fastest, then j, then k, so the cap keeps the first
    // copies in this order.
    for (int k = lo[2]; k < hi[2]; ++k) {
        for (int j = lo[1]; j < hi[1]; ++j) {
            for (int i = lo[0]; i < hi[0]; ++i) {
                // The origin is skipped only when it lies inside all three ranges. With X 1..3,
                // every point becomes a copy.
                if (i == 0 && j == 0 && k == 0) continue;
                if (copy >= msMaxCopies) return;
                SceneObjInstance_cls* instance = new SceneObjInstance_cls(object);
                instance->mInstanceModifierIndex = index;
                instance->mCopyNumber = copy++;
                const float fi = (float)i, fj = (float)j, fk = (float)k;
                // Elements 12–14 hold the translation. For example, i = 2 with X' = (2, 0, 0) and
                // j = k = 0 moves the copy by x = 4. The sum is computed in float.
                for (int c = 0; c < 3; ++c) instance->mInstanceMatrix[12 + c] = (double)((axis[0][c] * fi + axis[1][c] * fj) + axis[2][c] * fk);
                out.push_back(instance);
            }
        }
    }
}

void ArrayCopy_cls::SyncFromBuffer(ArrayCopyBuffer_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

ArrayCopyBuffer_cls::ArrayCopyBuffer_cls(ArrayCopy_cls* source) : ModifierBase_cls(*source), mpCSource(source)
{
    mCConfList.Add(&mCTarget, "Target=", "None", "");
    mCConfList.Add(&mCAxisX, "AxisX=", "2 0 0", "");
    mCConfList.Add(&mCAxisY, "AxisY=", "0 2 0", "");
    mCConfList.Add(&mCAxisZ, "AxisZ=", "0 0 2", "");
    mCConfList.Add(&mCCoord, "Coord=", "0", "");
    ConfItemINT_cls* ranges[6] = {&mCXMin, &mCXMax, &mCYMin, &mCYMax, &mCZMin, &mCZMax};
    // Even indices are Min and get "0"; odd ones are Max and get "1". These values hold only until
    // the first load.
    for (int i = 0; i < 6; ++i) ranges[i]->mstrBody = i % 2 ? "1" : "0";
    // The ranges are whole-number mirrors: the panel shows the stored values truncated toward
    // zero, while Execute rounds them.
    AddMirror(GastrRange[0], {&mCXMin, &mCXMax}, true);
    AddMirror(GastrRange[1], {&mCYMin, &mCYMax}, true);
    AddMirror(GastrRange[2], {&mCZMin, &mCZMax}, true);
    // Each axis mirror is a single item, so all three members travel as one float array.
    AddMirror(GastrAxis[0], {&mCAxisX});
    AddMirror(GastrAxis[1], {&mCAxisY});
    AddMirror(GastrAxis[2], {&mCAxisZ});
}

void ArrayCopyBuffer_cls::SyncFromSrc()
{
    LoadCopyFrom(*mpCSource);
}
