#pragma once
#include "MODIFIER/clsMod.h"
#include "SCENEOBJ/DATAVIEWER/clsViewer.h"
