// A real 3D view in a shown frame for the viewport tests: paint it and wait for the frame,
// read its render buffers, grab what the window shows, and build small scenes from OBJ text.
#pragma once
#include <wx/frame.h>

#include <chrono>
#include <string>

#include "GLCANVAS/CanvasTestUtil.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsView3D.h"
#include "WIDGETCTRL/WidgetTestUtil.h"
#include "support/GLRegistryFixture.h"

namespace canvastest {

class ViewFixture : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        wtest::InstallArtProvider();
        mpFrame = wtest::NewShownFrame("view", wxSize(480, 360));
        mpView = new View3D_cls(mpFrame);
        mpFrame->SendSizeEvent();
        wtest::Pump(150);
        mpCanvas = mpView->mpCGLCanvas;
        ASSERT_NE(mpCanvas, nullptr);
        // Small buffers keep the software renderer quick.
        mpView->mCBufSizeIdx.SetBodyFromData(0);
        mpView->mC1stBufSizeIdx.SetBodyFromData(0);
    }
    void TearDown() override
    {
        if (mpFrame) mpFrame->Destroy();
        wtest::Pump(60);
        GLRegistryFixture::TearDown();
    }

    // Asks for a frame and waits until the paint has rendered it.
    bool Render(int timeoutMs = 8000)
    {
        mpCanvas->RefreshEX();
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            wtest::Pump(20);
            if (!mpCanvas->mbRequestRedraw && !mpCanvas->mbPainting) return true;
        }
        return false;
    }

    // A buffer of the canvas as it was left by the last paint.
    Image Read(FBO_cls* fbo)
    {
        mpCanvas->SetGLContext(true);
        return ReadFBO(fbo);
    }

    // What the canvas shows on screen.
    wxImage Shot() { return wtest::Grab(mpCanvas); }

    wxFrame* mpFrame = nullptr;
    View3D_cls* mpView = nullptr;
    GLCanvas_cls* mpCanvas = nullptr;
};

}  // namespace canvastest
