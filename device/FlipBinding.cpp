/*
 * Expands the one macro list ISP_ENTRY_POINTS three times, to count the entries, to spell their
 * names and to fetch their addresses, so the table follows the list without being edited by hand.
 */
#include "device/FlipBinding.h"

#define FLIP_BINDING_COUNT(name, params) +1
static_assert(0 ISP_ENTRY_POINTS(FLIP_BINDING_COUNT) == FlipBinding::EntryCount);
#undef FLIP_BINDING_COUNT

const char* const FlipBinding::Names[FlipBinding::EntryCount] = {
#define FLIP_BINDING_NAME(name, params) #name,
    ISP_ENTRY_POINTS(FLIP_BINDING_NAME)
#undef FLIP_BINDING_NAME
};

FlipBinding& FlipBinding::Get()
{
    static FlipBinding binding;
    return binding;
}

BOOL FlipBinding::Bind()
{
    BOOL bAll = TRUE;
#define FLIP_BINDING_FETCH(name, params)                                   \
    name = reinterpret_cast<PFN_##name>(IspGetProcAddress(#name));         \
    bAll = bAll && name != nullptr;
    // A miss makes bAll FALSE for good, yet the names after it are still fetched.
    ISP_ENTRY_POINTS(FLIP_BINDING_FETCH)
#undef FLIP_BINDING_FETCH
    return bAll;
}
