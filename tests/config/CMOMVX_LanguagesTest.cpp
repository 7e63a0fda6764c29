/*
 * Tests how a language key leads to a resource catalogue in the program folder, through the
 * installed loader to the resource handle and the current language key, and on to a rebuild of the
 * frame's menus and toolbars. A recording loader stands in for real catalogues, so plain files
 * with any content will do. Folder, key, loader and resource handle are shared by the whole
 * process, so the helper classes save or reset them around a test. The later tests add the
 * database, which stores the active language, and check the fall back to English.
 */
#include "config/CMOMVX_Languages.h"

#include "db/CMOTable.h"
#include "db/CMOTables.h"
#include "db/CMPA_LanguagesSet.h"
#include "model/CResourceCatalogue.h"
#include "model/MorvexGlobals.h"
#include "platform/base/LastError.h"
#include "platform/base/PathHelpers.h"
#include "platform/base/Resources.h"
#include "platform/base/StringResource.h"
#include "tests/db/SystemDatabasesFixture.h"
#include "tests/config/FrameCallRecorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Hands out a distinct handle per catalogue and remembers the paths asked.
class RecordingCatalogueLoader : public CResourceCatalogueLoader {
public:
    // Set installs this loader and returns the one before it, which the destructor puts back.
    // Nested recorders must therefore end in reverse order.
    RecordingCatalogueLoader() : m_pPrevious(CResourceCatalogueLoader::Set(this)) {}
    ~RecordingCatalogueLoader() override { CResourceCatalogueLoader::Set(m_pPrevious); }

    HINSTANCE LoadCatalogue(const CString& strPath) override
    {
        paths.push_back(strPath.str());
        if (refuse) {
            // The error code is set here because LoadResourceCatalogue is expected to pass it on
            // to its caller.
            SetLastError(ERROR_INVALID_DATA);
            return nullptr;
        }
        // The path is already stored, so the first load gets entry 1. Eight loads in a row get
        // different handles and the ninth repeats the first. A handle is only an address for
        // comparison, not a loaded module.
        return reinterpret_cast<HINSTANCE>(&m_handles[paths.size() % 8]);
    }

    std::vector<std::string> paths;
    BOOL refuse = FALSE;

private:
    char m_handles[8] = {};
    CResourceCatalogueLoader* m_pPrevious;
};

