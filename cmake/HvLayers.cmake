# The floors of the program and the rule that puts every source file on one of them. Each floor
# may include its own headers and those of the floors below it, never those above.
#   model   SRC/CORE, FILEIO, PARAMETER, TIME, PREFERENCE, SCRIPT, SCENEOBJ, SIMDATA, MODIFIER,
#           FILTER (with their subfolders), except any folder named DRAW at any depth; inside it
#           SRC/CORE includes no other model folder
#   glres   GL resources: SRC/MYGL, SRC/GLSL, SRC/GRAPHIC
#   widgets SRC/WIDGETCTRL and its subfolders, except the panel folders listed for views
#   views   every other folder under SRC/ (GLCANVAS, TIMELINE, MAINCANVAS, GRAPH, ...),
#           every DRAW folder, and the panel folders of WIDGETCTRL: PANEL (the panel factory),
#           SCENE, PROPERTY, DATAPANEL, FORMAT, MODIFIER, TEXT
#   app     the files at the top of the source tree (main.cpp, clsMain, clsFrameMain, the file
#           that creates every service and connects the floors' hooks)
# A new folder under SRC/ lands on the views floor unless it is listed here.
# Inside the model every folder has a floor of its own, lowest first (HV_MODEL_FLOORS):
#   CORE        registry pointers, model hooks, settings items, text, maths, threads, files
#   PREFERENCE  preferences, mouse assignments, shortcut tables
#   TIME        clock, undo history, motion blur and ensemble settings
#   PARAMETER   keyframed parameters and their groups with expressions
#   BASE        the scene base: the headers of the classes everything in the scene shares
#               (attributes and their clones, scene objects and their control, meshes,
#               primitives, the viewer clone, the particle render buffer), HV_SCENE_BASE_FILES
#   MODIFIER    modifiers and their executors
#   SIMDATA     sequences, snapshots, readers and the data preparations (which run executors)
#   SCENEOBJ    everything else of SCENEOBJ with DATAVIEWER: the objects' code, the control that
#               creates every kind, the data viewers that own sequences
#   SCRIPT      the Lua scene interface, completion, the named texts
#   FILTER      the post-process filters: their settings, the stack, its text and commands, the
#               kind table
#   FILEIO      the project reader and writer, which offer lines to every owner
# Between two of them only the edges of HV_MODEL_EDGES ("from>to") are allowed, each pointing
# down; a folder without a floor, an edge not listed and an include of a file outside every
# floor all fail. A lower folder reaches a higher one only through a hook the higher one fills,
# or an interface CORE declares.
# Used by CMakeLists.txt to build one library per floor and by CheckLayers.cmake to check includes.

set(HV_MODEL_FOLDERS CORE FILEIO PARAMETER TIME PREFERENCE SCRIPT SCENEOBJ SIMDATA MODIFIER FILTER)
set(HV_GLRES_FOLDERS MYGL GLSL GRAPHIC)
set(HV_WIDGET_VIEW_FOLDERS PANEL SCENE PROPERTY DATAPANEL FORMAT MODIFIER TEXT)
set(HV_LAYERS model glres widgets views app)
set(HV_SCENE_BASE_FILES
  SRC/SCENEOBJ/clsAttribute.h SRC/SCENEOBJ/clsAttributeClone.h
  SRC/SCENEOBJ/clsSceneObj.h SRC/SCENEOBJ/clsSceneObjCtrl.h SRC/SCENEOBJ/clsMeshObj.h
  SRC/SCENEOBJ/clsMeshBase2.h SRC/SCENEOBJ/clsTree2D.h SRC/SCENEOBJ/clsWavefrontMaterial.h
  SRC/SCENEOBJ/clsPrimitive.h SRC/SCENEOBJ/DATAVIEWER/clsViewerClone.h
  SRC/SCENEOBJ/DATAVIEWER/clsViewerClone.cpp SRC/SIMDATA/clsParticleForRender.h)
set(HV_MODEL_FLOORS CORE PREFERENCE TIME PARAMETER BASE MODIFIER SIMDATA SCENEOBJ SCRIPT FILTER FILEIO)
set(HV_MODEL_EDGES
  PREFERENCE>CORE
  TIME>CORE TIME>PREFERENCE
  PARAMETER>CORE PARAMETER>TIME
  BASE>CORE
  MODIFIER>CORE MODIFIER>TIME MODIFIER>PARAMETER MODIFIER>BASE
  SIMDATA>CORE SIMDATA>PREFERENCE SIMDATA>TIME SIMDATA>PARAMETER SIMDATA>BASE SIMDATA>MODIFIER
  SCENEOBJ>CORE SCENEOBJ>PREFERENCE SCENEOBJ>TIME SCENEOBJ>PARAMETER SCENEOBJ>BASE
  SCENEOBJ>MODIFIER SCENEOBJ>SIMDATA
  SCRIPT>CORE SCRIPT>TIME SCRIPT>PARAMETER SCRIPT>BASE SCRIPT>SCENEOBJ
  FILTER>CORE FILTER>TIME FILTER>PARAMETER FILTER>BASE FILTER>SIMDATA FILTER>SCENEOBJ
  FILEIO>CORE FILEIO>PREFERENCE FILEIO>TIME FILEIO>BASE FILEIO>SCRIPT FILEIO>FILTER)

# hv_layer_of(<path relative to the source root> <out var>): one of HV_LAYERS, or "" (elsewhere).
function(hv_layer_of rel out)
  set(layer "")
  if(rel MATCHES "/DRAW/")
    set(layer views)
  elseif(rel MATCHES "^SRC/([^/]+)/")
    set(top "${CMAKE_MATCH_1}")
    list(FIND HV_MODEL_FOLDERS "${top}" model)
    list(FIND HV_GLRES_FOLDERS "${top}" glres)
    set(sub -1)
    if(rel MATCHES "^SRC/WIDGETCTRL/([^/]+)/")
      list(FIND HV_WIDGET_VIEW_FOLDERS "${CMAKE_MATCH_1}" sub)
    endif()
    if(model GREATER -1)
      set(layer model)
    elseif(glres GREATER -1)
      set(layer glres)
    elseif(top STREQUAL "WIDGETCTRL" AND sub EQUAL -1)
      set(layer widgets)
    else()
      set(layer views)
    endif()
  elseif(NOT rel MATCHES "/")
    set(layer app)
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# hv_layer_rank(<layer> <out var>): 0 for the model up to 4 for the application.
function(hv_layer_rank layer out)
  list(FIND HV_LAYERS "${layer}" rank)
  if(rank EQUAL -1)
    set(rank 4)
  endif()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# hv_model_floor(<path relative to the source root> <out var>): the model floor of a file, one
# of HV_MODEL_FLOORS or a model folder that has none; "" outside the model and in DRAW folders.
function(hv_model_floor rel out)
  set(floor "")
  list(FIND HV_SCENE_BASE_FILES "${rel}" base)
  if(rel MATCHES "/DRAW/")
    set(floor "")
  elseif(base GREATER -1)
    set(floor BASE)
  elseif(rel MATCHES "^SRC/([^/]+)/")
    list(FIND HV_MODEL_FOLDERS "${CMAKE_MATCH_1}" model)
    if(model GREATER -1)
      set(floor "${CMAKE_MATCH_1}")
    endif()
  endif()
  set(${out} "${floor}" PARENT_SCOPE)
endfunction()
