#pragma once
#include "SCENEOBJ/clsAttribute.h"
#include "SIMDATA/clsParticleForRender.h"
#include "SIMDATA/clsData.h"
#include "SCENEOBJ/clsObj.h"
