// What the particle drawing benchmarks share: a GL window and context with the services, an
// off-screen target with an orthographic view of [-1, 1] x [-0.75, 0.75], and a particle object
// "Bench" read from a one-particle file, whose render data a benchmark then replaces.
#pragma once
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "CORE/clsHalfFloat.h"
#include "GLBenchApp.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsParticleForRender.h"

namespace hvbench {

// The bare side's draw: n positions of the buffer vbo as GL_POINTS through the program in use.
inline void DrawBarePoints(unsigned int vbo, long long n)
{
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glDrawArrays(GL_POINTS, 0, (GLsizei)n);
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// The off-screen target with the orthographic view of [-1, 1] x [-0.75, 0.75].
inline void MakeParticleTarget(int w, int h)
{
    MakeOffscreenTarget(w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -0.75, 0.75, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Replaces the render data by n particles of one type and the given size, spread at random
// over the view and over depth (a depth of 0 keeps them on z = 0), with these parameter bits.
// With types above 1, each particle takes one of that many types at random (their bits are
// bits[0 .. types - 1]) and with sizeMax above size a size at random between the two.
inline void FillRandomParticles(ParticleForRender_cls& d, long long n, float size, float depth,
                                unsigned char bits, int types = 1, const unsigned char* typeBits = nullptr,
                                float sizeMax = 0.0f)
{
    const bool values[3] = {false, false, false};
    const unsigned char bits0[1] = {bits};
    d.SetPerTypeValues(types, types > 1 && typeBits ? typeBits : bits0, types > 1 && typeBits ? types : 1);
    if (!d.Allocate(n, false, true, false, true, false, values, false, false, false)) {
        std::fprintf(stderr, "no memory for %lld particles\n", n);
        std::exit(1);
    }
    unsigned int seed = 1u;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return (float)(seed >> 8) / 16777216.0f;
    };
    for (long long i = 0; i < n; i++) {
        d.mpXYZ[i][0] = 2.0f * next() - 1.0f;
        d.mpXYZ[i][1] = 1.5f * next() - 0.75f;
        d.mpXYZ[i][2] = depth > 0 ? depth * (next() - 0.5f) : 0.0f;
        d.mpSize[i] = sizeMax > size ? size + (sizeMax - size) * next() : size;
        d.mpType[i] = (unsigned char)(types > 1 ? std::min(types - 1, (int)(next() * (float)types)) : 0);
        d.mpID[i] = (int)i;
        d.mpSortIndex[i].mIndex = (int)i;
    }
    d.mChangeCounter++;
    d.mSortCounter++;
}

// Row `row` (emission, diffuse, specular, ambient) of the render data's colour table at S and
// T, as the drawers' nearest lookup reads it.
inline void TableRow(const ParticleForRender_cls& d, float s, float t, int row, float* rgb)
{
    const int w = ParticleForRender_cls::TEXEL_WIDTH, h = 4 * std::max(1, d.mNumColorCurveMaterial);
    t += 0.25f * (float)row;
    const int x = std::clamp((int)std::floor(s * (float)w), 0, w - 1);
    const int y = std::clamp((int)std::floor(t * (float)h), 0, h - 1);
    unsigned short half[4];
    std::copy_n(&d.mpColorCurveTexHalf[((size_t)y * w + x) * 4], 4, half);
    float rgba[4];
    HalfFloat_cls().Half2Singles(rgba, half, 4);
    std::copy_n(rgba, 3, rgb);
}

// Starts wx with a GL context, the services and a w x h target, makes the particle object from
// a file of one particle of this size and runs body(object); 1 when there is no display or GL.
template <class Body>
int RunWithParticleObject(int argc, char** argv, int w, int h, float seedSize, Body body)
{
    return RunWithGLWindow(argc, argv, [&](wxGLCanvas*) {
        MakeParticleTarget(w, h);
        ScratchFolder dir("hv_bench_particles");
        const std::string file = dir.File("seed.bin");
        {
            std::ofstream out(file, std::ios::binary);
            const int count = 1;
            const float header = 0, xyz[3] = {0, 0, 0};
            const int type = 0;
            out.write((const char*)&count, 4);
            out.write((const char*)&header, 4);
            out.write((const char*)xyz, 12);
            out.write((const char*)&type, 4);
            out.write((const char*)&seedSize, 4);
        }
        ReadProjectText("SceneObjCtrl::New::Particle_cls::ANY::Bench\n");
        auto* particle = static_cast<Particle_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Bench"));
        particle->mCDataSequence.SetBodyFromData(0LL);
        particle->mCPath.SetBodyFromData(wxString::FromUTF8(file.c_str()));
        body(particle);
        return 0;
    });
}

}  // namespace hvbench
