# Shared build helpers: every folder is a static library named morvex_<name>.
find_package(Threads REQUIRED)

set(MORVEX_WARNINGS -Wall -Wextra -Wshadow=local -Wnon-virtual-dtor -Wno-unused-parameter)
if(MORVEX_WERROR)
  list(APPEND MORVEX_WARNINGS -Werror)
endif()

function(morvex_warnings target)
  target_compile_options(${target} PRIVATE ${MORVEX_WARNINGS})
endfunction()

# morvex_library(<name> <folder>): a static library of the folder's sources.
# A folder without sources yet makes no library; dependants use
# morvex_link_if_present().
function(morvex_library name folder)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  if(NOT srcs)
    return()
  endif()
  add_library(morvex_${name} STATIC ${srcs})
  target_include_directories(morvex_${name} PUBLIC ${CMAKE_SOURCE_DIR})
  morvex_warnings(morvex_${name})
endfunction()

function(morvex_link_if_present target)
  foreach(lib ${ARGN})
    if(TARGET morvex_${lib})
      target_link_libraries(${target} PRIVATE morvex_${lib})
    endif()
  endforeach()
endfunction()
