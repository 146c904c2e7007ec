// The world: the scene object that carries the scene-wide render settings, the fog (a fog
// attribute) and the ensemble sample factor (a render attribute). It draws no geometry:
// drawing it sets the fog for the objects drawn after it, and it is drawn before them.
#pragma once
#include <wx/string.h>

#include <iosfwd>

#include "SCENEOBJ/clsSceneObj.h"

class FogProp_cls;
class RenderProp_cls;

class World_cls : public SceneObj_cls {
public:
    World_cls(ParentObj_cls* parent, wxString name);

    // The group values at the current time, alpha 1.
    void GetFogColor(float* rgba);
    void GetObjColor(float* rgba);
    // "FogType=" + 10 x "FogDistance=" + 100 x "FogOverwriteObj=": the shaders' fog mode.
    int GetFogCode();
    int GetFogType();

    // Panel edits into keys at the current time, and keyed values into the shown items.
    void SyncPropWorld();
    void SetPropInfo();

    // The fog attribute's block as the world's own section of its properties block.
    void SerializeFog(wxString& text);
    bool ReadStrLineFog(std::wistream& in, wxString line, wxString second);

    FogProp_cls* mpCFogProp = nullptr;        // held in the attribute list, which owns it
    RenderProp_cls* mpCRenderProp = nullptr;  // likewise
    int mRowFogColor = -1;
    int mRowFogColorButton = -1;
    int mRowObjColor = -1;
    int mRowObjColorButton = -1;
    int mRowDistance = -1;
    int mRowStartEnd = -1;
    int mRowOption = -1;

    // Shadow-buffer steps of the frame being painted; the 3D view stores it per paint.
    static int msSBSampleNum;
};
