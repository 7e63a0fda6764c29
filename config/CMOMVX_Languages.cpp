/*
 * Switches the program's resource language. A key is looked up in the catalogue table, its
 * resource DLL is loaded on first use, and the main frame is rebuilt once the new resource handle
 * is set. Loaded handles are kept per table row, so returning to a language loads nothing again.
 * The stored active language is the starting point, with English as the fallback. A separate table
 * translates between keys and numbers.
 */
#include "config/CMOMVX_Languages.h"

#include "db/CMOTable.h"
#include "db/CMPA_LanguagesSet.h"
#include "model/BroadcastUpdate.h"
#include "model/CMainFrameAccess.h"
#include "model/CResourceCatalogue.h"
#include "model/MorvexGlobals.h"
#include "platform/base/FileSystem.h"
#include "platform/base/StringResource.h"
#include "platform/base/UiServices.h"

IMPLEMENT_DYNCREATE(CMOMVX_Languages, CMorvexObj)

CMOMVX_Languages* g_pMOMVX_Languages = nullptr;

// A row's index also selects its slot in m_hCatalogues. A null file name means the language lives
// in the program's own resources.
const LanguageCatalogueRow LanguageCatalogueTable[LanguageCatalogueCount] = {
    {LanguageEnglishKey, nullptr},
    {"LANG_GERMAN", "LangGER.dll"},
    {"LANG_FRENCH", "LangFRA.dll"},
    {"LANG_ITALIAN", "LangITA.dll"},
    {"LANG_SPANISH", "LangSPA.dll"},
    {"LANG_SERBIAN", "LangSRB.dll"},
    {"LANG_DUTCH", "LangDUT.dll"},
    {"LANG_FINNISH", "LangFIN.dll"},
};

const LanguageNumberRow LanguageNumberTable[LanguageNumberRowCount] = {
    {"LANG_ENGLISH", 7411}, {"LANG_FRENCH", 7412}, {"LANG_GERMAN", 7413}, {"LANG_SERBIAN", 7414},
    {"LANG_SPANISH", 7415}, {"LANG_DUTCH", 7416},  {"LANG_FINNISH", 7417},
};

namespace {

int FindCatalogueRow(LPCTSTR lpszKey)
{
    for (int i = 0; i < LanguageCatalogueCount; ++i) {
        if (CString(LanguageCatalogueTable[i].lpszKey).CompareNoCase(lpszKey) == 0)
            return i;
    }
    return -1;
}

// The frame's menu, toolbars, context menus and status bar come from the
// resources, so they are built again in the new language.
void RebuildFrameResources()
{
    // Without a frame there is nothing to rebuild, and the language switch still succeeds.
    CMainFrameAccess* pFrame = CMainFrameAccess::Get();
    if (pFrame == nullptr)
        return;
    pFrame->LoadFrameMenu(GetWorkingModeResourceId(), TRUE);
    pFrame->ShowToolbarsForState(1, 0, 0x20000000, 0, nullptr, TRUE, 0);
    pFrame->ReloadContextMenus();
    pFrame->ReloadStatusBar();
}

} // namespace

CMOMVX_Languages::CMOMVX_Languages()
    : CMorvexObj(kTypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(28, 29);
    g_pMOMVX_Languages = this;
}

CMOMVX_Languages::~CMOMVX_Languages()
{
    // An instance replaced by a later one must not clear the pointer to its successor.
    if (g_pMOMVX_Languages == this)
        g_pMOMVX_Languages = nullptr;
}

void CMOMVX_Languages::Init(CMOInitInfo* pInfo)
{
    m_dwFlags |= MOFLAG_FROZEN;
    CMorvexObj::Init(pInfo);
}

void CMOMVX_Languages::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}

// Asking for the current key skips the lookup but still sets the handle and rebuilds the frame.
BOOL CMOMVX_Languages::LoadLanguage(LPCTSTR lpszKey)
{
    if (m_hOwnResources == nullptr)
        m_hOwnResources = AfxGetInstanceHandle();
    if (CurrentLanguageKey.CompareNoCase(lpszKey) != 0) {
        const int nRow = FindCatalogueRow(lpszKey);
        if (nRow >= 0) {
            const LanguageCatalogueRow& row = LanguageCatalogueTable[nRow];
            if (row.lpszFileName == nullptr) {
                m_hCurrentResources = m_hOwnResources;
            } else {
                if (m_hCatalogues[nRow] == nullptr) {
                    const HINSTANCE hCatalogue = LoadResourceCatalogue(row.lpszFileName);
                    // Leaves before the key or handle changes, so the previous language stays in
                    // effect.
                    if (hCatalogue == nullptr)
                        return FALSE;
                    m_hCatalogues[nRow] = hCatalogue;
                }
                m_hCurrentResources = m_hCatalogues[nRow];
            }
        }
        CurrentLanguageKey = lpszKey;
    }
    // Must precede the rebuild, which reads its resources through this handle.
    AfxSetResourceHandle(m_hCurrentResources != nullptr ? m_hCurrentResources : m_hOwnResources);
    RebuildFrameResources();
    return TRUE;
}

void CMOMVX_Languages::LoadCurrentLanguage()
{
    CWaitCursor wait;
    // Without a languages set the key is empty, which takes the same fallback path as a failed
    // load.
    const CString strKey = g_pMPA_LanguagesSet != nullptr ? g_pMPA_LanguagesSet->GetActiveLanguage() : CString();
    if (!strKey.IsEmpty() && LoadLanguage(strKey))
        return;
    CString strMessage;
    strMessage.Format("Error by loading %s language !\r\nDefault (English) language will be loaded !",
                      strKey.GetString());
    AfxGetUiServices().InfoBox(strMessage, nullptr, FALSE);
    // If French fails while German is current, German is still active here, so English has to be
    // loaded.
    if (CurrentLanguageKey.CompareNoCase(LanguageEnglishKey) != 0)
        LoadLanguage(LanguageEnglishKey);
    // Stores the fallback so that the next call asks for English instead of the failed key.
    if (g_pMPA_LanguagesSet != nullptr)
        g_pMPA_LanguagesSet->SetActiveLanguage(LanguageEnglishKey);
}

// Looks only for the file and loads nothing, so LoadLanguage can still fail for a language
// reported here.
BOOL CMOMVX_Languages::IsLanguageShipped(LPCTSTR lpszKey)
{
    const int nRow = FindCatalogueRow(lpszKey);
    if (nRow < 0)
        return FALSE;
    const LanguageCatalogueRow& row = LanguageCatalogueTable[nRow];
    if (row.lpszFileName == nullptr)
        return TRUE;
    const CString strPath = GetResourceCataloguePath(row.lpszFileName);
    return !strPath.IsEmpty() && PathFileExists(strPath);
}

// Case is ignored: "lang_german" gives 7413. A key without a row gives -1.
int CMOMVX_Languages::GetLanguageNumber(LPCTSTR lpszKey)
{
    for (const LanguageNumberRow& row : LanguageNumberTable) {
        if (CString(row.Key).CompareNoCase(lpszKey) == 0)
            return row.PictureId;
    }
    return -1;
}

// The reverse lookup: 7413 gives "LANG_GERMAN", and a number outside the table, such as 7418, an
// empty string.
CString CMOMVX_Languages::GetLanguageKey(int nNumber)
{
    for (const LanguageNumberRow& row : LanguageNumberTable) {
        if (row.PictureId == nNumber)
            return row.Key;
    }
    return CString();
}
