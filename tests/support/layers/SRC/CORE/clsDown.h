#pragma once
#include <wx/string.h>
#include <wx/window.h>
#include <GL/gl.h>
