# Shared build helpers: every folder is a static library named morvex_<name>.
find_package(Threads REQUIRED)

set(MORVEX_WARNINGS -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor -Wno-unused-parameter)
if(MORVEX_WERROR)
  list(APPEND MORVEX_WARNINGS -Werror)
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
function(morvex_link_if_present target)
  foreach(lib ${ARGN})
    if(TARGET morvex_${lib})
      target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,morvex_${lib}>")
    endif()
  endforeach()
endfunction()

# The folders from the bottom layer up; each library links every present
# library below it. The device layer writes into the persons and records of
# session/, which reach their communication only through small interfaces,
# so session/ lies below device/. The bike transports (platform/devices) sit
# right below device/, their only user, so the layers under it do not link
# them. The application shell (app/) is the top: it runs the dialogs of
# every layer; the document, frame and bar bases it shares with the views
# lie in views/.
set(MORVEX_LAYERS base dao gdi user gtkdisplay afx model session devices device controls views race plot3d dialogs app)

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
endfunction()
