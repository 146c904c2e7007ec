// Picking: the scene is drawn once more through a tiny frustum around the pointer in GL
// selection mode, every object under its own GL name; the reference table maps a name back
// to its object. The same small render without selection mode is the view's loupe.
#pragma once
#include <GL/gl.h>

#include <vector>

class FBO_cls;
class PositionAndDirection_cls;
class SceneObj_cls;

class Hittest_cls {
public:
    static const int kSelectBufferSize = 100;  // 25 hit records of 4 ints
    enum { IMAGE_SIZE = 128 };

    Hittest_cls();
    ~Hittest_cls();
    Hittest_cls(const Hittest_cls&) = delete;
    Hittest_cls& operator=(const Hittest_cls&) = delete;

    // The scene draw's side: emptied at its start, one entry per GL name in drawing order.
    void ClearReferTable();
    void SetReferTable(SceneObj_cls* object);
    bool IsObjectInTable(SceneObj_cls* object) const;

    // Binds the pick buffer with a frustum of 0.03 of the view around (cx, cy) of the unit
    // square; with select set, GL collects hits instead of drawing.
    void HitTestBegin(PositionAndDirection_cls& pose, double angle, double cx, double cy, bool select);
    // Ends the pick render; the object drawn last under the pointer, or null.
    SceneObj_cls* HitTestEnd(bool select);
    // The hit evaluation alone (selection mode ends here).
    SceneObj_cls* GetPCFromBuffer();
    // The last pick render as the loupe, at (64, 4) in the current pixel projection.
    void Draw(int canvasW, int canvasH, int imageW, int imageH);

    FBO_cls* mpCFBO = nullptr;
    GLuint mSelectBuffer[kSelectBufferSize];
    std::vector<SceneObj_cls*> mVpCReferTable;
};
