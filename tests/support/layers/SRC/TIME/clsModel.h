#pragma once
#include "FILEIO/clsReader.h"
