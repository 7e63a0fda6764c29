#pragma once
// Captions of the analysis modules by module key, and whether a text is a
// key at all. The module key table and the captions' string ids belong to
// the person-file layer, which installs its provider when it starts; until
// then no key has a caption and no text is a key.

#include "platform/base/CString.h"

class CAnalyseModuleNames {
public:
    virtual ~CAnalyseModuleNames() = default;
    // The caption of the module whose key equals the key ignoring case;
    // empty when the key is unknown or its caption has no text.
    virtual CString GetAnalyseModuleName(LPCTSTR lpszKey) const = 0;
    // The type id of the key's module class (keys compare without regard
    // to case), -1 for a text that is no key.
    virtual int GetKeyTypeId(LPCTSTR) const { return -1; }

    static CAnalyseModuleNames* Get();
    // Installs (or with null removes) the provider; returns the previous one.
    static CAnalyseModuleNames* Set(CAnalyseModuleNames* pNames);
};

// The installed provider's caption, empty while there is none.
CString GetAnalyseModuleName(LPCTSTR lpszKey);
// The installed provider's type id of the key, -1 while there is none.
int GetAnalyseModuleKeyTypeId(LPCTSTR lpszKey);
