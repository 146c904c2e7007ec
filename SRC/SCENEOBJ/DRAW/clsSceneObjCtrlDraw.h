// One render pass over the whole scene: the copies of all objects ordered for drawing, the
// shadow-casting lights first, every copy under a GL selection name of its own (so the same
// call serves picking), then the X-ray pass with the depth test off.
#pragma once

class Hittest_cls;
class PositionAndDirection_cls;
class SceneObjCtrl_cls;

class SceneObjCtrlDraw_cls {
public:
    // guides, gizmos, data: what the view shows; light: the next GL light (GL_LIGHT0 from the
    // view); hittest receives the object of every GL name (a null one is replaced by a local
    // table); picking leaves the data of the data viewers out.
    static void GLDrawObjects(SceneObjCtrl_cls& scene, bool guides, bool gizmos, bool data, int& light,
                              int ensemble, int composite, PositionAndDirection_cls& eye,
                              PositionAndDirection_cls& eyeNext, float* matrix0, float* matrix1, float* matrix2,
                              float* matrix3, Hittest_cls* hittest, bool ortho, bool picking);
};
