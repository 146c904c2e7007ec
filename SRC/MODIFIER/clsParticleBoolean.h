// Keeps or cuts particles inside another object's shape.
// For now the boolean base's settings only; its evaluation comes with the particle viewer.
#pragma once
#include "MODIFIER/clsBooleanBase.h"

class ParticleBoolean_cls : public BooleanBase_cls {
public:
    ParticleBoolean_cls(wxString name, wxString owner) : BooleanBase_cls("ParticleBoolean_cls", name, owner) {}
};

class ParticleBooleanBuffer_cls : public BooleanBufferBase_cls {
public:
    explicit ParticleBooleanBuffer_cls(ParticleBoolean_cls* source) : BooleanBufferBase_cls(source) {}
};
