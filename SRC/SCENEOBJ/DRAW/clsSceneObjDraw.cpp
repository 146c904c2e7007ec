/*
 * Sends the drawing of scene objects, by class tag, to one drawer per class for the ordinary pass
 * and one for the X-ray pass. GetKind looks the class up in the table and collects the flags
 * (light, world, mesh, height field, X-ray setting) that DrawOrdinary and DrawXray use to decide
 * whether and how to draw. Both of them place the object inside a pushed modelview matrix, using a
 * copy's stored matrix or the object's own at the current time, and set mProcessedMark afterwards.
 * The instance overloads apply the copy to its object before drawing and restore it after.
 * SetDrawer replaces a table entry.
 */
#include "SCENEOBJ/DRAW/clsSceneObjDraw.h"

#include <GL/gl.h>

#include <map>
#include <utility>

#include "CORE/clsClassProvider.h"
#include "MYGL/clsShadowBufferCtrl.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsHeightFieldDraw.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsIsosurfaceDraw.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsParticleDraw.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsStreamlineDraw.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsVolumeBoxDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsHeightField.h"
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/DRAW/clsCameraDraw.h"
#include "SCENEOBJ/DRAW/clsCustomGridDraw.h"
#include "SCENEOBJ/DRAW/clsLightSourceDraw.h"
#include "SCENEOBJ/DRAW/clsMeshObjDraw.h"
#include "SCENEOBJ/DRAW/clsPrimitiveDraw.h"
#include "SCENEOBJ/DRAW/clsTextObjDraw.h"
#include "SCENEOBJ/DRAW/clsWorldDraw.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsCustomGrid.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsTextObj.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsWorld.h"
#include "TIME/clsTimeCtrl.h"

