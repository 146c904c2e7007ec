// The blur filter's passes: the "Blur" program per pass; with gamma correction every odd pass
// brings the image back through the "Exposure" program.
// GUI thread, with the painting canvas's context current.
#pragma once
class Blur_cls;

class BlurDraw_cls {
public:
    static void Begin(Blur_cls& f, int pass);
    static void BeginExposure(Blur_cls& f);
    static void End(Blur_cls& f);
};
