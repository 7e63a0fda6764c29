#pragma once
// What a dashboard message takes from a module: its key, its two name texts
// and, of a statistics module, the entries it shows (one per session). The
// module class (a layer above) implements it; an object without it gives
// empty texts and no entries.

#include "platform/base/CString.h"

class CMorvexObj;

class CMONotifyModule {
public:
    virtual ~CMONotifyModule() = default;
    virtual CString GetNotifyKey() const = 0;
    virtual CString GetNotifyName() const = 0;
    virtual CString GetNotifyShortName() const = 0;
    // Null outside the entries.
    virtual CMorvexObj* GetNotifyEntry(int nIndex) const = 0;
};
