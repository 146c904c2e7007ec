// Deforms where a volume box samples its 3-D texture. It changes no voxel: it rewrites the
// stretch between the coordinate markers of the volume programs' fragment text, either with the
// spherical template (the radius range filled in) or with GLSL text of its own (three
// parameters filled in). The text is compiled only into the volume program; the volume box's
// drawing keeps the state it was built from beside each program and rebuilds on a change.
#pragma once
#include <wx/string.h>

#include "MODIFIER/clsModifierBase.h"

class MultiInputPanel_cls;
class SceneObj_cls;
class VolumeCoordBuffer_cls;

class VolumeCoord_cls : public ModifierBase_cls {
public:
    VolumeCoord_cls(wxString name, wxString owner);

    // What a program built from this modifier depends on, at the current time through the
    // groups' expressions.
    struct State {
        int mType = 0;
        float mRMin = 0, mRMax = 1;
        float mP[3] = {0, 0, 0};
        wxString mStrCustom;
    };
    State GetState();
    // The fragment text with the coordinate stretch (markers included) replaced by the text of
    // the kind; unchanged for another kind, without the begin marker, and (logged) without an
    // end marker after it or, for the spherical kind, without a readable template.
    wxString GetStrModifiedShader(wxString text);
    wxString GetStrSpherical(wxString& text, size_t begin, size_t length, const State& state);
    wxString GetStrCustom(wxString& text, size_t begin, size_t length, const State& state);
    void SyncFromBuffer(VolumeCoordBuffer_cls* copy, SceneObj_cls* owner);

    static const char* const mscDefaultCustom;  // the identity deformation

    ConfItemUINT_cls mCCoordType;  // "CoordType=": 0 Spherical, 1 Custom
    ConfItemSTR_cls mCCustomCoord; // "CustomCoord=": GLSL with #p0#, #p1#, #p2#

    static wxString smstrFunc;  // the spherical template, read once
};

// The panel copy: the kind, the radius range and the three parameters at the current time.
class VolumeCoordBuffer_cls : public ModifierBase_cls {
public:
    explicit VolumeCoordBuffer_cls(VolumeCoord_cls* source);

    void SyncFromSrc() { LoadCopyFrom(*mpCSource); }
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }
    // Whether the custom rows show: any kind but the spherical one.
    bool IsCustom() const { return mCCoordType.GetBodyINT() != 0; }

    VolumeCoord_cls* mpCSource;  // not owned
    int miRowRMinMax = -1, miRowParameters = -1, miRowEdit = -1;
    ConfItemUINT_cls mCCoordType;
    ConfItemFLOAT_cls mCRMin, mCRMax;      // mirrors of "R Min/Max", not listed
    ConfItemFLOATARRAY_cls mCCustomParam;  // "CustomParam=", mirror of "Custom", not listed
    MultiInputPanel_cls* mpCPanel = nullptr;  // the panel last built (not owned)
};
