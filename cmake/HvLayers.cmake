# The three layers of the program and the rule that puts every source file in one of them.
#   model: SRC/CORE, FILEIO, PARAMETER, TIME, PREFERENCE, SCRIPT, SCENEOBJ, SIMDATA, MODIFIER
#          (with their subfolders), except any folder named DRAW at any depth
#   gl:    every other folder under SRC/ (MYGL, GLSL, GRAPHIC, GLCANVAS, WIDGETCTRL, panels)
#          and every DRAW folder
#   app:   the files at the top of the source tree (main.cpp, clsMain, clsFrameMain, the file
#          that creates every service)
# Used by CMakeLists.txt to build the libraries and by CheckLayers.cmake to check includes.

set(HV_MODEL_FOLDERS CORE FILEIO PARAMETER TIME PREFERENCE SCRIPT SCENEOBJ SIMDATA MODIFIER)

# hv_layer_of(<path relative to the source root> <out var>): model, gl, app or "" (elsewhere).
function(hv_layer_of rel out)
  set(layer "")
  if(rel MATCHES "^SRC/([^/]+)/")
    set(top "${CMAKE_MATCH_1}")
    list(FIND HV_MODEL_FOLDERS "${top}" idx)
    if(idx GREATER -1 AND NOT rel MATCHES "/DRAW/")
      set(layer model)
    else()
      set(layer gl)
    endif()
  elseif(NOT rel MATCHES "/")
    set(layer app)
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

function(hv_layer_rank layer out)
  if(layer STREQUAL "model")
    set(${out} 0 PARENT_SCOPE)
  elseif(layer STREQUAL "gl")
    set(${out} 1 PARENT_SCOPE)
  else()
    set(${out} 2 PARENT_SCOPE)
  endif()
endfunction()
