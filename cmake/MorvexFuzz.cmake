# The fuzz build: every library and tool instrumented for coverage with
# AddressSanitizer and UndefinedBehaviorSanitizer; only the fuzz targets
# link libFuzzer's driver (tools/fuzz).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "MORVEX_FUZZ needs clang (configure with CC=clang CXX=clang++)")
endif()

set(MORVEX_FUZZ_SANITIZERS address,undefined)
add_compile_options(-fsanitize=fuzzer-no-link,${MORVEX_FUZZ_SANITIZERS} -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=${MORVEX_FUZZ_SANITIZERS})

# clang knows no -Wshadow=local; its nearest is the local shadowing check.
list(TRANSFORM MORVEX_WARNINGS REPLACE "^-Wshadow=local$" "-Wshadow-uncaptured-local")
# The gcc build keeps our code free of warnings; clang's own (the macros'
# missing override marks and the like) must not stop the fuzz build.
list(REMOVE_ITEM MORVEX_WARNINGS -Werror)
list(APPEND MORVEX_WARNINGS -Wno-inconsistent-missing-override)
