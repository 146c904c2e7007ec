// Wide-angle cameras: a frame too wide for one perspective projection is drawn as up to six
// square perspective parts (faces of a cube around the eye) and then gathered into the square
// output through meshes compiled once into display lists. One service shared by every 3D view;
// GUI thread only, with the shared GL context current.
#pragma once
#include <GL/gl.h>

class FBO_cls;
class PositionAndDirection_cls;

class WideCamera_cls {
public:
    enum { PART_MAX = 6 };

    WideCamera_cls();
    // Deletes the part targets; the display lists go with the GL context.
    ~WideCamera_cls();
    WideCamera_cls(const WideCamera_cls&) = delete;
    WideCamera_cls& operator=(const WideCamera_cls&) = delete;

    // Number of parts of a camera type: 4, 3, 6, 6, 6 for types 2 to 6, otherwise 1.
    static int GetFBONum(int type);
    // Vertical angle of every part's frustum, degrees.
    static double GetDegreeV(int type, double viewAngle);
    // 1: the square frame fills the output's height, 0: its width.
    static int GetFitIndex(int type, double aspect);

    // The target of one part: the canvas's own target for one-part types.
    FBO_cls* GetPCFBO(int type, int part, FBO_cls* canvasTarget, bool unused);
    // Records the part size and makes sure parts 0 .. count-1 exist with that size and depth.
    void SetRenderPartParam(int size, int colorDepth, int count, bool unused);
    // Turns the pose's frame toward the part (tilt in degrees, positive turns down first).
    void ModifyCamera(PositionAndDirection_cls* pose, int part, int type, double tilt);
    static void ModifyForFishEye(PositionAndDirection_cls* pose, int part);
    static void ModifyForEquirectangular(PositionAndDirection_cls* pose, int part);
    // Three-part fisheye: reframes the viewport so that the part shows its 3 by 3 square.
    void ModifyViewportIfNeeded(int type, int part);
    // Draws the wide image of the finished parts into the target.
    void GatherPart(FBO_cls* target, int type, double viewAngle);

    // Mesh helpers.
    static double FitToPart(double f);
    // The texture fit of the 94-degree parts applied to three or four values in place.
    static void AdjustUV(double& a, double& b, double& c);
    static void AdjustUVB(double& a, double& b, double& c, double& d);
    // Where the direction (x, y, z) lands in a fisheye image of full angle A (degrees).
    static void GetDomePosition(double x, double y, double z, double A, double& px, double& py);
    static void DrawDomeTexSegment(double s, double t0, double t1, double x0, double x1, double y0,
                                   double y1, double z0, double z1, double A);
    static void DrawDomeTexSegmentB(double s0, double s1, double t0, double t1, double x0,
                                    double x1, double y0, double y1, double z0, double z1, double A);
    // Longitude and latitude (each over 3.14159) of the cube-face point (R, U, F).
    static void GetERPosition(double R, double U, double F, double& X, double& Y);

    void MakeListFisheye4(double A);
    void MakeListFisheye3(double A);
    void MakeListsDual();
    void MakeListsSpherical();
    void MakeListsER();

    void MakeStencilBegin();
    void MakeStencilEnd();
    void MakeCirclePatternOnStencil();
    void GatherGLSetting(bool add, int w, int h);
    void GatherFishEye(double A, bool add, int w, int h, int unused, bool depth, int count);
    void GatherDualFishEye(bool add, int w, int h, int unused, bool depth);
    void GatherSphericalFishEye(bool add, int w, int h, int unused, bool depth);
    void GatherEquirectangular(bool add, int w, int h, int unused, bool depth);

    double mdFisheyeListDegree;
    int miPartSize = 0;
    int miGatherHeight = 0;
    FBO_cls* mpCFBOParts[PART_MAX];
    bool mbMadeListsER = false;
    bool mbMadeListsDual = false;
    bool mbMadeListsSpherical = false;
    GLuint miListsFisheye4[4];
    GLuint miListsFisheye3[3];
    GLuint miListsER[6];
    GLuint miListsSpherical[6];
    GLuint miListsDual[6];

private:
    // Binds part i's colour texture (its depth texture when asked and present), clamped and
    // linearly filtered; false when the part has nothing to bind.
    bool BindPart(int i, bool depth);
    // The "MaskBG" square behind the parts, or additive blending when adding.
    void DrawBackground(bool add);
    // Gather set-up after the clear: no depth test, the disc mask (0 none, 1 one disc, 2 two
    // discs side by side), the background and a white material; EndParts undoes the mask.
    void BeginParts(bool add, int w, int h, int discs);
    void EndParts();
    void GatherSixParts(const GLuint* lists, bool add, int w, int h, bool depth, int discs);
    // One fisheye face list over the 480 by 480 grid (columns from i0 to i1).
    void CompileFisheyeFace(GLuint list, int face, double A, int i0, int i1, bool mirrored);
};
