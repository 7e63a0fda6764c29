#include "model/CResourceCatalogue.h"

#include "platform/base/FileSystem.h"
#include "platform/base/LastError.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/Resources.h"

namespace {

// The resources layer reads the catalogue format; tests may install another.
class CFileCatalogueLoader : public CResourceCatalogueLoader {
public:
    HINSTANCE LoadCatalogue(const CString& strPath) override { return AfxLoadResourceCatalogue(strPath); }
};

CFileCatalogueLoader g_fileCatalogueLoader;
CResourceCatalogueLoader* g_pCatalogueLoader = &g_fileCatalogueLoader;
CString g_strCatalogueFolder;

} // namespace

CResourceCatalogueLoader* CResourceCatalogueLoader::Get()
{
    return g_pCatalogueLoader;
}

CResourceCatalogueLoader* CResourceCatalogueLoader::Set(CResourceCatalogueLoader* pLoader)
{
    CResourceCatalogueLoader* pPrevious = g_pCatalogueLoader;
    g_pCatalogueLoader = pLoader;
    return pPrevious;
}

void SetResourceCatalogueFolder(LPCTSTR lpszFolder)
{
    const CString strFolder(lpszFolder);
    g_strCatalogueFolder = strFolder.IsEmpty() ? CString() : AfxLexicalAbsolutePath(strFolder);
}

CString GetResourceCatalogueFolder()
{
    return g_strCatalogueFolder;
}

CString GetResourceCataloguePath(LPCTSTR lpszFileName)
{
    if (g_strCatalogueFolder.IsEmpty())
        return CString();
    // Only the plain name counts: a name with folders in it must not lead
    // out of the program's folder.
    return AfxPathCombine(g_strCatalogueFolder, AfxPathFileName(lpszFileName));
}

HINSTANCE LoadResourceCatalogue(LPCTSTR lpszFileName)
{
    const CString strPath = GetResourceCataloguePath(lpszFileName);
    if (strPath.IsEmpty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return nullptr;
    }
    if (!PathFileExists(strPath) || (GetFileAttributes(strPath) & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    CResourceCatalogueLoader* pLoader = CResourceCatalogueLoader::Get();
    if (pLoader == nullptr) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    return pLoader->LoadCatalogue(strPath);
}
