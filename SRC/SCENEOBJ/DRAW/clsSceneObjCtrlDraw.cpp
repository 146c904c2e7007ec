#include "SCENEOBJ/DRAW/clsSceneObjCtrlDraw.h"

#include <GL/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsPosition.h"
#include "GLCANVAS/clsHittest.h"
#include "MYGL/clsGLExtention.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DRAW/clsMeshObjDraw.h"
#include "SCENEOBJ/DRAW/clsSceneObjDraw.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"

namespace {
// An unselected mesh drawn opaque, depth-tested and writing depth: among such meshes the order
// of drawing changes nothing seen (but where two lie at exactly the same depth). The copies of
// an object share its material: the copy's placement need not be applied to ask. The material
// found is handed to the mesh's draw.
bool IsOpaqueMesh(const SceneObjInstance_cls& instance, const SceneObjDrawKind_cls& kind, Material_cls*& material)
{
    material = nullptr;
    if (instance.mStatus != 0 || !kind.mbMesh || kind.mbXrayObject) return false;
    MeshObj_cls& mesh = static_cast<MeshObj_cls&>(*instance.mpCObj);
    if (!mesh.mpCMaterial) return false;
    material = MeshObjDraw_cls::GetPCDrawMaterial(mesh);
    return material && !material->mCWireframe.GetBodyBOOL() && material->mCShaderType.GetBodyINT() != 6 &&
           material->mCDepthMask.GetBodyBOOL() &&
           MeshObjDraw_cls::IsOpaque(mesh, *material, MeshObjDraw_cls::HasTexture(mesh));
}
}  // namespace

void SceneObjCtrlDraw_cls::GLDrawObjects(SceneObjCtrl_cls& scene, bool guides, bool gizmos, bool data, int& light,
                                         int ensemble, int composite, PositionAndDirection_cls& eye,
                                         PositionAndDirection_cls& eyeNext, float* matrix0, float* matrix1,
                                         float* matrix2, float* matrix3, Hittest_cls* hittest, bool ortho, bool picking)
{
    SceneDrawPass_cls pass;
    pass.mbGuide = guides;
    pass.mbGizmo = gizmos;
    pass.mbData = data;
    pass.mpLight = &light;
    pass.mEnsemble = ensemble;
    pass.mComposite = composite;
    pass.mpEye = &eye;
    pass.mpEyeNext = &eyeNext;
    pass.mpMatrix[0] = matrix0;
    pass.mpMatrix[1] = matrix1;
    pass.mpMatrix[2] = matrix2;
    pass.mpMatrix[3] = matrix3;
    pass.mbOrtho = ortho;
    pass.mbPicking = picking;
    std::unique_ptr<Hittest_cls> local;
    if (!hittest) {
        local = std::make_unique<Hittest_cls>();
        hittest = local.get();
    }

    scene.ClearProcessedMarkInInstanceLoop();
    scene.InitializeStatusForDrawing();
    scene.CheckStatusForDrawing();

    // Every copy of every object, with the object's selection status.
    std::vector<SceneObj_cls*> objects;
    scene.GetVPCList(objects);
    // Every copy with its object's kind, found once for both passes.
    struct Copy {
        std::unique_ptr<SceneObjInstance_cls> instance;
        SceneObjDrawKind_cls kind;
        bool opaque;
        Material_cls* material;  // where opaque, the material it was found so with
    };
    std::vector<Copy> instances;
    for (SceneObj_cls* object : objects) {
        const SceneObjDrawKind_cls kind = SceneObjDraw_cls::GetKind(*object);
        // The particle objects order their particles by the pose of this pass and of the next.
        if (kind.mbParticle) {
            static_cast<Particle_cls*>(object)->mCViewpoint = eye;
            static_cast<Particle_cls*>(object)->mCViewpointNext = eyeNext;
        }
        const int status = scene.GetStatus(object);
        for (SceneObjInstance_cls* instance : object->GetVNewPCInstance()) {
            instance->mStatus = status;
            instances.push_back(Copy{std::unique_ptr<SceneObjInstance_cls>(instance), kind, false, nullptr});
        }
    }
    hittest->ClearReferTable();
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    for (Copy& copy : instances) copy.instance->SetDistance(eye.mPosition, nt);
    std::stable_sort(instances.begin(), instances.end(), [](const Copy& a, const Copy& b) {
        return SceneObjInstance_cls::ComparePointer(a.instance.get(), b.instance.get());
    });
    // Opaque meshes that follow one another are drawn nearest first, so that the depth test
    // spares the shading of what they hide; what blends keeps its order from far to near.
    // Picking keeps it too: there the last object drawn under the pointer wins.
    ShadowVolumeCtrl_cls* volumes = ClassProvider_cls::GetPCShadowVolumeCtrl();
    if (!picking && !(volumes && volumes->mSVState != 0)) {
        for (Copy& copy : instances) copy.opaque = IsOpaqueMesh(*copy.instance, copy.kind, copy.material);
        for (size_t i = 0; i < instances.size();) {
            size_t end = i + 1;
            while (instances[i].opaque && end < instances.size() && instances[end].opaque) ++end;
            if (end - i > 1)
                std::stable_sort(instances.begin() + (long)i, instances.begin() + (long)end,
                                 [](const Copy& a, const Copy& b) {
                                     return a.instance->mDistance < b.instance->mDistance;
                                 });
            i = end;
        }
    }

    GLCheckError_cls check;
    check.CheckGLError("SceneObjCtrl::GLDrawBegin");
    unsigned int name = 0;

    // The shadow-casting lights first, so that every object is lit by them.
    for (int k = 0;; k++) {
        SceneObj_cls* lamp = scene.GetPCActiveLightRoot(k, true);
        if (!lamp) break;
        glPushName(name);
        SceneObjDraw_cls::GLDraw(*lamp, pass, scene.GetStatus(lamp));
        glPopName();
        hittest->SetReferTable(lamp);
        name++;
    }

    // Meshes that follow one another keep what the one before left set.
    MeshObjDraw_cls::BeginRun();
    for (Copy& copy : instances) {
        SceneObj_cls* object = copy.instance->mpCObj;
        if (copy.kind.mbLight && hittest->IsObjectInTable(object)) continue;
        if (!copy.kind.mbMeshDrawer || copy.kind.mbXrayObject) MeshObjDraw_cls::BreakRun();
        glPushName(name);
        pass.mbKnownOpaque = copy.opaque;
        pass.mpKnownMaterial = copy.material;
        SceneObjDraw_cls::GLDraw(*copy.instance, copy.kind, pass);
        glPopName();
        hittest->SetReferTable(object);
        name++;
    }
    MeshObjDraw_cls::EndRun();

    check.CheckGLError("SceneObjCtrl::GLDrawEnd_XRayBegin");
    glDisable(GL_DEPTH_TEST);
    pass.mbKnownOpaque = false;
    pass.mpKnownMaterial = nullptr;
    for (Copy& copy : instances) {
        glPushName(name);
        // The others would only be placed and put back.
        if (copy.kind.DrawnInXrayPass()) SceneObjDraw_cls::GLDrawXray(*copy.instance, copy.kind, pass);
        glPopName();
        hittest->SetReferTable(copy.instance->mpCObj);
        name++;
    }
    glEnable(GL_DEPTH_TEST);
    check.CheckGLError("SceneObjCtrl::GLDrawEnd_XRayEnd");
}
