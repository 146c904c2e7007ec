// The stored settings shared by the particle and the volume boolean: which operation
// (0 intersect, 1 difference, 2 add), which shape (0 box, 1 sphere, 2 a scene object), the
// shape object's name, the box ranges and the sphere radius; and the change signatures that
// the render preparations compare to decide whether a frame must be processed again.
#pragma once
#include <wx/string.h>

#include "CORE/clsTensorMath.h"
#include "MODIFIER/clsModifierBase.h"

class AttributeClone_cls;
class BooleanBufferBase_cls;
class MultiInputPanel_cls;
class SceneObj_cls;
class ViewerClone_cls;

class BooleanBase_cls : public TensorMath_cls, public ModifierBase_cls {
public:
    BooleanBase_cls(wxString className, wxString name, wxString ownerObjectName);

    // Sets "BooleanObject=" as one undoable change.
    void SelectObject(wxString objectName);
    // The inverse of the shape object's matrix at t; the identity without the object.
    static void GetMatrix16TgtInv(AttributeClone_cls* clone, double* m, double t);
    // The shape object's change signature: its loaded mesh path or primitive type, then its
    // inverse matrix at t ("%g" each).
    static wxString GetStrProcCounterForTgtObj(wxString objectName, double t);
    // Signature of a snapshot: empty when it is off; else its item counters and its shape.
    // A worker passes the shape object's signature taken on the GUI thread; without it the
    // object is looked up live.
    static wxString GetStrProcCounterClone(ViewerClone_cls* viewer, AttributeClone_cls* clone, double t,
                                           const wxString* targetSignature = nullptr);
    // Signature of the stored attribute's shape for its owning object.
    wxString GetStrProcCounterParam(SceneObj_cls* owner, double t);
    void SyncFromBuffer(BooleanBufferBase_cls* copy, SceneObj_cls* owner);

    ConfItemUINT_cls mCBooleanType;
    ConfItemUINT_cls mCBooleanShape;
    ConfItemSTR_cls mCBooleanObject;
};

// The panel copy shared by both booleans: shape, operation and object, and the box ranges and
// radius at the current time.
class BooleanBufferBase_cls : public TensorMath_cls, public ModifierBase_cls {
public:
    explicit BooleanBufferBase_cls(BooleanBase_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }

    BooleanBase_cls* mpCSource;  // not owned
    ConfItemUINT_cls mCBooleanShape;
    ConfItemUINT_cls mCBooleanType;
    ConfItemSTR_cls mCBooleanObject;
    // One per group member, bound to the panel's fields only (not in the list).
    ConfItemFLOAT_cls mCXMin, mCXMax, mCYMin, mCYMax, mCZMin, mCZMax, mCR;
    // The panel last built (not owned) and its rows that the shape shows or hides.
    MultiInputPanel_cls* mpCPanel = nullptr;
    int miRowObject = -1;
    int miRowX = -1;
    int miRowY = -1;
    int miRowZ = -1;
    int miRowRadius = -1;
};
