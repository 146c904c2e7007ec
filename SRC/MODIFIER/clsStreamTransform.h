// Data process of streamline objects: moves, scales and rotates the vertices of the render data
// (p becomes R(S(p + offset)), the rotations in the chosen axis order). Offset, rotation and
// scale are animatable groups; the render preparation applies them through
// StreamTransformExec_cls at the clock's current time.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class SceneObj_cls;
class StreamTransformBuffer_cls;

class StreamTransform_cls : public ModifierBase_cls {
public:
    StreamTransform_cls(wxString name, wxString owner);

    // Writes the panel copy back: the order as an item command, the three vectors keyed at the
    // current time where they were edited.
    void SyncFromBuffer(StreamTransformBuffer_cls* copy, SceneObj_cls* owner);

    ConfItemFLOATARRAY_cls mCOffset;  // "Offset=", "Rotate=", "Scale=": kept with the project
    ConfItemFLOATARRAY_cls mCRotate;
    ConfItemUINT_cls mCRotateOrder;   // 0 "Z-Y-X" ... 5 "Y-Z-X"
    ConfItemFLOATARRAY_cls mCScale;
};

// The panel copy: the three vectors at the current time (keys only) and the order.
class StreamTransformBuffer_cls : public ModifierBase_cls {
public:
    explicit StreamTransformBuffer_cls(StreamTransform_cls* source);

    void SyncFromSrc() { LoadCopyFrom(*mpCSource); }
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }

    StreamTransform_cls* mpCSource;  // not owned
    ConfItemFLOATARRAY_cls mCOffset;  // mirrors of the groups, not listed
    ConfItemFLOATARRAY_cls mCRotate;
    ConfItemUINT_cls mCRotateOrder;
    ConfItemFLOATARRAY_cls mCScale;
};
