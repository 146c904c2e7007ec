// The state a volume program was built from, for the coordinate and mask modifiers: written
// when the program text is rewritten, compared before every draw. A program is shared by every
// volume box drawn with it, so the record is the program's, not the modifier's.
#pragma once
#include "MODIFIER/clsVolumeCoord.h"

class ShaderStatusVolumeCoord_cls;
class ShaderStatusVolumeMask_cls;

class VolumeShaderStatus_cls {
public:
    // The requested half of the record from the modifier's state.
    static void SetStatus(ShaderStatusVolumeCoord_cls& status, const VolumeCoord_cls::State& state);
    static void SetStatus(ShaderStatusVolumeMask_cls& status, int type, const float* lower, const float* upper);
    // Whether a program built as the record's built half says differs from the state (a
    // record not built with the modifier always does; a NaN always differs).
    static bool IsStatusChanged(const ShaderStatusVolumeCoord_cls& status, const VolumeCoord_cls::State& state);
    static bool IsStatusChanged(const ShaderStatusVolumeMask_cls& status, int type, const float* lower,
                                const float* upper);
};
