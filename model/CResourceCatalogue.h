#pragma once
// Language catalogues: files beside the program that hold its resources
// (string table, and later dialogs and menus) in another language. They are
// data, never code: a catalogue is opened by its absolute path in the
// program's folder, not looked up by bare name along a search path, so a
// file of that name elsewhere (the working directory, a library path) is
// never picked up.
//
// Reading the catalogue format belongs to the resources layer
// (AfxLoadResourceCatalogue), which is the loader unless another is set.
// With none set, no catalogue loads and the program stays in its own
// (English) resources.

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

class CResourceCatalogueLoader {
public:
    virtual ~CResourceCatalogueLoader() = default;
    // Opens the catalogue at an absolute path that exists. Its module
    // handle (for AfxSetResourceHandle), or null with the last error set
    // when the file is not a readable catalogue. A catalogue stays open
    // until the process ends.
    virtual HINSTANCE LoadCatalogue(const CString& strPath) = 0;

    static CResourceCatalogueLoader* Get();
    // Installs (null removes); returns the previous one.
    static CResourceCatalogueLoader* Set(CResourceCatalogueLoader* pLoader);
};

// The program's folder, where catalogues are looked for; empty until
// start-up sets it. A relative folder is made absolute when it is set.
void SetResourceCatalogueFolder(LPCTSTR lpszFolder);
CString GetResourceCatalogueFolder();

// The absolute path of a catalogue file name in the program's folder;
// empty while the folder is not set.
CString GetResourceCataloguePath(LPCTSTR lpszFileName);

// Loads the catalogue of that file name from the program's folder. Null
// when it cannot, with the last error telling why: ERROR_PATH_NOT_FOUND
// when the folder is not set, ERROR_FILE_NOT_FOUND when the file is
// missing, ERROR_NOT_SUPPORTED when no loader is installed, otherwise the
// loader's own.
HINSTANCE LoadResourceCatalogue(LPCTSTR lpszFileName);
