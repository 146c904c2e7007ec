// Draws its object several times: one copy at every point (i, j, k) of an integer grid, moved by
// i X' + j Y' + k Z'. The ranges of i, j and k ("X Min/Max" ...) are rounded when used, Min
// included and Max excluded; the point (0, 0, 0) is the object itself. With "Coord=" 0
// ("local") the step vectors turn with the object's own rotation. "Target=" is only kept.
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsTensorMath.h"
#include "MODIFIER/clsModifierBase.h"

class ArrayCopyBuffer_cls;
class SceneObj_cls;
class SceneObjInstance_cls;

class ArrayCopy_cls : public TensorMath_cls, public ModifierBase_cls {
public:
    ArrayCopy_cls(wxString name, wxString ownerObjectName);

    // Appends one new instance of object per copy, numbered from 0, carrying index (this
    // modifier's place in the object's attribute list). The caller owns them.
    void Execute(SceneObj_cls* object, std::vector<SceneObjInstance_cls*>& out, int index);
    void SyncFromBuffer(ArrayCopyBuffer_cls* copy, SceneObj_cls* owner);

    // At most this many copies per modifier and draw: every draw allocates, sorts and draws
    // each of them, and a mistyped range end must not take the program's memory.
    static constexpr long long msMaxCopies = 100000;

    ConfItemSTR_cls mCTarget;  // "Target="
    ConfItemUINT_cls mCCoord;  // "Coord=": 0 local, 1 parent

private:
    bool mbCapReported = false;
};

// The panel copy: the ranges as whole numbers, the three step vectors, target and coordinates.
class ArrayCopyBuffer_cls : public ModifierBase_cls {
public:
    explicit ArrayCopyBuffer_cls(ArrayCopy_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }

    ArrayCopy_cls* mpCSource;  // not owned
    ConfItemSTR_cls mCTarget;
    ConfItemUINT_cls mCCoord;
    // Range ends, bound to the panel's fields only (not in the list).
    ConfItemINT_cls mCXMin, mCXMax, mCYMin, mCYMax, mCZMin, mCZMax;
    ConfItemFLOATARRAY_cls mCAxisX;  // "AxisX=", group "X' Axis"
    ConfItemFLOATARRAY_cls mCAxisY;
    ConfItemFLOATARRAY_cls mCAxisZ;
};
