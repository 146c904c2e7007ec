/*
 * Moves a marching-cubes extraction into GL. SetVBO copies each block's vertex, normal and index
 * arrays into that block's mesh store and uploads it. GLDraw draws either those stores or, without
 * VBOs, the raw block arrays as immediate triangles. GLDrawSV draws one store for the
 * shadow-volume program. The store-based draws rely on SetVBO having run first, and they skip any
 * block whose store holds no vertices or has no drawer.
 */
#include "SCENEOBJ/DATAVIEWER/DRAW/clsMarchingCubeDraw.h"

#include <GL/gl.h>

#include "SCENEOBJ/DATAVIEWER/clsMarchingCube.h"
#include "SCENEOBJ/DRAW/clsMeshBase2Draw.h"
#include "SCENEOBJ/clsMeshBase2.h"

void MarchingCubeDraw_cls::SetVBO(MarchingCube_cls& mc, bool adjacency)
{
    // The uploaded mark, keyed by the adjacency choice, is set before filling, so repeated calls
    // do nothing until the extractor stops reporting that extraction as uploaded.
    if (mc.IsUploaded(adjacency)) return;
    mc.SetUploaded(adjacency);
    for (int b = 0; b < MarchingCube_cls::msNumBlock; b++) {
        MeshBase2_cls& store = *mc.mpCMesh[b];
        // Emptying the store also drops its buffers, so an empty block draws nothing old; a
        // store that holds nothing is left alone.
        if (!store.mVXYZ.empty() || !store.mVIndex.empty() || !store.mVMaterialStock.empty() || store.mpCDraw)
            store.ClearAll();
        // A block with no vertex floats stays empty after clearing, and both store-based draws
        // skip it through GetNumVertex() == 0.
        if (mc.mNumVertexFloat[b] == 0) continue;
        store.ReadBeginFromData();
        store.ReadAppendFromData(mc.mNumVertexFloat[b], mc.mNumTriangle[b], mc.mpVertex[b], mc.mpNormal[b],
                                 mc.mpIndex[b]);
        store.ReadFinishFromData(adjacency);
        MeshBase2Draw_cls::Of(store).SetVBO(adjacency);
    }
}

void MarchingCubeDraw_cls::GLDraw(MarchingCube_cls& mc, bool useVBO)
{
    if (useVBO) {
        for (int b = 0; b < MarchingCube_cls::msNumBlock; b++) {
            MeshBase2_cls& store = *mc.mpCMesh[b];
            if (store.GetNumVertex() == 0 || !store.mpCDraw) continue;
            MeshBase2Draw_cls::Of(store).GLDraw(true, false, 0.0f, 20.0f, false);
        }
        // The client state is finished once, after all blocks.
        VBOBaseObject_cls::FinishClientState();
        return;
    }
    for (int b = 0; b < MarchingCube_cls::msNumBlock; b++) {
        if (mc.mNumTriangle[b] == 0) continue;
        const float* v = mc.mpVertex[b];
        const float* n = mc.mpNormal[b];
        const int* index = mc.mpIndex[b];
        glBegin(GL_TRIANGLES);
        // Each triangle uses three indices, and an index i reads floats 3i to 3i+2 of both arrays.
        // For example, index 5 reads floats 15, 16 and 17.
        for (int j = 0; j < 3 * mc.mNumTriangle[b]; j++) {
            glNormal3fv(n + 3 * index[j]);
            glVertex3fv(v + 3 * index[j]);
        }
        glEnd();
    }
}

void MarchingCubeDraw_cls::GLDrawSV(MarchingCube_cls& mc, int block)
{
    // An out-of-range block draws nothing.
    if (block < 0 || block >= MarchingCube_cls::msNumBlock) return;
    MeshBase2_cls& store = *mc.mpCMesh[block];
    if (store.GetNumVertex() == 0 || !store.mpCDraw) return;
    MeshBase2Draw_cls::Of(store).Draw(1, 0, true);
}
