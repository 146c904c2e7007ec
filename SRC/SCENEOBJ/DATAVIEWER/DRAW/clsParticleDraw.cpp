#include "SCENEOBJ/DATAVIEWER/DRAW/clsParticleDraw.h"

#include "MODIFIER/clsSequenceRemap.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DRAW/clsBoxDraw.h"
#include "SCENEOBJ/DRAW/clsSceneObjDraw.h"
#include "SIMDATA/DRAW/clsDataSequenceDraw.h"
#include "SIMDATA/clsParticleSequence.h"

void ParticleDraw_cls::GLDraw(Particle_cls& particle, const SceneDrawPass_cls& pass, int status, int lightNum)
{
    (void)particle;
    (void)lightNum;
    if (pass.mbGuide) BoxDraw_cls::GLDrawBox(status);
}

void ParticleDraw_cls::DrawTL(Particle_cls& particle, wxDC& dc, TLPanelGeom_cls* geom, wxBitmap& strip, int left,
                              int top, int right, int height, double bandStart, double bandEnd)
{
    auto* remap = dynamic_cast<SequenceRemap_cls*>(particle.GetPCValidModifier("SequenceRemap"));
    DataSequenceDraw_cls::DrawTL(*particle.mpCParticleSequence, dc, geom, strip, left, top, right, height, bandStart,
                                 bandEnd, remap ? remap->GetPCRemapGroup() : nullptr, remap && remap->IsRepeat());
}
