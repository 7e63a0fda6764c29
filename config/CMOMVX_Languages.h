#pragma once
// The languages of the user interface. English is the program's own
// resources; every other language is a catalogue beside the program with
// the same resources translated. The collection switches the process's
// resources between them, keeps each catalogue once it is loaded, and
// falls back to English when the chosen one cannot be loaded. Which
// language is active is kept in the parameters database (LANGUAGES).

#include "model/CMorvexObj.h"

struct LanguageCatalogueRow {
    LPCTSTR lpszKey;
    LPCTSTR lpszFileName; // null: the program's own resources
};

struct LanguageNumberRow {
    char Key[32];
    int PictureId; // the language's bitmap, also its number in the user interface
};

inline constexpr int LanguageCatalogueCount = 8;
inline constexpr int LanguageNumberRowCount = 7;
extern const LanguageCatalogueRow LanguageCatalogueTable[LanguageCatalogueCount];
extern const LanguageNumberRow LanguageNumberTable[LanguageNumberRowCount];

inline constexpr LPCTSTR LanguageEnglishKey = "LANG_ENGLISH";

class CMOMVX_Languages : public CMorvexObj {
    DECLARE_DYNCREATE(CMOMVX_Languages)
public:
    static constexpr int kTypeId = 2500;

    // Every construction becomes g_pMOMVX_Languages.
    CMOMVX_Languages();
    ~CMOMVX_Languages() override;

    // Frozen, then initialised.
    void Init(CMOInitInfo* pInfo = nullptr) override;
    // Only clears the modified marks.
    void Load(int nFlags) override;

    // Switches the resources to the language and rebuilds the main frame's
    // menus and toolbars. FALSE (nothing changed) when its catalogue cannot
    // be loaded. A key that names no language keeps the resources in use.
    BOOL LoadLanguage(LPCTSTR lpszKey);
    // Loads the language the LANGUAGES table marks active; when there is
    // none or it cannot be loaded, says so and goes back to English, which
    // then becomes the active row.
    void LoadCurrentLanguage();

    // TRUE when the language's resources are there to load: English
    // always, another language when its catalogue lies beside the program.
    // Only these are offered to the user; a key that names no language is
    // never offered.
    static BOOL IsLanguageShipped(LPCTSTR lpszKey);

    // The picture id of the key (case ignored); -1 when none.
    static int GetLanguageNumber(LPCTSTR lpszKey);
    // The key of the picture id; empty when none.
    static CString GetLanguageKey(int nNumber);

    // The module in use, null before the first language is loaded.
    HINSTANCE GetCurrentResources() const { return m_hCurrentResources; }

private:
    HINSTANCE m_hCurrentResources = nullptr;
    HINSTANCE m_hOwnResources = nullptr;
    // One per catalogue row; a catalogue is loaded at most once a run.
    HINSTANCE m_hCatalogues[LanguageCatalogueCount] = {};
};

extern CMOMVX_Languages* g_pMOMVX_Languages;
