# Shared build helpers: every folder is a static library named morvex_<name>.
find_package(Threads REQUIRED)

set(MORVEX_WARNINGS -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor -Wno-unused-parameter)
# clang (the fuzz build): the window classes declare Create with the
# arguments of their own kind, which hides the base overloads on purpose.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND MORVEX_WARNINGS -Wno-overloaded-virtual)
endif()
# GCC 12 at -O3 (the Release build) warns of overlapping copies inside
# libstdc++'s basic_string::_M_replace, reached by a short literal assigned
# to a string or added to a string temporary ("." + std::to_string(n)): the
# compiler's own false positive (GCC bugs 105329, 105651), at every such
# line. Only there; the other builds keep the warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND MORVEX_WARNINGS $<$<CONFIG:Release>:-Wno-restrict>)
endif()
if(MORVEX_WERROR)
  list(APPEND MORVEX_WARNINGS -Werror)
endif()

# A sanitized build (its own build folder, see scripts/test-sanitized):
# every target of ours, the build's own tools included, is compiled and
# linked with AddressSanitizer and UndefinedBehaviorSanitizer, and any
# report ends the program, so a test with a report fails.
option(MORVEX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(MORVEX_SANITIZE)
  set(MORVEX_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${MORVEX_SANITIZE_FLAGS})
  add_link_options(${MORVEX_SANITIZE_FLAGS})
  # The sanitizers' checks make GCC see uninitialised reads in the standard
  # library (std::regex, std::function) that are not there; the normal build
  # keeps this warning.
  list(APPEND MORVEX_WARNINGS -Wno-maybe-uninitialized)
endif()

function(morvex_warnings target)
  target_compile_options(${target} PRIVATE ${MORVEX_WARNINGS})
endfunction()

# morvex_library(<name> <folder>... [EXCLUDE <file>...]): a static library
# of the folders' sources, without the files named after EXCLUDE (paths
# from the source root; a program's entry file). Folders without sources
# yet make no library; dependants use morvex_link_if_present().
function(morvex_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCLUDE")
  # Kept even for a library without sources yet: the layer check places
  # every folder.
  set_property(GLOBAL PROPERTY MORVEX_FOLDERS_${name} ${arg_UNPARSED_ARGUMENTS})
  set(srcs "")
  foreach(folder ${arg_UNPARSED_ARGUMENTS})
    file(GLOB_RECURSE folder_srcs CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
    list(APPEND srcs ${folder_srcs})
  endforeach()
  foreach(file ${arg_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_SOURCE_DIR}/${file})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_library(morvex_${name} STATIC ${srcs})
  target_include_directories(morvex_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  morvex_warnings(morvex_${name})
endfunction()

# Our libraries are always linked whole: model classes register themselves
# by name from static initialisers, which an archive would otherwise drop
# when nothing else refers to their object file. Every link of a morvex
# library goes through these functions, so the link feature is the same
# everywhere.
#
# Of the layered libraries only the highest one asked for is linked: it
# brings every layer below it in order, where naming them again could put
# a whole archive twice on the line (a list that leaves out a layer in the
# middle did).
function(morvex_link_if_present target)
  set(top "")
  set(top_index -1)
  foreach(lib ${ARGN})
    if(TARGET morvex_${lib})
      list(FIND MORVEX_LAYERS ${lib} index)
      if(index EQUAL -1)
        target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,morvex_${lib}>")
      elseif(index GREATER top_index)
        set(top ${lib})
        set(top_index ${index})
      endif()
    endif()
  endforeach()
  if(top)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,morvex_${top}>")
  endif()
endfunction()

# The libraries from the bottom layer up; each library links every present
# library below it, and a folder includes only folders of its own layer or
# below (the architecture test checks this, and lists where not).
#   base        MFC core, kernel, files, registry, resources
#   soap        the web service's SOAP client on gSOAP (platform/soap)
#   dao         database files on SQLCipher
#   gdi         GDI and GDI+ on Cairo and Pango, printing
#   user        window manager, messages, standard controls, the displays
#   gtkdisplay  real windows through GTK 3
#   gl          OpenGL contexts over OSMesa for the 3-D plots (platform/gl)
#   afx         the application framework
#   media       session video playback (FFmpeg and ALSA in a loaded module)
#   model       object-model core: tree, type ids, blobs, units, errors,
#               output formats, globals; drawing and message-box helpers
#   db          recordsets, table objects, database files and upgrade
#   config      configuration model: collections, properties, dashboards
#   session     personal-file and signal model, file objects, analysis
#   devices     bike transports (FTDI over tty, hidapi, device notices)
#   isp         model-A firmware programming: library entries, HEX reader,
#               bootloader client
#   device      communication with both bike models
#   controls    owner-drawn controls, styles, charts, grids, calendars
#   views       person-file documents, frames, bars and views
#   race        races
#   plot3d      3D plots
#   dialogs     dialog grids and dialogs
#   app         the application shell: it runs the dialogs of every layer
# The device layer writes into the persons and records of session/, which
# reach their communication only through small interfaces, so session/ lies
# below device/. The bike transports sit right below device/, their only
# user, so the layers under it do not link them; the programming library
# beside them (it opens the adapter through them) is used by device/ only.
# The SOAP client needs only base/; the upload in dialogs/ is its user.
set(MORVEX_LAYERS base soap dao gdi user gtkdisplay gl afx media model db config session devices isp device controls views race plot3d dialogs app)

function(morvex_link_layers)
  set(below "")
  foreach(lib ${MORVEX_LAYERS})
    if(TARGET morvex_${lib})
      # Nearest layer first, so the link line is already in dependency
      # order and no archive has to be repeated (a repeated whole archive
      # defines everything twice).
      foreach(dep ${below})
        target_link_libraries(morvex_${lib} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,morvex_${dep}>")
      endforeach()
      list(PREPEND below ${lib})
    endif()
  endforeach()
  # The layer order with each library's folders, for the architecture test.
  # The resource tables (res/) lie below every layer.
  set(text "# library folder... from the bottom layer up; written by the build\nres res\n")
  foreach(lib ${MORVEX_LAYERS})
    get_property(folders GLOBAL PROPERTY MORVEX_FOLDERS_${lib})
    if(NOT folders)
      message(FATAL_ERROR "Layer ${lib} has no morvex_library() call")
    endif()
    list(JOIN folders " " folders_text)
    string(APPEND text "${lib} ${folders_text}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/morvex_layers.txt CONTENT "${text}")
endfunction()
