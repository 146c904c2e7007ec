// The shared square in z = 0 from -1 to 1, facing +Z, with one texture set.
#pragma once
#include "MYGL/clsVBOBaseObject.h"
#include "MYGL/clsVBOCommon.h"

class VBOPlane_cls : public VBOBaseObject_cls, public VBOCommon_cls {
public:
    void Initialize() { SetGeometry(this); }
    void SetGeometry(VBOBaseObject_cls* target);
    void BuildMeshData(VBOMeshData_cls& data);
    // The plane has set 0 only and draws with it whatever set is asked for.
    void Draw(int mode, int uvSet);

    // n counts square faces.
    static int GetTotalVertex(int n) { return 4 * n; }
    static int GetTotalTriangle(int n) { return 2 * n; }
    void ConstructTriangles(float (*xyz)[3], float (*normal)[3], unsigned int* indices);
    void ConstructUV(float (*uv)[2]);
};
