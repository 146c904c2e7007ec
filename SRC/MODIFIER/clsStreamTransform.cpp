/*
 * Builds the streamline transform modifier and its panel copy. The modifier lists the offset,
 * rotation, rotation order and scale as saved settings and creates the animatable groups Offset,
 * Rotate and Scale with identity values (0, 0, 1). The copy lists only the order and fills the
 * three vectors through mirrors of the groups. SyncFromBuffer hands the copy back to WriteCopyBack
 * against the modifier.
 */
#include "MODIFIER/clsStreamTransform.h"

StreamTransform_cls::StreamTransform_cls(wxString name, wxString owner) : ModifierBase_cls("StreamTransform_cls", name)
{
    const char* tag = "VIEW3D::PROPERTY_DATAPROC";
    mCConfList.Add(&mCOffset, "Offset=", "0 0 0", tag);
    mCConfList.Add(&mCRotate, "Rotate=", "0 0 0", tag);
    mCConfList.Add(&mCRotateOrder, "RotateOrder=", "0", tag);
    mCConfList.Add(&mCScale, "Scale=", "1 1 1", tag);
    InitializeAndPushParam(GetPCNewParamGroup("Offset", "x", "y", "z"), 0, 0, 0);
    InitializeAndPushParam(GetPCNewParamGroup("Rotate", "x", "y", "z"), 0, 0, 0);
    InitializeAndPushParam(GetPCNewParamGroup("Scale", "x", "y", "z"), 1, 1, 1);
    SetConfListTagForSceneObjAttribute(name, owner);
}

void StreamTransform_cls::SyncFromBuffer(StreamTransformBuffer_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

StreamTransformBuffer_cls::StreamTransformBuffer_cls(StreamTransform_cls* source)
    : ModifierBase_cls(*source), mpCSource(source)
{
    // Only the order is listed here; the three vectors get their key and default body set directly
    // and are filled through the mirrors that follow.
    mCConfList.Add(&mCRotateOrder, "RotateOrder=", "0", "");
    mCOffset.mstrKey = "Offset=";
    mCOffset.mstrBody = "0 0 0";
    mCRotate.mstrKey = "Rotate=";
    mCRotate.mstrBody = "0 0 0";
    mCScale.mstrKey = "Scale=";
    mCScale.mstrBody = "1 1 1";
    AddMirror("Offset", {&mCOffset});
    AddMirror("Rotate", {&mCRotate});
    AddMirror("Scale", {&mCScale});
}
