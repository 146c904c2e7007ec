#pragma once
#include "CORE/clsDown.h"
#include "MODIFIER/clsMod.h"
#include "PARAMETER/clsGroup.h"
