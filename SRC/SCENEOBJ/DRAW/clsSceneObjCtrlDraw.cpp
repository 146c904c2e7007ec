#include "SCENEOBJ/DRAW/clsSceneObjCtrlDraw.h"

#include <GL/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsPosition.h"
#include "GLCANVAS/clsHittest.h"
#include "MYGL/clsGLExtention.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DRAW/clsSceneObjDraw.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"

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
    // The particle objects order their particles by the pose of this pass and of the next.
    for (SceneObj_cls* object : objects) {
        if (!object->IsSameAs("Particle_cls")) continue;
        static_cast<Particle_cls*>(object)->mCViewpoint = eye;
        static_cast<Particle_cls*>(object)->mCViewpointNext = eyeNext;
    }
    std::vector<std::unique_ptr<SceneObjInstance_cls>> instances;
    for (SceneObj_cls* object : objects) {
        const int status = scene.GetStatus(object);
        for (SceneObjInstance_cls* instance : object->GetVNewPCInstance()) {
            instance->mStatus = status;
            instances.emplace_back(instance);
        }
    }
    hittest->ClearReferTable();
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    for (auto& instance : instances) instance->SetDistance(eye.mPosition, nt);
    std::stable_sort(instances.begin(), instances.end(),
                     [](const std::unique_ptr<SceneObjInstance_cls>& a, const std::unique_ptr<SceneObjInstance_cls>& b) {
                         return SceneObjInstance_cls::ComparePointer(a.get(), b.get());
                     });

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

    for (auto& instance : instances) {
        SceneObj_cls* object = instance->mpCObj;
        if (object->IsSameAs("LightSource_cls") && hittest->IsObjectInTable(object)) continue;
        glPushName(name);
        SceneObjDraw_cls::GLDraw(*instance, pass);
        glPopName();
        hittest->SetReferTable(object);
        name++;
    }

    check.CheckGLError("SceneObjCtrl::GLDrawEnd_XRayBegin");
    glDisable(GL_DEPTH_TEST);
    for (auto& instance : instances) {
        glPushName(name);
        SceneObjDraw_cls::GLDrawXray(*instance, pass);
        glPopName();
        hittest->SetReferTable(instance->mpCObj);
        name++;
    }
    glEnable(GL_DEPTH_TEST);
    check.CheckGLError("SceneObjCtrl::GLDrawEnd_XRayEnd");
}
