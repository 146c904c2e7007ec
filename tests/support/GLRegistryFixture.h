// The registry's services with the test program's GL context current, and project text run
// through the dispatcher as a file or an undo step is read.
#pragma once
#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "FILEIO/clsProjectReader.h"
#include "MYGL/clsVBOCameraBox.h"
#include "MYGL/clsVBOCone.h"
#include "MYGL/clsVBOCube.h"
#include "MYGL/clsVBOCylinder.h"
#include "MYGL/clsVBOEmpty.h"
#include "MYGL/clsVBOPlane.h"
#include "MYGL/clsVBOSphere.h"
#include "support/GLTestContext.h"
#include "support/RegistryFixture.h"

class GLRegistryFixture : public RegistryFixture {
protected:
    void SetUp() override
    {
        auto& gl = hvtest::GLTestContext::Get();
        ASSERT_TRUE(gl.IsOk());
        gl.MakeCurrent();
        RegistryFixture::SetUp();
        while (glGetError() != GL_NO_ERROR) {
        }
    }

public:
    // The registry's shared shapes uploaded, in the canvas's one-time order.
    static void InitializeShapes()
    {
        ClassProvider_cls::GetPCVBOCameraBox()->Initialize();
        ClassProvider_cls::GetPCVBOCone()->Initialize();
        ClassProvider_cls::GetPCVBOCube()->Initialize();
        ClassProvider_cls::GetPCVBOCylinder()->Initialize();
        ClassProvider_cls::GetPCVBOEmpty()->Initialize();
        ClassProvider_cls::GetPCVBOPlane()->Initialize();
        ClassProvider_cls::GetPCVBOSphere()->Initialize();
    }

    // GL_LIGHT0 on as a plain white parallel light from the direction (taken through the
    // current model-view), without ambient part, cone or fade.
    static void PlainLight0(float x, float y, float z)
    {
        const float direction[4] = {x, y, z, 0}, white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
        glLightfv(GL_LIGHT0, GL_POSITION, direction);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT0, GL_AMBIENT, black);
        glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, 180);
        glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1);
        glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0);
        glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0);
        glEnable(GL_LIGHT0);
    }

    // The w x h pixels at the origin of the read buffer, once drawing has finished.
    static std::vector<unsigned char> ReadFrame(int w, int h)
    {
        glFinish();
        return hvtest::ReadPixelsRGBA(0, 0, w, h);
    }
    // Pixels whose red, green and blue add up to more than the threshold.
    static int CountLit(const std::vector<unsigned char>& px, int threshold = 30)
    {
        int n = 0;
        for (size_t i = 0; i + 3 < px.size(); i += 4) n += px[i] + px[i + 1] + px[i + 2] > threshold;
        return n;
    }

protected:
    static void ReadText(const wxString& text)
    {
        const wxScopedCharBuffer bytes = text.utf8_str();
        unsigned char* buf = new unsigned char[bytes.length() + 1];  // the reader frees it
        std::memcpy(buf, bytes.data(), bytes.length() + 1);
        ClassProvider_cls::GetPCProjectReader()->ReadProject(buf, false);
    }
};
