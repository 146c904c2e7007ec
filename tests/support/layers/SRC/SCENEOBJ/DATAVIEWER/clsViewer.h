#pragma once
#include "SCENEOBJ/clsObj.h"
