// The GL side of a height field: its three meshes (the shared grid of its image size, its own
// rim and floor, each with a triangle and an adjacency list), the choice of its frame's image,
// the height image, material texture and colour curve on their units, the "HF" program, the
// stencil shadow volumes through "SVTriangleMeshHF", and its wire box.
#pragma once
#include <GL/gl.h>

#include "CORE/clsDrawPart.h"
#include "MYGL/clsVBOBaseObject.h"
#include "MYGL/clsVBOCommon.h"

class HeightField_cls;
class wxSize;
struct SceneDrawPass_cls;

class HeightFieldDraw_cls : public DrawPart_cls, public VBOCommon_cls {
public:
    static HeightFieldDraw_cls& Of(HeightField_cls& hf);

    // The client arrays of the meshes for an image of w x h pixels: positions in x, y from -1
    // to 1 (z 1 on the surface and the rim's top, 0 at the base), texture set 0, triangles and
    // adjacency. The grid's adjacency comes straight from its layout.
    static void BuildGrid(int w, int h, VBOMeshData_cls& data);
    void BuildRim(int w, int h, VBOMeshData_cls& data);
    void BuildFloor(VBOMeshData_cls& data);

    // The scene's entry.
    static void GLDraw(HeightField_cls& hf, const SceneDrawPass_cls& pass, int status, int lights);
    static void GLDraw(HeightField_cls& hf, bool drawBox, int lights, int sample, int composite, int status,
                       bool prepareOnly);
    // Builds the grid of a size into an empty cached mesh, and the object's rim and floor.
    static void ConstructVBO(wxSize size, VBOBaseObject_cls* grid);
    void ConstructVBORim(wxSize size);
    void ConstructVBOFloor();
    // The stencil passes of the grid (and, with the rim, rim and floor).
    static void GLDrawSV(HeightField_cls& hf, VBOBaseObject_cls* grid);
    static void GLDrawSVUnit(HeightField_cls& hf, VBOBaseObject_cls* grid);
    // The wire box from z 0 to 2.
    static void GLDrawBox(int status);

    VBOBaseObject_cls mCRim;
    VBOBaseObject_cls mCFloor;

    // The height and the two slopes of every vertex of one mesh under one image, as the "HF"
    // vertex text works them out: made once per image (and channel and sampling) instead of for
    // every vertex of every frame, and read by the program as its vertex input "hfLift".
    struct Lift_cls {
        GLuint mBuffer = 0;
        // What they were made from: the mesh's positions and vertex count, the height texture
        // (its name, the load that filled it, its size and sampling) and the channel.
        GLuint mMesh = 0;
        GLint mVertices = -1;
        GLuint mTexture = 0;
        const void* mpTexture = nullptr;
        int mLoad = -1;
        int mWidth = 0, mHeight = 0;
        GLint mMinFilter = 0, mMagFilter = 0;
        int mChannel = -1;
        bool SameAs(const Lift_cls& other) const;
    };
    Lift_cls mCLiftGrid, mCLiftRim, mCLiftFloor;
    ~HeightFieldDraw_cls() override;
    // Off: no lift is made and the program samples the image at every vertex of every frame, as
    // where the driver cannot build the lift program (for comparison).
    static bool msbLiftAhead;

private:
    // Makes the mesh's lift for the height texture bound on unit 1 unless it stands; false when
    // it could not be made (the program then samples the image at every vertex).
    static bool MakeLift(VBOBaseObject_cls& mesh, Lift_cls& lift, const Lift_cls& source);
    // Draws the mesh in mode 0 with its lift as the program's "hfLift" input, or without one
    // telling the program to sample the image itself.
    static void DrawLifted(VBOBaseObject_cls& mesh, const Lift_cls& lift, bool lifted);
    // Uploads positions and texture set 0 (no normals) and both index lists.
    static void Upload(VBOBaseObject_cls& mesh, VBOMeshData_cls& data);
};
