// Drawing of one scene object in a render pass: its model matrix on the GL stack, the light
// count its drawer gets, and the drawer of its class, found by its class tag. Classes join
// with one entry each in the table of drawers (clsSceneObjDraw.cpp).
#pragma once
#include <wx/string.h>

#include <utility>

class Material_cls;
class PositionAndDirection_cls;
class SceneObj_cls;
class SceneObjInstance_cls;

// What one drawing call of the scene hands to every object.
struct SceneDrawPass_cls {
    bool mbGuide = false;  // guide objects shown
    bool mbGizmo = false;  // light and camera gizmos shown
    bool mbData = false;   // data of the data viewers shown
    int* mpLight = nullptr;  // next GL light; lights take theirs from it and advance it
    int mEnsemble = 0;
    int mComposite = 0;
    PositionAndDirection_cls* mpEye = nullptr;      // pose of the pass at the current time
    PositionAndDirection_cls* mpEyeNext = nullptr;  // and at the next time step
    float* mpMatrix[4] = {nullptr, nullptr, nullptr, nullptr};
    bool mbOrtho = false;
    bool mbPicking = false;
    bool mbKnownOpaque = false;  // for one mesh copy: the scene found it drawn opaque
    Material_cls* mpKnownMaterial = nullptr;  // with it: the material it was found opaque with
};

// A class's drawer: the pass (its data flag already off while picking), the object's status
// (0 plain, 1 selected, 2 active) and the number of lights it is lit by.
typedef void (*SceneObjDrawer_t)(SceneObj_cls& object, const SceneDrawPass_cls& pass, int status, int lightNum);

// What the drawing asks of an object's class and settings, found once per object and pass
// rather than by its class tag at every step.
struct SceneObjDrawKind_cls {
    SceneObjDrawer_t mOrdinary = nullptr;
    SceneObjDrawer_t mXray = nullptr;
    bool mbXrayObject = false;  // its "XRay=" is on: it waits for the X-ray pass
    bool mbLight = false;
    bool mbLightXray = false;  // a light whose gizmo is drawn in the X-ray pass
    bool mbWorld = false;
    bool mbHeightField = false;
    bool mbMesh = false;
    bool mbMeshDrawer = false;  // drawn by the mesh drawer, which keeps a run of meshes going
    bool mbParticle = false;
    // The X-ray pass draws something of it.
    bool DrawnInXrayPass() const { return mbWorld || mbXrayObject || mbLightXray; }
};

class SceneObjDraw_cls {
public:
    // The ordinary pass: objects whose X-ray setting is on wait for the X-ray pass.
    static void GLDraw(SceneObj_cls& object, const SceneDrawPass_cls& pass, int status);
    // The X-ray pass: lights with their X-ray setting on (the gizmo), the X-ray objects, and
    // the world, which sets the same fog again.
    static void GLDrawXray(SceneObj_cls& object, const SceneDrawPass_cls& pass, int status);
    // One copy: its matrix and modifier index go to the object first.
    static void GLDraw(SceneObjInstance_cls& instance, const SceneDrawPass_cls& pass);
    static void GLDrawXray(SceneObjInstance_cls& instance, const SceneDrawPass_cls& pass);
    // The same with the object's kind found before; a copy whose matrix SetDistance kept is
    // placed by it.
    static SceneObjDrawKind_cls GetKind(SceneObj_cls& object);
    static void GLDraw(SceneObjInstance_cls& instance, const SceneObjDrawKind_cls& kind, const SceneDrawPass_cls& pass);
    static void GLDrawXray(SceneObjInstance_cls& instance, const SceneObjDrawKind_cls& kind,
                           const SceneDrawPass_cls& pass);
    // Multiplies the object's model matrix at the current time onto the GL matrix.
    static void BasicGLMatrix(SceneObj_cls& object);
    // Around the textured drawing of an object: the texture matrix of its texture-space
    // modifiers, then the identity again. Both leave the model-view matrix selected.
    static void ProcTexSpaceModBegin(SceneObj_cls& object);
    static void ProcTexSpaceModEnd();

    // The drawers of a class; a null drawer draws nothing in that pass. Returns the drawers
    // the class had before (ordinary, X-ray).
    static std::pair<SceneObjDrawer_t, SceneObjDrawer_t> SetDrawer(const wxString& classTag, SceneObjDrawer_t ordinary,
                                                                   SceneObjDrawer_t xray);
};
