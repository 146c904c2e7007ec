#pragma once
#include "PARAMETER/clsGroup.h"
#include "SCENEOBJ/clsObj.h"
#include "SIMDATA/clsData.h"
#include "vendor/GL/glad.h"
