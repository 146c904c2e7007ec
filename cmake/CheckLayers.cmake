# Checks that includes point down the layers (see HvLayers.cmake): a model file includes no
# GL header, no wx GUI header and no header of the GL/widget or application layers; a GL/widget
# file includes no application header. Every offending line is printed as file:line and the
# script fails, which fails the build.
#   cmake -DHV_ROOT=<source root> [-DHV_STAMP=<file touched on success>] -P CheckLayers.cmake
if(NOT HV_ROOT)
  message(FATAL_ERROR "HV_ROOT is not set")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/HvLayers.cmake")

# wx headers of the base library (no display needed); every other wx header is GUI.
set(HV_WX_BASE_HEADERS
  afterstd any anystr app apptrait archive arrstr atomic base64 beforestd buffer build
  chartype checkeddelete chkconf clntdata cmdargs cmdline confbase config containr convauto cpp crt
  datetime datstrm dde debug defs dir dlist dynarray dynlib dynload encconv event evtloop
  except ffile file fileconf filefn filename filesys flags fontenc fs_arc fs_filter fs_mem
  fs_zip fswatcher hash hashmap hashset iconloc init intl iosfwrap ipc ipcbase kbdstate list
  localedefs log longlong math memconf memory memtext mimetype module mousestate msgout
  msgqueue mstream numformatter object platform platinfo power process ptr_scpd ptr_shrd
  recguard regex scopedarray scopedptr scopeguard secretstore sharedptr snglinst sstream stack
  stackwalk stdpaths stdstream stopwatch strconv stream string stringimpl stringops strvararg
  sysopt tarstrm tbarbase_base textbuf textfile thread thrimpl time timer tls tokenzr
  translation txtstrm typeinfo uilocale unichar uri url ustring utils variant vector version
  versioninfo volume weakref wfstream wx wxchar wxcrt wxcrtbase wxcrtvararg wxprec xlocale xti
  xtictor xtihandler xtiprop xtistrm zipstrm zstream)

file(GLOB_RECURSE files RELATIVE "${HV_ROOT}" "${HV_ROOT}/SRC/*.h" "${HV_ROOT}/SRC/*.cpp")
file(GLOB top RELATIVE "${HV_ROOT}" "${HV_ROOT}/*.h" "${HV_ROOT}/*.cpp")
list(APPEND files ${top})
list(SORT files)

set(errors "")
foreach(rel ${files})
  hv_layer_of("${rel}" layer)
  if(layer STREQUAL "" OR layer STREQUAL "app")
    continue()
  endif()
  hv_layer_rank(${layer} rank)
  get_filename_component(dir "${rel}" DIRECTORY)
  file(STRINGS "${HV_ROOT}/${rel}" lines)
  set(n 0)
  foreach(line IN LISTS lines)
    math(EXPR n "${n} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(kind "${CMAKE_MATCH_1}")
    set(inc "${CMAKE_MATCH_2}")
    set(why "")
    if(kind STREQUAL "<")
      if(rank EQUAL 0)
        if(inc MATCHES "^GL/" OR inc MATCHES "^(glut|freeglut|png|libpng/png)\\.h$")
          set(why "a GL or image library header")
        elseif(inc MATCHES "^wx/(.+)\\.h$")
          set(name "${CMAKE_MATCH_1}")
          list(FIND HV_WX_BASE_HEADERS "${name}" idx)
          if(idx EQUAL -1)
            set(why "a wx GUI header (model code may use wx base headers only)")
          endif()
        endif()
      endif()
    else()
      # Quoted includes resolve next to the file first, then from SRC/, then from the root.
      set(target "")
      if(EXISTS "${HV_ROOT}/${dir}/${inc}" AND NOT dir STREQUAL "")
        set(target "${dir}/${inc}")
      elseif(EXISTS "${HV_ROOT}/SRC/${inc}")
        set(target "SRC/${inc}")
      elseif(EXISTS "${HV_ROOT}/${inc}")
        set(target "${inc}")
      endif()
      if(NOT target STREQUAL "")
        get_filename_component(target "${target}" ABSOLUTE BASE_DIR "${HV_ROOT}")
        file(RELATIVE_PATH target "${HV_ROOT}" "${target}")
        hv_layer_of("${target}" tlayer)
        if(NOT tlayer STREQUAL "")
          hv_layer_rank(${tlayer} trank)
          if(trank GREATER rank)
            set(why "a header of the ${tlayer} layer")
          endif()
        endif()
      endif()
    endif()
    if(NOT why STREQUAL "")
      string(APPEND errors "${HV_ROOT}/${rel}:${n}: error: ${layer} code includes ${why}: ${inc}\n")
    endif()
  endforeach()
endforeach()

if(NOT errors STREQUAL "")
  message("${errors}Layers point one way: model <- GL/widgets <- application (cmake/HvLayers.cmake).")
  message(FATAL_ERROR "upward includes found")
endif()
if(HV_STAMP)
  file(TOUCH "${HV_STAMP}")
endif()
