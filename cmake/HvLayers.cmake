# The floors of the program and the rule that puts every source file on one of them. Each floor
# may include its own headers and those of the floors below it, never those above.
#   model   SRC/CORE, FILEIO, PARAMETER, TIME, PREFERENCE, SCRIPT, SCENEOBJ, SIMDATA, MODIFIER
#           (with their subfolders), except any folder named DRAW at any depth; inside it
#           SRC/CORE includes no other model folder
#   glres   GL resources: SRC/MYGL, SRC/GLSL, SRC/GRAPHIC
#   widgets SRC/WIDGETCTRL and its subfolders, except the panel folders listed for views
#   views   every other folder under SRC/ (GLCANVAS, TIMELINE, MAINCANVAS, GRAPH, FILTER, ...),
#           every DRAW folder, and the panel folders of WIDGETCTRL: PANEL (the panel factory),
#           SCENE, PROPERTY, DATAPANEL, FORMAT, MODIFIER, TEXT
#   app     the files at the top of the source tree (main.cpp, clsMain, clsFrameMain, the file
#           that creates every service and connects the floors' hooks)
# A new folder under SRC/ lands on the views floor unless it is listed here.
# Inside the model, the scene's folders point one way too (hv_scene_rank):
#   scene base  the headers of the classes everything in the scene shares (attributes, scene
#               objects and their control, meshes, primitives, the clones a preparation reads,
#               the particle render buffer), listed in HV_SCENE_BASE_FILES; they include CORE
#               and each other only
#   MODIFIER    modifiers and their executors
#   SIMDATA     sequences, snapshots, readers and the data preparations (which run executors)
#   SCENEOBJ    everything else of SCENEOBJ with DATAVIEWER: the objects' code, the control that
#               creates every kind, the data viewers that own sequences
# A lower one reaches a higher one only through a hook that the higher one fills.
# Used by CMakeLists.txt to build one library per floor and by CheckLayers.cmake to check includes.

set(HV_MODEL_FOLDERS CORE FILEIO PARAMETER TIME PREFERENCE SCRIPT SCENEOBJ SIMDATA MODIFIER)
set(HV_GLRES_FOLDERS MYGL GLSL GRAPHIC)
set(HV_WIDGET_VIEW_FOLDERS PANEL SCENE PROPERTY DATAPANEL FORMAT MODIFIER TEXT)
set(HV_LAYERS model glres widgets views app)
set(HV_SCENE_BASE_FILES
  SRC/SCENEOBJ/clsAttribute.h SRC/SCENEOBJ/clsAttributeClone.h SRC/SCENEOBJ/clsAttributeClone.cpp
  SRC/SCENEOBJ/clsSceneObj.h SRC/SCENEOBJ/clsSceneObjCtrl.h SRC/SCENEOBJ/clsMeshObj.h
  SRC/SCENEOBJ/clsMeshBase2.h SRC/SCENEOBJ/clsTree2D.h SRC/SCENEOBJ/clsWavefrontMaterial.h
  SRC/SCENEOBJ/clsPrimitive.h SRC/SCENEOBJ/DATAVIEWER/clsViewerClone.h
  SRC/SCENEOBJ/DATAVIEWER/clsViewerClone.cpp SRC/SIMDATA/clsParticleForRender.h)
set(HV_SCENE_FLOORS "the scene base" MODIFIER SIMDATA SCENEOBJ)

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

# hv_scene_rank(<path relative to the source root> <out var>): the floor inside the scene part
# of the model, 0 (scene base) up to 3 (SCENEOBJ), or -1 for files outside it and DRAW folders.
function(hv_scene_rank rel out)
  set(rank -1)
  list(FIND HV_SCENE_BASE_FILES "${rel}" base)
  if(rel MATCHES "/DRAW/")
    set(rank -1)
  elseif(base GREATER -1)
    set(rank 0)
  elseif(rel MATCHES "^SRC/MODIFIER/")
    set(rank 1)
  elseif(rel MATCHES "^SRC/SIMDATA/")
    set(rank 2)
  elseif(rel MATCHES "^SRC/SCENEOBJ/")
    set(rank 3)
  endif()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()
