// The legend's drawing: on each pass a transparent layer as large as the frame with the time
// text and, for the target, a colour bar with a ruler per colour curve, laid over the frame with
// the "Overlay" program. The text is rendered again only when its text or font changed. GUI
// thread, with the painting canvas's context current.
#pragma once
#include <wx/string.h>

#include <memory>
#include <vector>

#include "CORE/clsDrawPart.h"
#include "MYGL/clsGLTexture.h"
#include "MYGL/clsMatrix2D.h"

class ColorCurve_cls;
class FBO_cls;
class Legend_cls;
class Tics_cls;

class LegendDraw_cls : public DrawPart_cls, public Matrix2D_cls {
public:
    // The legend's drawing part, made on first use and deleted with the legend.
    static LegendDraw_cls& Of(Legend_cls& legend);
    explicit LegendDraw_cls(Legend_cls& legend);
    ~LegendDraw_cls() override;
    LegendDraw_cls(const LegendDraw_cls&) = delete;
    LegendDraw_cls& operator=(const LegendDraw_cls&) = delete;

    // Makes and fills the layer of one pass: W x H pixels, laid over the frame by Begin.
    void MakeLegendLayer(int w, int h, std::vector<float> passepartout);
    void Begin(std::vector<float> passepartout);
    // Ends the program and deletes the layer.
    void End();
    // Renders the time text again when its text or font changed.
    void MakeTextTexture();
    void DrawColorCurve(ColorCurve_cls* curve, int x, int y, int w, int h);
    void DrawTics(ColorCurve_cls* curve, int x, int y, int w, int h, int rulerHeight, float r, int fontIndex, int ticScale);

    Legend_cls& mrCLegend;
    FBO_cls* mpCLayer = nullptr;  // owned; only during a pass
    std::unique_ptr<Tics_cls> mpCTics;
    GLTexture_cls mCTextTexture;
    GLTexture_cls mCTicTexture;
    int mTextWidth = 0;
    int mTextHeight = 0;
    wxString mstrCachedText;
    wxString mstrCachedFont;
};
