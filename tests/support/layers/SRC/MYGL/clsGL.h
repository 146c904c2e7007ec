#pragma once
#include "clsApp.h"
#include "CORE/clsDown.h"
#include <GL/gl.h>
#include "WIDGETCTRL/EX/clsWidget.h"