namespace {

// First is the ordinary-pass drawer, second the X-ray drawer; a null entry means nothing is drawn
// in that pass.
typedef std::pair<SceneObjDrawer_t, SceneObjDrawer_t> Drawers_t;

void WorldOrdinary(SceneObj_cls& object, const SceneDrawPass_cls&, int, int)
{
    WorldDraw_cls::GLDraw(static_cast<World_cls&>(object), false);
}

void WorldXray(SceneObj_cls& object, const SceneDrawPass_cls&, int, int)
{
    WorldDraw_cls::GLDraw(static_cast<World_cls&>(object), true);
}

// GetKind recognises mesh drawing by this function's address. A class whose ordinary drawer is
// replaced through SetDrawer no longer counts as a mesh drawer for the run.
void MeshDraw(SceneObj_cls& object, const SceneDrawPass_cls& pass, int status, int lights)
{
    // A material is handed over only when the mesh was found opaque; otherwise the mesh looks up
    // its own material.
    MeshObjDraw_cls::GLDraw(static_cast<MeshObj_cls&>(object), lights, pass.mEnsemble, pass.mComposite, status,
                            pass.mbKnownOpaque, pass.mbKnownOpaque ? pass.mpKnownMaterial : nullptr);
}

void LightOrdinary(SceneObj_cls& object, const SceneDrawPass_cls& pass, int status, int)
{
    // When the pass carries no light counter, the drawer gets a local one starting at GL_LIGHT0,
    // which is discarded afterwards.
    int unused = GL_LIGHT0;
    LightSourceDraw_cls::GLDraw(static_cast<LightSource_cls&>(object), pass.mbGizmo,
                                pass.mpLight ? *pass.mpLight : unused, pass.mEnsemble, status);
}

void LightXray(SceneObj_cls& object, const SceneDrawPass_cls& pass, int status, int)
{
    LightSourceDraw_cls::GLDrawXray(static_cast<LightSource_cls&>(object), pass.mbGizmo, status);
}

void GridDraw(SceneObj_cls& object, const SceneDrawPass_cls&, int, int)
{
    CustomGridDraw_cls::GLDraw(static_cast<CustomGrid_cls&>(object));
}

void PrimitiveDrawer(SceneObj_cls& object, const SceneDrawPass_cls& pass, int status, int lights)
{
    PrimitiveDraw_cls::GLDraw(static_cast<Primitive_cls&>(object), pass.mbGuide, lights, pass.mEnsemble,
                              pass.mComposite, status, false);
}

void TextDraw(SceneObj_cls& object, const SceneDrawPass_cls& pass, int, int lights)
{
    TextObjDraw_cls::GLDraw(static_cast<TextObj_cls&>(object), lights, pass.mEnsemble);
}

void ParticleDrawer(SceneObj_cls& object, const SceneDrawPass_cls& pass, int status, int lights)
{
    ParticleDraw_cls::GLDraw(static_cast<Particle_cls&>(object), pass, status, lights);
}

void VolumeBoxDrawer(SceneObj_cls& object, const SceneDrawPass_cls& pass, int status, int lights)
{
    VolumeBoxDraw_cls::GLDraw(static_cast<VolumeBox_cls&>(object), pass, status, lights);
}

// Both passes: an X-ray height field is drawn in the X-ray pass.
void HeightFieldDrawer(SceneObj_cls& object, const SceneDrawPass_cls& pass, int status, int lights)
{
    HeightFieldDraw_cls::GLDraw(static_cast<HeightField_cls&>(object), pass, status, lights);
}

void IsosurfaceDrawer(SceneObj_cls& object, const SceneDrawPass_cls& pass, int status, int lights)
{
    IsosurfaceDraw_cls::GLDraw(static_cast<Isosurface_cls&>(object), pass, status, lights);
}

// Both passes: an X-ray streamline object is drawn in the X-ray pass alone and must prepare
// its frame there.
void StreamlineDrawer(SceneObj_cls& object, const SceneDrawPass_cls& pass, int status, int lights)
{
    StreamlineDraw_cls::GLDraw(static_cast<Streamline_cls&>(object), pass, status, lights);
}

void CameraOrdinary(SceneObj_cls& object, const SceneDrawPass_cls& pass, int status, int)
{
    CameraDraw_cls::GLDraw(static_cast<Camera_cls&>(object), pass.mbGizmo, status);
}

// Held in a function-local static built on first use, so lookups and SetDrawer calls always reach
// the same table.
std::map<wxString, Drawers_t>& Drawers()
{
    // Camera, particle, volume box and isosurface objects have no X-ray drawer.
    static std::map<wxString, Drawers_t> table = {
        {"World_cls", {&WorldOrdinary, &WorldXray}},
        {"MeshObj_cls", {&MeshDraw, &MeshDraw}},
        {"LightSource_cls", {&LightOrdinary, &LightXray}},
        {"Camera_cls", {&CameraOrdinary, nullptr}},
        {"CustomGrid_cls", {&GridDraw, &GridDraw}},
        {"Primitive_cls", {&PrimitiveDrawer, &PrimitiveDrawer}},
        {"TextObj_cls", {&TextDraw, &TextDraw}},
        {"Particle_cls", {&ParticleDrawer, nullptr}},
        {"VolumeBox_cls", {&VolumeBoxDrawer, nullptr}},
        {"Isosurface_cls", {&IsosurfaceDrawer, nullptr}},
        {"HeightField_cls", {&HeightFieldDrawer, &HeightFieldDrawer}},
        {"Streamline_cls", {&StreamlineDrawer, &StreamlineDrawer}},
    };
    return table;
}

// The classes that have an "XRay=" setting and then wait for the X-ray pass.
bool HasXraySetting(const SceneObj_cls& object)
{
    static const char* const classes[] = {"Primitive_cls",  "MeshObj_cls",     "TextObj_cls",
                                          "CustomGrid_cls", "HeightField_cls", "Streamline_cls"};
    for (const char* c : classes)
        if (object.IsSameAs(c)) return true;
    return false;
}

bool XraySettingOn(SceneObj_cls& object)
{
    // Asked of every object every frame: item keys are interned, so a key is found by its handle
    // without a copy of the text or a comparison of characters.
    static const ConfSharedText_cls key("XRay=");
    const ConfItem_cls* xray = object.mCConfList.GetPCItemOfKey(key);
    return xray && xray->GetBodyBOOL();
}

// Places the object by the matrix its copy kept, else by its own at the current time.
void PlaceObject(SceneObj_cls& object, const double* matrix)
{
    if (matrix)
        glMultMatrixd(matrix);
    else
        SceneObjDraw_cls::BasicGLMatrix(object);
}

void DrawOrdinary(SceneObj_cls& object, const SceneObjDrawKind_cls& kind, const SceneDrawPass_cls& pass, int status,
                  const double* matrix)
{
    // An object with X-ray on is drawn only in the X-ray pass.
    if (kind.mbXrayObject) return;
    glPushMatrix();
    PlaceObject(object, matrix);
    // The light the caller switched on at GL_LIGHT0 counts once the first object is drawn.
    if (!kind.mbLight && pass.mpLight && *pass.mpLight == GL_LIGHT0) (*pass.mpLight)++;
    ShadowBufferCtrl_cls* shadow = ClassProvider_cls::GetPCShadowBufferCtrl();
    // The number of lights counted so far, e.g. a counter at GL_LIGHT0 + 3 gives 3. While a
    // shadow-buffer step runs, drawers are told there is one light.
    int lights = pass.mpLight ? *pass.mpLight - GL_LIGHT0 : 0;
    if (shadow && shadow->mCurrentStep != 0) lights = 1;

    SceneDrawPass_cls drawn = pass;
    // Picking never shows data.
    drawn.mbData = pass.mbData && !pass.mbPicking;
    // Height fields are pure data: without their data shown they are left out.
    const bool leftOut = kind.mbHeightField && !drawn.mbData;
    // A class with no table entry is still placed and marked processed, but nothing is drawn.
    if (kind.mOrdinary && !leftOut) kind.mOrdinary(object, drawn, status, lights);
    object.mProcessedMark = 1;
    glPopMatrix();
}

void DrawXray(SceneObj_cls& object, const SceneObjDrawKind_cls& kind, const SceneDrawPass_cls& pass, int status,
              const double* matrix)
{
    // The X-ray pass reads the light counter but never advances it.
    const int lights = pass.mpLight ? *pass.mpLight - GL_LIGHT0 : 0;
    SceneDrawPass_cls drawn = pass;
    drawn.mbData = pass.mbData && !pass.mbPicking;
    // Opacity found for the ordinary pass is not handed on to X-ray drawing.
    drawn.mbKnownOpaque = false;
    // The world needs no pushed matrix or placement, and it is drawn here whenever it has an X-ray
    // drawer.
    if (kind.mbWorld) {
        if (kind.mXray) kind.mXray(object, drawn, status, lights);
        object.mProcessedMark = 1;
        return;
    }
    // Only objects with X-ray on, and lights with their X-ray setting on, are drawn in this pass.
    if (!kind.mbXrayObject && !kind.mbLightXray) return;
    glPushMatrix();
    PlaceObject(object, matrix);
    if (kind.mXray) kind.mXray(object, drawn, status, lights);
    object.mProcessedMark = 1;
    glPopMatrix();
}

}  // namespace

