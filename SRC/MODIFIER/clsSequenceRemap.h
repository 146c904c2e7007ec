// Decouples the data frame a viewer shows from the playback time: the keyed value "Remap" at a
// normalised time gives the frame (its integer part) and the factor towards the next frame
// (its fraction). "Clamp=" keeps the frame inside the sequence, "Repeat=" wraps it at the end.
#pragma once
#include <wx/string.h>

#include "MODIFIER/clsModifierBase.h"

class ParamGroup_cls;
class SceneObj_cls;
class SequenceRemapBuffer_cls;

class SequenceRemap_cls : public ModifierBase_cls {
public:
    SequenceRemap_cls(wxString name, wxString ownerObjectName);

    // The frame to show at t; frameCount -1 leaves the range to the caller.
    int GetRemappedFrame(double t, int defaultFrame, int frameCount);
    // The factor towards the next frame at t.
    double GetInterpFactor(double t, int frame, double defaultFactor);
    // The "Remap" group, and whether frames past the end wrap.
    ParamGroup_cls* GetPCRemapGroup();
    bool IsRepeat() const { return mCRepeat.GetBodyBOOL(); }
    // Writes the panel copy back as undoable commands.
    void SyncFromBuffer(SequenceRemapBuffer_cls* copy, SceneObj_cls* owner);

    ConfItemBOOL_cls mCClamp;   // "Clamp="
    ConfItemBOOL_cls mCRepeat;  // "Repeat="

private:
    // The remap value at t and its integer base floor(v + 1e-7).
    double GetRemapValue(double t, double& base);
};

// The panel copy: the two switches and "Remap=", the remap value at the current time.
class SequenceRemapBuffer_cls : public ModifierBase_cls {
public:
    explicit SequenceRemapBuffer_cls(SequenceRemap_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }

    SequenceRemap_cls* mpCSource;  // not owned
    ConfItemBOOL_cls mCClamp;
    ConfItemBOOL_cls mCRepeat;
    ConfItemFLOAT_cls mCRemap;  // "Remap=", mirror of the group "Remap"
};
