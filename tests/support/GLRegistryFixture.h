// The registry's services with the test program's GL context current, and project text run
// through the dispatcher as a file or an undo step is read.
#pragma once
#include <GL/gl.h>

#include <cstring>

#include "FILEIO/clsProjectReader.h"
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

    static void ReadText(const wxString& text)
    {
        const wxScopedCharBuffer bytes = text.utf8_str();
        unsigned char* buf = new unsigned char[bytes.length() + 1];  // the reader frees it
        std::memcpy(buf, bytes.data(), bytes.length() + 1);
        ClassProvider_cls::GetPCProjectReader()->ReadProject(buf, false);
    }
};
