#pragma once
// Captions of the analysis modules by module key. The module key table and
// the captions' string ids belong to the person-file layer, which installs
// its provider when it starts; until then no key has a caption.

#include "platform/base/CString.h"

class CAnalyseModuleNames {
public:
    virtual ~CAnalyseModuleNames() = default;
    // The caption of the module whose key equals the key ignoring case;
    // empty when the key is unknown or its caption has no text.
    virtual CString GetAnalyseModuleName(LPCTSTR lpszKey) const = 0;

    static CAnalyseModuleNames* Get();
    // Installs (or with null removes) the provider; returns the previous one.
    static CAnalyseModuleNames* Set(CAnalyseModuleNames* pNames);
};

// The installed provider's caption, empty while there is none.
CString GetAnalyseModuleName(LPCTSTR lpszKey);
