#pragma once
// One text value of the registry, named by its full path ("Key\Sub\Value"),
// with a default for when it cannot be read. The serial port name that the
// USB driver assigns to a device is found this way.

#include "platform/base/CString.h"
#include "platform/base/Registry.h"

class CRegistryStringValue {
public:
    // Splits the path and reads the value once.
    CRegistryStringValue(LPCTSTR lpszFullPath, LPCTSTR lpszDefault, BOOL bAlwaysReread = FALSE,
                         HKEY hRoot = HKEY_LOCAL_MACHINE);
    virtual ~CRegistryStringValue() = default;
    CRegistryStringValue(const CRegistryStringValue&) = delete;
    CRegistryStringValue& operator=(const CRegistryStringValue&) = delete;

    // Reads the value: caches it and answers it, or answers the default
    // (cache left alone) when the key or the value cannot be read.
    CString ReadValue();
    // Reads again until a read succeeded, or on every call when always
    // reread is set; else the cached value.
    CString GetValue();

    const CString& GetKeyPath() const { return m_strKeyPath; }
    const CString& GetValueName() const { return m_strValueName; }

private:
    HKEY m_hRoot;
    CString m_strKeyPath;
    CString m_strValueName;
    CString m_strValue;
    CString m_strDefault;
    BOOL m_bRead = FALSE;
    BOOL m_bAlwaysReread;
};
