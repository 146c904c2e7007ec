// A real 3D view in a shown frame for the viewport tests: paint it and wait for the frame,
// read its render buffers, grab what the window shows, and build small scenes from OBJ text.
#pragma once
#include <wx/frame.h>

#include <chrono>
#include <string>

#include "GLCANVAS/CanvasTestUtil.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsView3D.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "support/TestUtil.h"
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

    // Asks for a frame and waits until the paint has rendered it; false only for a hang.
    bool Render(int timeoutMs = hvtest::kHangGuardMs)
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

    // A cube of the given half size as an OBJ mesh object at (x, y, z), in its file colours.
    MeshObj_cls* AddBox(const wxString& name, double x, double y, double z, double half)
    {
        std::string obj;
        for (int i = 0; i < 8; ++i)
            obj += wxString::Format("v %g %g %g\n", (i & 1 ? half : -half), (i & 2 ? half : -half), (i & 4 ? half : -half))
                       .ToStdString();
        obj += "f 1 3 4 2\nf 5 6 8 7\nf 1 2 6 5\nf 3 7 8 4\nf 1 5 7 3\nf 2 4 8 6\n";
        ReadText("SceneObjCtrl::New::MeshObj_cls::ANY::" + name + "\n");
        auto* mesh = static_cast<MeshObj_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName(name));
        if (!mesh) return nullptr;
        mesh->mCPath.SetBodyFromData(wxString::FromUTF8(mDir.Write(std::string(name.utf8_str()) + ".obj", obj)));
        mesh->mCUseMaterial.SetBodyFromData(0);
        mesh->GetPCParamGroup("Position", "")->SetInitValue(x, y, z, 0.0);
        return mesh;
    }

    LightSource_cls* AddLight(const wxString& name, const char* type, double x, double y, double z)
    {
        ReadText(wxString("SceneObjCtrl::New::LightSource_cls::") + type + "::" + name + "\n");
        auto* light = static_cast<LightSource_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName(name));
        if (light) light->GetPCParamGroup("Position", "")->SetInitValue(x, y, z, 0.0);
        return light;
    }

    // The camera "Camera" at (10, 0, 0) looking down -X with Z up, and the view following it.
    Camera_cls* FollowNewCamera()
    {
        ReadText("SceneObjCtrl::New::Camera_cls::ANY::Camera\n");
        auto* camera = static_cast<Camera_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Camera"));
        if (!camera) return nullptr;
        camera->GetPCParamGroup("Position", "")->SetInitValue(10.0, 0.0, 0.0, 0.0);
        camera->GetPCParamGroup("RotationEuler", "")->SetInitValue(0.0, 0.0, 180.0, 0.0);
        mpView->mCFollow.SetBodyFromData(1);
        return camera;
    }

    hvtest::TempDir mDir;
    wxFrame* mpFrame = nullptr;
    View3D_cls* mpView = nullptr;
    GLCanvas_cls* mpCanvas = nullptr;
};

}  // namespace canvastest
