#pragma once
// The programming library's entry points, fetched by name into one table
// for the process. The library is ours and linked (platform/isp), so
// binding cannot fail for a missing file; a name it lacked would leave its
// entry null and the binding answer FALSE.

#include "platform/base/WinTypes.h"
#include "platform/isp/Atisp.h"

struct FlipBinding {
#define FLIP_BINDING_ENTRY(name, params) \
    using PFN_##name = int(*) params;    \
    PFN_##name name = nullptr;
    ISP_ENTRY_POINTS(FLIP_BINDING_ENTRY)
#undef FLIP_BINDING_ENTRY

    static constexpr int EntryCount = 30;
    // The names in the library's order.
    static const char* const Names[EntryCount];

    // The process-wide table.
    static FlipBinding& Get();
    // Fetches all names; TRUE when every one was found.
    BOOL Bind();
};
