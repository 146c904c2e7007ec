#pragma once
#include "clsApp.h"
#include "CORE/clsDown.h"
#include <GL/gl.h>