std::pair<SceneObjDrawer_t, SceneObjDrawer_t> SceneObjDraw_cls::SetDrawer(const wxString& classTag,
                                                                          SceneObjDrawer_t ordinary, SceneObjDrawer_t xray)
{
    // operator[] adds an entry for an unknown tag, so a new class can be registered. The previous
    // pair, which is null for a new tag, is returned so the caller can put it back.
    Drawers_t& entry = Drawers()[classTag];
    const Drawers_t before = entry;
    entry = {ordinary, xray};
    return before;
}

void SceneObjDraw_cls::ProcTexSpaceModBegin(SceneObj_cls& object)
{
    double m[16];
    object.GetTexSpaceMatrix16(m);
    // The modelview mode is restored at once because every caller goes on to set up modelview
    // state.
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixd(m);
    glMatrixMode(GL_MODELVIEW);
}

void SceneObjDraw_cls::ProcTexSpaceModEnd()
{
    glMatrixMode(GL_TEXTURE);
    // Identity, so the next object's texture coordinates pass through unchanged.
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

void SceneObjDraw_cls::BasicGLMatrix(SceneObj_cls& object)
{
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    double m[16];
    // Without a time controller the object is placed as at time 0.
    object.GetMatrix16(m, time ? time->GetCurrentNT(false) : 0.0, nullptr);
    glMultMatrixd(m);
}

SceneObjDrawKind_cls SceneObjDraw_cls::GetKind(SceneObj_cls& object)
{
    SceneObjDrawKind_cls kind;
    // An object of unknown class keeps null drawers and is drawn by neither pass.
    auto it = Drawers().find(object.mStrClassTag);
    if (it != Drawers().end()) {
        kind.mOrdinary = it->second.first;
        kind.mXray = it->second.second;
    }
    kind.mbLight = object.IsSameAs("LightSource_cls");
    // Both conditions are needed: a class outside the list never counts as an X-ray object, even
    // if it carries the key.
    kind.mbXrayObject = HasXraySetting(object) && XraySettingOn(object);
    kind.mbLightXray = kind.mbLight && XraySettingOn(object);
    kind.mbWorld = object.IsSameAs("World_cls");
    kind.mbHeightField = object.IsSameAs("HeightField_cls");
    kind.mbMesh = object.IsSameAs("MeshObj_cls");
    kind.mbMeshDrawer = kind.mOrdinary == &MeshDraw;
    kind.mbParticle = object.IsSameAs("Particle_cls");
    return kind;
}

// The kind is looked up on every call; the overloads that take a kind let a caller reuse one found
// earlier.
void SceneObjDraw_cls::GLDraw(SceneObj_cls& object, const SceneDrawPass_cls& pass, int status)
{
    DrawOrdinary(object, GetKind(object), pass, status, nullptr);
}

void SceneObjDraw_cls::GLDrawXray(SceneObj_cls& object, const SceneDrawPass_cls& pass, int status)
{
    DrawXray(object, GetKind(object), pass, status, nullptr);
}

void SceneObjDraw_cls::GLDraw(SceneObjInstance_cls& instance, const SceneDrawPass_cls& pass)
{
    GLDraw(instance, GetKind(*instance.mpCObj), pass);
}

void SceneObjDraw_cls::GLDrawXray(SceneObjInstance_cls& instance, const SceneDrawPass_cls& pass)
{
    GLDrawXray(instance, GetKind(*instance.mpCObj), pass);
}

void SceneObjDraw_cls::GLDraw(SceneObjInstance_cls& instance, const SceneObjDrawKind_cls& kind,
                              const SceneDrawPass_cls& pass)
{
    // RestoreObject follows the draw, so the object is left as it was before the next copy is
    // applied.
    instance.ApplyToObject();
    DrawOrdinary(*instance.mpCObj, kind, pass, instance.mStatus, instance.mbMatrix ? instance.mMatrix : nullptr);
    instance.RestoreObject();
}

void SceneObjDraw_cls::GLDrawXray(SceneObjInstance_cls& instance, const SceneObjDrawKind_cls& kind,
                                  const SceneDrawPass_cls& pass)
{
    instance.ApplyToObject();
    DrawXray(*instance.mpCObj, kind, pass, instance.mStatus, instance.mbMatrix ? instance.mMatrix : nullptr);
    instance.RestoreObject();
}
