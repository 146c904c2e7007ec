#pragma once
#include "GLCANVAS/clsView.h"
#include "WIDGETCTRL/EX/clsWidget.h"
