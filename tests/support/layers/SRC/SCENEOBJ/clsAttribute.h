#pragma once
#include "CORE/clsDown.h"
#include "MODIFIER/clsMod.h"
