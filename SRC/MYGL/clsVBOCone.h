// The shared cone: apex at (0, 0, 1), base of radius 1 at z = -1, n = 48 segments.
#pragma once
#include "MYGL/clsVBOBaseObject.h"
#include "MYGL/clsVBOCommon.h"

class VBOCone_cls : public VBOBaseObject_cls, public VBOCommon_cls {
public:
    static constexpr int msNumSegment = 48;

    void Initialize() { SetGeometry(this); }
    void SetGeometry(VBOBaseObject_cls* target);
    void BuildMeshData(VBOMeshData_cls& data);
    using VBOBaseObject_cls::Draw;
    void Draw(int mode, int uvSet) { VBOBaseObject_cls::Draw(mode, uvSet, true); }

    static int GetTotalVertex(int n) { return 2 * n + 3; }
    static int GetTotalTriangle(int n) { return 2 * n - 2; }
    // Texture sets are left out when uv0 is null; the base fan is made only for n > 2.
    void ConstructTriangles(float (*xyz)[3], float (*normal)[3], float (*uv0)[2],
                            float (*uv1)[2], float (*uv2)[2], float (*uv3)[2],
                            unsigned int* indices, int n);
};
