# Runs the layer check on this folder's small tree and expects it to fail with exactly these
# file:line messages (the allowed includes in it must pass unreported).
execute_process(
  COMMAND ${CMAKE_COMMAND} -DHV_ROOT=${CMAKE_CURRENT_LIST_DIR} -P ${CHECK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed a tree with upward includes")
endif()
set(root "${CMAKE_CURRENT_LIST_DIR}")
set(expected
  "${root}/SRC/CORE/clsDown.cpp:4: error: model code includes a header of the gl layer: MYGL/clsGL.h"
  "${root}/SRC/CORE/clsDown.cpp:5: error: model code includes a header of the app layer: clsApp.h"
  "${root}/SRC/CORE/clsDown.h:3: error: model code includes a wx GUI header (model code may use wx base headers only): wx/window.h"
  "${root}/SRC/CORE/clsDown.h:4: error: model code includes a GL or image library header: GL/gl.h"
  "${root}/SRC/MYGL/clsGL.h:2: error: gl code includes a header of the app layer: clsApp.h")
string(REGEX MATCHALL "[^\n]*: error: [^\n]*" found "${err}")
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n" found "${found}")
  message(FATAL_ERROR "unexpected messages:\n${found}")
endif()
message(STATUS "the check reports each upward include with its file and line")
