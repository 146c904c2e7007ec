#pragma once
#include "MODIFIER/clsMod.h"
#include "SIMDATA/clsData.h"
#include "SCENEOBJ/DATAVIEWER/clsViewer.h"
