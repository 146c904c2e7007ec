#include "CORE/clsDown.h"
#include "clsDown.h"
#include <vector>
#include "MYGL/clsGL.h"
#include "clsApp.h"
#include "TIME/clsModel.h"
