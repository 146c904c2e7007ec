/*
 * Copies a volume modifier's current state into the current half of a program's status record and
 * compares it with the half the program was built from. A record built without the modifier always
 * counts as changed. Floats compare exactly.
 */
#include "SCENEOBJ/DATAVIEWER/DRAW/clsVolumeShaderStatus.h"

#include "GLSL/clsShaderItem.h"

namespace {

// Exact equality; a NaN on either side counts as a difference.
inline bool Same(float a, float b)
{
    return a == b;
}

}  // namespace

// Only the current fields are written; the built fields that IsStatusChanged reads are not touched
// here.
void VolumeShaderStatus_cls::SetStatus(ShaderStatusVolumeCoord_cls& status, const VolumeCoord_cls::State& state)
{
    status.mbPresent = true;
    status.mCoordType = state.mType;
    status.mRMin = state.mRMin;
    status.mRMax = state.mRMax;
    status.mCustom1 = state.mP[0];
    status.mCustom2 = state.mP[1];
    status.mCustom3 = state.mP[2];
    status.mStrCustomCode = state.mStrCustom;
}

void VolumeShaderStatus_cls::SetStatus(ShaderStatusVolumeMask_cls& status, int type, const float* lower,
                                       const float* upper)
{
    status.mbPresent = true;
    status.mMaskType = type;
    status.mXMin = lower[0];
    status.mYMin = lower[1];
    status.mZMin = lower[2];
    status.mXMax = upper[0];
    status.mYMax = upper[1];
    status.mZMax = upper[2];
}

bool VolumeShaderStatus_cls::IsStatusChanged(const ShaderStatusVolumeCoord_cls& status,
                                             const VolumeCoord_cls::State& state)
{
    // Every field is compared, whatever the coordinate kind.
    if (!status.mbPresentBuilt) return true;
    // Every field counts whatever the kind: a text that would come out the same still rebuilds.
    return status.mCoordTypeBuilt != state.mType || !Same(status.mRMinBuilt, state.mRMin) ||
           !Same(status.mRMaxBuilt, state.mRMax) || !Same(status.mCustom1Built, state.mP[0]) ||
           !Same(status.mCustom2Built, state.mP[1]) || !Same(status.mCustom3Built, state.mP[2]) ||
           status.mStrCustomCodeBuilt != state.mStrCustom;
}

bool VolumeShaderStatus_cls::IsStatusChanged(const ShaderStatusVolumeMask_cls& status, int type, const float* lower,
                                             const float* upper)
{
    if (!status.mbPresentBuilt) return true;
    // Any bound that moves, for example lower x going from 0 to 0.1, or a change of mask type,
    // counts as a change.
    return !Same(status.mXMinBuilt, lower[0]) || !Same(status.mXMaxBuilt, upper[0]) ||
           !Same(status.mYMinBuilt, lower[1]) || !Same(status.mYMaxBuilt, upper[1]) ||
           !Same(status.mZMinBuilt, lower[2]) || !Same(status.mZMaxBuilt, upper[2]) || status.mMaskTypeBuilt != type;
}
