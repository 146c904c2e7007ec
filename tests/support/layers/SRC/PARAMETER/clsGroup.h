#pragma once
#include "TIME/clsModel.h"
#include "SCRIPT/clsLua.h"
