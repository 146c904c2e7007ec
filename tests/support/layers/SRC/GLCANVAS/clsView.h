#pragma once
#include "WIDGETCTRL/EX/clsWidget.h"
#include "TIME/clsModel.h"
