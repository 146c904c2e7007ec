// Fixed-function projection and model-view set-up: viewport, perspective frusta for a vertical
// view angle (whole, one tile, or a picking window), tiled orthographic boxes, the view of a
// pose, a pixel projection, and screen-space measures. GUI thread, context current.
#pragma once

class Position_cls;
class Direction_cls;

class GLPerspective_cls {
public:
    static void SetProjection(int width, int height);
    static void SetFrustum(int width, int height, double angle, double zNear, double zFar);
    static void SetFrustumTiled(int width, int height, double angle, double zNear, double zFar,
                                int tilesX, int tilesY, int tileX, int tileY, float offsetX,
                                float offsetY);
    static void SetFrustumPartial(int width, int height, double angle, double zNear, double zFar,
                                  double centerX, double centerY, double size);
    static void SetOrthoTiled(double halfSize, double zNear, double zFar, int tilesX, int tilesY,
                              int tileX, int tileY);
    static void SetModelView(Position_cls position, Direction_cls frame);
    static void SetModelView(double* matrix);
    static void Push2DMatrix(int width, int height);
    static void Pop2DMatrix();
    static void GetWindowCoordv(double* point, double* window);
    static double GetScaleForFixSizedObject(float* projection, float* modelViewT);

    // Half extents at the near plane of the frustum of a vertical angle in degrees.
    static void GetFrustumExtent(int width, int height, double angle, double zNear, double& right,
                                 double& top);
};
