// The panels of the particle modifiers' and data processes' panel copies: tweak, apparent size,
// size by dependency, filtering, downsizing, exclusion and merging, with the rows each shows by
// its settings and its owner's sort kind.
#pragma once
#include "MODIFIER/clsModifyApparentSize.h"
#include "MODIFIER/clsModifyParticleSize.h"
#include "MODIFIER/clsParticleDownsizing.h"
#include "MODIFIER/clsParticleExclude.h"
#include "MODIFIER/clsParticleFiltering.h"
#include "MODIFIER/clsParticleMerge.h"
#include "MODIFIER/clsParticleTweak.h"

class MultiInputPanel_cls;
class SceneObj_cls;
class wxWindow;

class ParticleModifierPanel_cls {
public:
    static MultiInputPanel_cls* GetPCNewPanel(ParticleTweakBuffer_cls& copy, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanel(ModifyApparentSizeBuffer_cls& copy, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanel(ModifyParticleSizeBuffer_cls& copy, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanel(ParticleFilteringBuffer_cls& copy, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanel(ParticleDownsizingBuffer_cls& copy, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanel(ParticleExcludeBuffer_cls& copy, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanel(ParticleMergeBuffer_cls& copy, wxWindow* parent);
    // The warning when the owner does not sort (no depth keys to work with).
    static bool HideAndShow(ModifyApparentSizeBuffer_cls& copy, SceneObj_cls* owner);
    // The warning for the dependencies on stored values.
    static bool HideAndShow(ModifyParticleSizeBuffer_cls& copy, SceneObj_cls* owner);
    // The list row for index and ID, the comparison row for distance, and the warning for a
    // distance without sorting.
    static bool HideAndShow(ParticleFilteringBuffer_cls& copy, SceneObj_cls* owner);
    // The owner's sort kind; 0 for an owner that has none.
    static long long GetSortType(SceneObj_cls* owner);
};
