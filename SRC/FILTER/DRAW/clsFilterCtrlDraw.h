// The GL part of the filter stack: the chain of full-frame passes and the buffers it keeps
// between paints. GUI thread, with the painting canvas's context current.
#pragma once
#include <cstddef>
#include <vector>

#include "CORE/clsDrawPart.h"
#include "CORE/clsPosition.h"

class Camera_cls;
class FBO_cls;
class FilterCtrl_cls;

class FilterCtrlDraw_cls : public DrawPart_cls {
public:
    // The stack's drawing part, made on first use and deleted with the stack (or when it is
    // cleared), which releases the buffers it keeps.
    static FilterCtrlDraw_cls& Of(FilterCtrl_cls& ctrl);
    explicit FilterCtrlDraw_cls(FilterCtrl_cls& ctrl) : mrCCtrl(ctrl) {}
    ~FilterCtrlDraw_cls() override;
    FilterCtrlDraw_cls(const FilterCtrlDraw_cls&) = delete;
    FilterCtrlDraw_cls& operator=(const FilterCtrlDraw_cls&) = delete;

    // The chain: the filtered image of source (eye 0 or 1). The result is the source itself, or
    // a buffer this part keeps (named mscPassBufferName or "mpCFBOforNavigatorLayer"), which the
    // caller uses until its paint ends and does not delete.
    FBO_cls* GetNewPCFilterProcessed(FBO_cls* source, std::vector<float> passepartout,
                                     PositionAndDirection_cls pose, Camera_cls* camera,
                                     FBO_cls* depthSource, bool navigatorShown, int eye);
    // Releases the buffers the chain keeps (GL objects: with the context current).
    void ReleaseChainBuffers();

    static const char* const mscPassBufferName;

    FilterCtrl_cls& mrCCtrl;
    FBO_cls* mpCFBOforNavigatorLayer[2] = {nullptr, nullptr};
    // Pass outputs kept between paints, two per eye and size, written in turn; the least
    // recently used set goes when a further size comes.
    struct PassBuffers_cls {
        int mWidth = 0, mHeight = 0, mEye = 0;
        unsigned long mUse = 0;
        FBO_cls* mpCBuffer[2] = {nullptr, nullptr};
    };
    std::vector<PassBuffers_cls> mVCPassBuffers;
    unsigned long mPassUse = 0;
    static constexpr size_t kPassBufferSets = 4;

private:
    PassBuffers_cls& GetPassBuffers(int w, int h, int eye);
    void ReleasePassBuffers();
    void ReleaseNavigatorLayers();
};
