// Particle objects drawn on the test program's GL context: a particle file written from a list
// of particles (position, type, size) in the default binary layout, the object pointed at it,
// and the scene drawn into an off-screen target through the scene's drawing call.
#pragma once
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>
#include <vector>

#include "CORE/clsPosition.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DRAW/clsSceneObjCtrlDraw.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/ParticleTestFiles.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/DRAW/clsParticleForRenderDraw.h"
#include "SIMDATA/clsParticleForRender.h"
#include "support/GLRegistryFixture.h"
#include "support/OffscreenTarget.h"
#include "support/TestUtil.h"

namespace ptest {

struct P {
    float x, y, z;
    int type;
    float size;
};

// A particle file: its header count and time, then x y z, type and size per particle.
inline std::string FileOf(const std::vector<P>& ps)
{
    std::string s;
    hvtest::Put<int>(s, (int)ps.size());
    hvtest::Put<float>(s, 0.0f);
    for (const P& p : ps) {
        hvtest::Put<float>(s, p.x);
        hvtest::Put<float>(s, p.y);
        hvtest::Put<float>(s, p.z);
        hvtest::Put<int>(s, p.type);
        hvtest::Put<float>(s, p.size);
    }
    return s;
}

// n particles on a square grid of side 2 in the plane z = 0, row by row from (-1, -1); types
// cycle through `types`.
inline std::vector<P> Grid(int side, int types, float size)
{
    std::vector<P> ps;
    for (int j = 0; j < side; j++)
        for (int i = 0; i < side; i++) {
            const float step = side > 1 ? 2.0f / (float)(side - 1) : 0.0f;
            ps.push_back({-1.0f + step * (float)i, -1.0f + step * (float)j, 0.0f, (int)(ps.size() % (size_t)types), size});
        }
    return ps;
}

using Target = hvtest::OffscreenTarget;

class ParticleGL : public GLRegistryFixture {
protected:
    void SetUp() override
    {
        GLRegistryFixture::SetUp();
        InitializeShapes();
        simtest::SetClock(100, 0);
    }
    void TearDown() override
    {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLRegistryFixture::TearDown();
    }

    SceneObjCtrl_cls* Scene() { return ClassProvider_cls::GetPCSceneObjCtrl(); }

    // A particle object reading one file of these particles.
    Particle_cls* AddParticles(const wxString& name, const std::vector<P>& ps)
    {
        ReadText("SceneObjCtrl::New::Particle_cls::ANY::" + name + "\n");
        auto* p = static_cast<Particle_cls*>(Scene()->GetPCFromName(name));
        if (!p) return nullptr;
        SetFile(p, ps);
        Scene()->Select("", false, false, false);
        return p;
    }
    // Points the object at a new file of these particles.
    void SetFile(Particle_cls* p, const std::vector<P>& ps)
    {
        const std::string file = mDir.Write(std::string(p->GetStrName().utf8_str()) + wxString::Format("_%d.bin", mFiles++).ToStdString(), FileOf(ps));
        p->mCDataSequence.SetBodyFromData(0LL);
        p->mCPath.SetBodyFromData(wxString::FromUTF8(file.c_str()));
    }
    // Sets a material group's values at every time (its first key).
    static void SetGroup(MaterialParticle_cls* m, const char* group, double a, double b = 0, double c = 0)
    {
        m->GetPCParamGroup(group)->SetInitValue(a, b, c, 0.0);
    }

    // Clears the target and sets the view: orthographic over [-h, h]^2 looking down -z from
    // z = 5, or a perspective frustum from z = 6 that shows about the same square at z = 0.
    static void BeginFrame(Target& target, double h = 1.25, bool perspective = false)
    {
        target.Bind();
        // What a drawer called directly (without the object's attribute push) may have left.
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        if (perspective)
            glFrustum(-h / 6, h / 6, -h / 6, h / 6, 1, 50);
        else
            glOrtho(-h, h, -h, h, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (perspective) glTranslatef(0, 0, -6);
    }
    // The object's render data made ready for sample 0, as the scene's drawing does first.
    static void Prepare(Particle_cls* p)
    {
        p->mProcessedMark = 0;
        p->PrepareDraw(0, 0, true);
        ParticleForRenderDraw_cls::SetColorCurveTexture(*p->mpCCurrent);
    }

    // One scene drawing call into the target (see BeginFrame), all four matrices given.
    void DrawScene(Target& target, double h = 1.25, bool perspective = false, bool guides = false,
                   bool picking = false)
    {
        BeginFrame(target, h, perspective);
        float m[16], mi[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        for (int i = 0; i < 16; i++) mi[i] = (i % 5 == 0) ? 1.0f : 0.0f;
        if (perspective) mi[14] = 6;
        PositionAndDirection_cls eye, next;
        eye.mPosition = Position_cls(0, 0, perspective ? 6 : 5);
        next = eye;
        int light = GL_LIGHT0;
        if (picking) {
            glSelectBuffer(64, mSelect);
            glRenderMode(GL_SELECT);
        }
        SceneObjCtrlDraw_cls::GLDrawObjects(*Scene(), guides, false, true, light, 0, 0, eye, next, m, mi, m, mi,
                                           nullptr, !perspective, picking);
        if (picking) glRenderMode(GL_RENDER);
    }

    // Pixels of the target brighter than the threshold in the sum of red, green and blue.
    static int Lit(const std::vector<unsigned char>& px, int threshold = 30) { return CountLit(px, threshold); }

    hvtest::TempDir mDir;
    int mFiles = 0;
    GLuint mSelect[64] = {};
};

}  // namespace ptest
