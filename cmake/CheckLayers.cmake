# Checks that includes point down the floors (see HvLayers.cmake): a file includes headers of
# its own floor and of the floors below it only. Model files name outside headers from an
# allowlist (the C and C++ libraries, the POSIX calls in use, Lua, zlib and the wx base
# headers), so a GL, GUI or image header cannot slip in under another name. Everywhere a quoted
# include must name a file of the project, and an include through a macro is refused, since the
# check cannot see what it names. Every offending line is printed as file:line and the script
# fails, which fails the build. Inside the model every folder keeps its floor (HV_MODEL_FLOORS)
# and includes across folders only along the edges of HV_MODEL_EDGES.
#   cmake -DHV_ROOT=<source root> [-DHV_STAMP=<file touched on success>] -P CheckLayers.cmake
if(NOT HV_ROOT)
  message(FATAL_ERROR "HV_ROOT is not set")
endif()
include("${CMAKE_CURRENT_LIST_DIR}/HvLayers.cmake")

# Outside headers that model code may include with angle brackets.
set(HV_MODEL_STD_HEADERS
  algorithm any array atomic bitset cassert cctype cerrno cfenv cfloat charconv chrono cinttypes
  climits clocale cmath complex condition_variable csetjmp csignal cstdarg cstddef cstdint cstdio
  cstdlib cstring ctime cwchar cwctype deque exception execution filesystem forward_list fstream
  functional future initializer_list iomanip ios iosfwd iostream istream iterator limits list
  locale map memory memory_resource mutex new numeric optional ostream queue random ratio regex
  scoped_allocator set shared_mutex sstream stack stdexcept streambuf string string_view
  system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility
  valarray variant vector
  assert.h ctype.h errno.h fenv.h float.h inttypes.h limits.h locale.h math.h setjmp.h signal.h
  stdarg.h stddef.h stdint.h stdio.h stdlib.h string.h strings.h time.h wchar.h wctype.h
  unistd.h fcntl.h dirent.h langinfo.h pthread.h poll.h sched.h malloc.h spawn.h
  sys/stat.h sys/types.h sys/mman.h sys/time.h sys/resource.h sys/wait.h sys/sysinfo.h
  sys/statvfs.h
  lua.hpp lua.h lualib.h lauxlib.h luaconf.h zlib.h zconf.h)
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
# The model's own list must be whole and point down: every model folder has a floor, and every
# allowed edge joins two floors and goes to a lower one.
foreach(folder ${HV_MODEL_FOLDERS})
  list(FIND HV_MODEL_FLOORS "${folder}" at)
  if(at EQUAL -1)
    string(APPEND errors "${HV_ROOT}/cmake/HvLayers.cmake: error: model folder ${folder} has no place in HV_MODEL_FLOORS\n")
  endif()
endforeach()
foreach(edge ${HV_MODEL_EDGES})
  string(REPLACE ">" ";" pair "${edge}")
  list(GET pair 0 from)
  list(GET pair -1 to)
  list(FIND HV_MODEL_FLOORS "${from}" fr)
  list(FIND HV_MODEL_FLOORS "${to}" tr)
  if(fr EQUAL -1 OR tr EQUAL -1 OR NOT fr GREATER tr)
    string(APPEND errors "${HV_ROOT}/cmake/HvLayers.cmake: error: the model edge ${edge} does not point down HV_MODEL_FLOORS\n")
  endif()
endforeach()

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
    if(NOT line MATCHES "^[ \t]*#[ \t]*include")
      continue()
    endif()
    set(why "")
    set(inc "")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" inc "${line}")
      set(why "through a macro (the check cannot see what it names)")
    elseif(CMAKE_MATCH_1 STREQUAL "<")
      set(inc "${CMAKE_MATCH_2}")
      if(rank EQUAL 0)
        list(FIND HV_MODEL_STD_HEADERS "${inc}" allowed)
        if(inc MATCHES "^wx/(.+)\\.h$")
          list(FIND HV_WX_BASE_HEADERS "${CMAKE_MATCH_1}" allowed)
          if(allowed EQUAL -1)
            set(why "a wx GUI header (model code may use wx base headers only)")
          endif()
        elseif(allowed EQUAL -1)
          set(why "a header outside the model's list (C, C++, POSIX, Lua, zlib, wx base)")
        endif()
      endif()
    else()
      set(inc "${CMAKE_MATCH_2}")
      # Quoted includes resolve next to the file first, then from SRC/, then from the root.
      set(target "")
      if(EXISTS "${HV_ROOT}/${dir}/${inc}" AND NOT dir STREQUAL "")
        set(target "${dir}/${inc}")
      elseif(EXISTS "${HV_ROOT}/SRC/${inc}")
        set(target "SRC/${inc}")
      elseif(EXISTS "${HV_ROOT}/${inc}")
        set(target "${inc}")
      endif()
      if(target STREQUAL "")
        set(why "a quoted name that is no file of the project (outside headers take <>)")
      else()
        get_filename_component(target "${target}" ABSOLUTE BASE_DIR "${HV_ROOT}")
        file(RELATIVE_PATH target "${HV_ROOT}" "${target}")
        hv_layer_of("${target}" tlayer)
        if(tlayer STREQUAL "")
          # Only the floors' own files are headers of the program (not tests, tools or a copy
          # of a library kept in the tree).
          set(why "a file outside every floor")
        else()
          hv_layer_rank(${tlayer} trank)
          if(trank GREATER rank)
            set(why "a header of the ${tlayer} floor")
          elseif(rank EQUAL 0)
            hv_model_floor("${rel}" from)
            hv_model_floor("${target}" to)
            list(FIND HV_MODEL_FLOORS "${from}" fr)
            list(FIND HV_MODEL_FLOORS "${to}" tr)
            list(FIND HV_MODEL_EDGES "${from}>${to}" allowed)
            string(REPLACE "BASE" "the scene base" fname "${from}")
            string(REPLACE "BASE" "the scene base" tname "${to}")
            if(from STREQUAL to OR fr EQUAL -1 OR tr EQUAL -1 OR allowed GREATER -1)
              # Own folder; a folder without a floor is reported once above.
            elseif(from STREQUAL "CORE")
              # CORE is the model's ground floor: settings items, text, maths, threads and files
              # reach the rest of the model only through the interfaces CORE declares.
              set(why "a model header outside CORE (CORE is the model's ground floor)")
            elseif(tr GREATER fr)
              set(why "a header of ${tname}, above ${fname} inside the model")
            else()
              set(why "a header of ${tname}, which ${fname} does not include (no edge ${from}>${to} in HV_MODEL_EDGES)")
            endif()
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
  message("${errors}Floors point one way: model <- GL resources <- widgets <- views <- application; inside the model, along HV_MODEL_EDGES down HV_MODEL_FLOORS (cmake/HvLayers.cmake).")
  message(FATAL_ERROR "upward includes found")
endif()
if(HV_STAMP)
  file(TOUCH "${HV_STAMP}")
endif()