// A program folder of its own, and the language state as the test found it.
class LanguagesTestBase {
protected:
    // The process id and the test name keep the folders of tests running side by side apart. The
    // previous folder and key are saved in the initialisers, before the body changes both.
    LanguagesTestBase()
        : m_programFolder(std::filesystem::temp_directory_path() /
                          ("morvex_program_" + std::to_string(::getpid()) + "_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          m_strPreviousFolder(GetResourceCatalogueFolder()), m_strPreviousKey(CurrentLanguageKey)
    {
        // Removes what an earlier run may have left under the same name, since several tests
        // depend on a catalogue being absent.
        std::filesystem::remove_all(m_programFolder);
        std::filesystem::create_directories(m_programFolder);
        SetResourceCatalogueFolder(m_programFolder.string().c_str());
        CurrentLanguageKey.Empty();
    }
    ~LanguagesTestBase()
    {
        // Drops the handle that a test left behind, which may be an address inside a recorder and
        // no module.
        AfxSetResourceHandle(nullptr);
        CurrentLanguageKey = m_strPreviousKey;
        SetResourceCatalogueFolder(m_strPreviousFolder);
        std::filesystem::remove_all(m_programFolder);
    }

    // The file just has to exist: the recorder doesn't open it, and the default loader refuses it
    // as no catalogue. The stream is a temporary, so the file is closed when the statement ends.
    void PutCatalogue(const char* name) { std::ofstream(m_programFolder / name) << "catalogue"; }
    std::string CataloguePath(const char* name) const
    {
        return AfxPathCombine(m_programFolder.string().c_str(), name).str();
    }

    std::filesystem::path m_programFolder;
    CString m_strPreviousFolder;
    CString m_strPreviousKey;
};

TEST(LanguageNumbers, KeysAndNumbersLookEachOtherUp)
{
    // Keys are found without regard to case. In the other direction a number without a language
    // gives an empty key.
    EXPECT_EQ(CMOMVX_Languages::GetLanguageNumber("lang_dutch"), 7416);
    EXPECT_EQ(CMOMVX_Languages::GetLanguageNumber("LANG_ENGLISH"), 7411);
    // Italian can be loaded but has no number.
    EXPECT_EQ(CMOMVX_Languages::GetLanguageNumber("LANG_ITALIAN"), -1);
    EXPECT_EQ(CMOMVX_Languages::GetLanguageKey(7413), "LANG_GERMAN");
    EXPECT_EQ(CMOMVX_Languages::GetLanguageKey(7418), "");
}

class ResourceCatalogueTest : public ::testing::Test, protected LanguagesTestBase {};

TEST_F(ResourceCatalogueTest, LoadsOnlyByAbsolutePathFromTheProgramFolder)
{
    RecordingCatalogueLoader loader;

    EXPECT_EQ(LoadResourceCatalogue("LangGER.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // A missing file is noticed before the loader is asked.
    EXPECT_TRUE(loader.paths.empty());

    PutCatalogue("LangGER.dll");
    EXPECT_NE(LoadResourceCatalogue("LangGER.dll"), nullptr);
    // A name with folders in it is taken as its plain name.
    EXPECT_NE(LoadResourceCatalogue("..\\elsewhere\\LangGER.dll"), nullptr);
    const std::vector<std::string> expected = {CataloguePath("LangGER.dll"), CataloguePath("LangGER.dll")};
    EXPECT_EQ(loader.paths, expected);
    EXPECT_TRUE(AfxPathIsAbsolute(loader.paths[0].c_str()));

    loader.refuse = TRUE;
    EXPECT_EQ(LoadResourceCatalogue("LangGER.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
}

TEST_F(ResourceCatalogueTest, WithoutFolderOrLoaderNothingLoads)
{
    PutCatalogue("LangFRA.dll");
    // The resources layer's own loader reads the file and refuses what is no catalogue.
    EXPECT_EQ(LoadResourceCatalogue("LangFRA.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_FORMAT));

    // Set returns the default loader, which has to be put back below, or later tests would run
    // without any.
    CResourceCatalogueLoader* pDefault = CResourceCatalogueLoader::Set(nullptr);
    EXPECT_EQ(LoadResourceCatalogue("LangFRA.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    CResourceCatalogueLoader::Set(pDefault);

    RecordingCatalogueLoader loader;
    // Without a program folder the load fails before it reaches the loader, instead of trying the
    // bare name.
    SetResourceCatalogueFolder("");
    EXPECT_EQ(LoadResourceCatalogue("LangFRA.dll"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(loader.paths.empty());
}

class LanguagesTest : public SystemDatabasesTest, protected LanguagesTestBase {
protected:
    void SetUp() override
    {
        SystemDatabasesTest::SetUp();
        m_tables = std::make_unique<CMOTables>();
        m_tables->Init();
        // The tests use this pointer directly. A fatal failure in SetUp makes gtest skip the test
        // body.
        ASSERT_NE(g_pMPA_LanguagesSet, nullptr);
        m_languages.Init();
    }
    void TearDown() override
    {
        m_tables.reset();
        SystemDatabasesTest::TearDown();
    }
    std::vector<CString> InfoTexts() const
    {
        std::vector<CString> texts;
        // Takes the info boxes alone, so other recorded calls, such as the wait cursor, don't
        // disturb the comparison.
        for (const auto& call : m_ui.CallsOf(CRecordingUiServices::Kind::InfoBox))
            texts.push_back(call.text);
        return texts;
    }

    std::unique_ptr<CMOTables> m_tables;
    CMOMVX_Languages m_languages;
    RecordingCatalogueLoader m_loader;
};

TEST_F(LanguagesTest, LoadsACatalogueOnceAndRebuildsTheFrameEachTime)
{
    PutCatalogue("LangGER.dll");
    CFrameCallRecorder frame;
    // The working mode is global and restored in the last line. The checks in between are all
    // EXPECT, which don't leave the function, so a failed one can't skip the restore.
    const int nMode = CurrentWorkingMode;
    CurrentWorkingMode = 4;

    EXPECT_TRUE(m_languages.LoadLanguage("LANG_GERMAN"));
    const HINSTANCE hGerman = m_languages.GetCurrentResources();
    EXPECT_NE(hGerman, nullptr);
    // The handle differs from the program's own module, so the resources really come from the
    // catalogue.
    EXPECT_NE(hGerman, AfxGetInstanceHandle());
    EXPECT_EQ(AfxGetResourceHandle(), hGerman);
    EXPECT_EQ(CurrentLanguageKey, "LANG_GERMAN");

    EXPECT_TRUE(m_languages.LoadLanguage("lang_german"));
    // One path after two loads: the second call, with the key in lower case, reused the first
    // handle. The frame is rebuilt both times all the same.
    EXPECT_EQ(m_loader.paths, std::vector<std::string>{CataloguePath("LangGER.dll")});
    EXPECT_EQ(AfxGetResourceHandle(), hGerman);
    const std::vector<std::string> rebuild = {"menu 3908 forced", "toolbars 1 0 0x20000000 0 none 1 0",
                                              "context menus"};
    std::vector<std::string> twice = rebuild;
    twice.insert(twice.end(), rebuild.begin(), rebuild.end());
    EXPECT_EQ(frame.calls, twice);

    EXPECT_TRUE(m_languages.LoadLanguage("LANG_ENGLISH"));
    // English lives in the program's own module and needs no catalogue file.
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_EQ(CurrentLanguageKey, "LANG_ENGLISH");
    CurrentWorkingMode = nMode;
}

TEST_F(LanguagesTest, MissingCatalogueChangesNothing)
{
    // A catalogue in the working directory is not the program's.
    std::ofstream(PathOf("LangGER.dll")) << "catalogue";
    ASSERT_TRUE(m_languages.LoadLanguage("LANG_ENGLISH"));
    // Created after English was loaded, so the rebuild from that call isn't in its log.
    CFrameCallRecorder frame;

    EXPECT_FALSE(m_languages.LoadLanguage("LANG_GERMAN"));
    EXPECT_EQ(CurrentLanguageKey, "LANG_ENGLISH");
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_TRUE(frame.calls.empty());
    EXPECT_TRUE(m_loader.paths.empty());

    // A later attempt tries again: the failure is not remembered.
    PutCatalogue("LangGER.dll");
    EXPECT_TRUE(m_languages.LoadLanguage("LANG_GERMAN"));
}

TEST_F(LanguagesTest, ItalianLoadsAndAnUnknownKeyKeepsTheResources)
{
    PutCatalogue("LangITA.dll");
    EXPECT_TRUE(m_languages.LoadLanguage("LANG_ITALIAN"));
    const HINSTANCE hItalian = AfxGetResourceHandle();
    EXPECT_EQ(m_loader.paths, std::vector<std::string>{CataloguePath("LangITA.dll")});

    EXPECT_TRUE(m_languages.LoadLanguage("LANG_KLINGON"));
    // An unknown key still reports success and becomes the current key, while the Italian
    // resources stay in place.
    EXPECT_EQ(CurrentLanguageKey, "LANG_KLINGON");
    EXPECT_EQ(AfxGetResourceHandle(), hItalian);
}

TEST_F(LanguagesTest, ActiveLanguageWithoutCatalogueFallsBackToEnglish)
{
    // No catalogue file is put in the folder, so loading this language has to fail.
    g_pMPA_LanguagesSet->SetActiveLanguage("LANG_GERMAN");

    m_languages.LoadCurrentLanguage();

    // The adjacent literals join into one text, so a single message box is expected.
    EXPECT_EQ(InfoTexts(), std::vector<CString>{"Error by loading LANG_GERMAN language !\r\n"
                                                "Default (English) language will be loaded !"});
    EXPECT_EQ(CurrentLanguageKey, "LANG_ENGLISH");
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    // The fallback is stored too, so the table no longer names the language that failed.
    EXPECT_EQ(g_pMPA_LanguagesSet->GetActiveLanguage(), "LANG_ENGLISH");
    // The depth is back at 0 after one start, so the wait cursor is also ended when the load
    // fails.
    EXPECT_EQ(m_ui.waitCursorDepth, 0);
    EXPECT_EQ(m_ui.CallsOf(CRecordingUiServices::Kind::BeginWaitCursor).size(), 1u);
}

TEST_F(LanguagesTest, NoActiveLanguageNamesNoneAndStoresEnglish)
{
    // No language has this key, so the call leaves none active, which the next check confirms
    // before the test goes on.
    g_pMPA_LanguagesSet->SetActiveLanguage("LANG_NONE");
    ASSERT_EQ(g_pMPA_LanguagesSet->GetActiveLanguage(), "");

    m_languages.LoadCurrentLanguage();

    // The two spaces are intended: the empty key stands between them in the message.
    EXPECT_EQ(InfoTexts(), std::vector<CString>{"Error by loading  language !\r\n"
                                                "Default (English) language will be loaded !"});
    EXPECT_EQ(CurrentLanguageKey, "LANG_ENGLISH");
    EXPECT_EQ(g_pMPA_LanguagesSet->GetActiveLanguage(), "LANG_ENGLISH");
}

TEST_F(LanguagesTest, ActiveLanguageWithCatalogueLoadsSilently)
{
    PutCatalogue("LangFRA.dll");
    g_pMPA_LanguagesSet->SetActiveLanguage("LANG_FRENCH");

    m_languages.LoadCurrentLanguage();

    EXPECT_TRUE(InfoTexts().empty());
    EXPECT_EQ(CurrentLanguageKey, "LANG_FRENCH");
    EXPECT_NE(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_EQ(g_pMPA_LanguagesSet->GetActiveLanguage(), "LANG_FRENCH");
}

TEST(LanguagesObject, FrozenAndTheProgramWidePointerFollowsTheInstance)
{
    {
        // The inner block ends the object's life, so that the check after it can see the global
        // pointer cleared.
        CMOMVX_Languages languages;
        EXPECT_EQ(g_pMOMVX_Languages, &languages);
        languages.Init();
        languages.SetModified(TRUE, FALSE, FALSE);
        EXPECT_FALSE(languages.IsModified(FALSE));
        EXPECT_EQ(languages.GetImage(), 28);
    }
    EXPECT_EQ(g_pMOMVX_Languages, nullptr);
}

} // namespace
