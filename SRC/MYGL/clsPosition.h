// Poses are plain maths shared with the model (worker threads sort particles by view depth);
// they live in CORE. This name stays for the drawing code that includes it.
#pragma once
#include "CORE/clsPosition.h"
