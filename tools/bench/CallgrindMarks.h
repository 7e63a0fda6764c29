#pragma once
// Callgrind's instrumentation marks where valgrind's header is installed,
// nothing otherwise: a benchmark's counted section builds either way.

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(name)
#endif
