# Runs the layer check on this folder's small tree and expects it to fail with exactly these
# file:line messages (the allowed includes in it must pass unreported).
execute_process(
  COMMAND ${CMAKE_COMMAND} -DHV_ROOT=${CMAKE_CURRENT_LIST_DIR} -P ${CHECK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with upward includes")
endif()
set(root "${CMAKE_CURRENT_LIST_DIR}")
set(list "(C, C++, POSIX, Lua, zlib, wx base)")
set(expected
  "${root}/SRC/CORE/clsDown.cpp:4: error: model code includes a header of the glres floor: MYGL/clsGL.h"
  "${root}/SRC/CORE/clsDown.cpp:5: error: model code includes a header of the app floor: clsApp.h"
  "${root}/SRC/CORE/clsDown.cpp:6: error: model code includes a model header outside CORE (CORE is the model's ground floor): TIME/clsModel.h"
  "${root}/SRC/CORE/clsDown.h:3: error: model code includes a wx GUI header (model code may use wx base headers only): wx/window.h"
  "${root}/SRC/CORE/clsDown.h:4: error: model code includes a header outside the model's list ${list}: GL/gl.h"
  "${root}/SRC/CORE/clsDown.h:5: error: model code includes a quoted name that is no file of the project (outside headers take <>): wx/window.h"
  "${root}/SRC/CORE/clsDown.h:6: error: model code includes a header outside the model's list ${list}: GLES2/gl2.h"
  "${root}/SRC/CORE/clsDown.h:7: error: model code includes a header outside the model's list ${list}: epoxy/gl.h"
  "${root}/SRC/CORE/clsDown.h:8: error: model code includes through a macro (the check cannot see what it names): HV_GL_HEADER"
  "${root}/SRC/MODIFIER/clsMod.h:4: error: model code includes a header of SIMDATA, above MODIFIER inside the model: SIMDATA/clsData.h"
  "${root}/SRC/MODIFIER/clsMod.h:5: error: model code includes a header of SCENEOBJ, above MODIFIER inside the model: SCENEOBJ/clsObj.h"
  "${root}/SRC/MYGL/clsGL.h:2: error: glres code includes a header of the app floor: clsApp.h"
  "${root}/SRC/MYGL/clsGL.h:5: error: glres code includes a header of the widgets floor: WIDGETCTRL/EX/clsWidget.h"
  "${root}/SRC/PARAMETER/clsGroup.h:3: error: model code includes a header of SCRIPT, above PARAMETER inside the model: SCRIPT/clsLua.h"
  "${root}/SRC/SCENEOBJ/clsAttribute.h:3: error: model code includes a header of MODIFIER, above the scene base inside the model: MODIFIER/clsMod.h"
  "${root}/SRC/SCENEOBJ/clsAttribute.h:4: error: model code includes a header of PARAMETER, which the scene base does not include (no edge BASE>PARAMETER in HV_MODEL_EDGES): PARAMETER/clsGroup.h"
  "${root}/SRC/SCRIPT/clsLua.h:4: error: model code includes a header of SIMDATA, which SCRIPT does not include (no edge SCRIPT>SIMDATA in HV_MODEL_EDGES): SIMDATA/clsData.h"
  "${root}/SRC/SCRIPT/clsLua.h:5: error: model code includes a file outside every floor: vendor/GL/glad.h"
  "${root}/SRC/SIMDATA/clsData.h:3: error: model code includes a header of SCENEOBJ, above SIMDATA inside the model: SCENEOBJ/DATAVIEWER/clsViewer.h"
  "${root}/SRC/TIME/clsModel.h:2: error: model code includes a header of FILEIO, above TIME inside the model: FILEIO/clsReader.h"
  "${root}/SRC/WIDGETCTRL/EX/clsWidget.h:4: error: widgets code includes a header of the views floor: GLCANVAS/clsView.h"
  "${root}/SRC/WIDGETCTRL/EX/clsWidget.h:5: error: widgets code includes a header of the views floor: WIDGETCTRL/PANEL/clsFactory.h")
string(REGEX MATCHALL "[^\n]*: error: [^\n]*" found "${err}")
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n" found "${found}")
  message(FATAL_ERROR "unexpected messages:\n${found}")
endif()

# A model folder added to the list without a floor of its own inside the model fails as well,
# whatever its files include (a copy of the rules with one more folder, on a tree that passes).
set(scratch "${CMAKE_CURRENT_BINARY_DIR}/hv_layers_newfolder")
file(REMOVE_RECURSE "${scratch}")
get_filename_component(rules "${CHECK}" DIRECTORY)
file(COPY "${rules}/HvLayers.cmake" "${CHECK}" DESTINATION "${scratch}/cmake")
file(APPEND "${scratch}/cmake/HvLayers.cmake" "list(APPEND HV_MODEL_FOLDERS NEWMODEL)\n")
file(WRITE "${scratch}/SRC/NEWMODEL/clsNew.h" "#pragma once\n#include \"CORE/clsBase.h\"\n")
file(WRITE "${scratch}/SRC/CORE/clsBase.h" "#pragma once\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DHV_ROOT=${scratch} -P ${scratch}/cmake/CheckLayers.cmake
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${scratch}")
if(rc EQUAL 0 OR NOT err MATCHES "error: model folder NEWMODEL has no place in HV_MODEL_FLOORS")
  message(FATAL_ERROR "the check passed a model folder without a floor:\n${err}")
endif()

# The layout document draws the model's floors in the order the check has them.
include("${rules}/HvLayers.cmake")
set(chain "")
foreach(floor ${HV_MODEL_FLOORS})
  if(floor STREQUAL "BASE")
    list(APPEND chain "the scene base")
  else()
    list(APPEND chain "`${floor}`")
  endif()
endforeach()
string(REPLACE ";" " ← " chain "${chain}")
file(READ "${rules}/../docs/LAYOUT.md" layout)
string(REGEX REPLACE "[ \n]+" " " layout "${layout}")
string(FIND "${layout}" "${chain}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "docs/LAYOUT.md does not draw the model's floors as HV_MODEL_FLOORS has them: ${chain}")
endif()
message(STATUS "the check reports each upward or unlisted include with its file and line")
