// The GL part of a custom grid: its lines, circles or cube faces in the grid material's colour
// and its labels facing the viewer.
#pragma once

class CustomGrid_cls;

class CustomGridDraw_cls {
public:
    // Draws the whole grid; the GL state is restored afterwards.
    static void GLDraw(CustomGrid_cls& grid);
    // One square grid in a plane: n + 1 line pairs from start in steps of step, in one
    // GL_LINES block; c is the plane's coordinate on the third axis.
    static void DrawXY(float c, float min, float max, float start, int n, float step);
    static void DrawXZ(float c, float min, float max, float start, int n, float step);
    static void DrawYZ(float c, float min, float max, float start, int n, float step);
    static void DrawLabel(CustomGrid_cls& grid, float x, float y, float z, float scale, int index);

    // Divisions drawn at most: project text may carry any count.
    static const int msMaxDivisions = 10000;
};
