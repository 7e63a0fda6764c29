/*
 * Tests resource lookup by name, type and language, both in a module made from a table in memory
 * and in catalogues loaded from disk. The fixture makes the module and a temporary folder for each
 * test, and its teardown resets the process-wide resource handle before it frees the module. The
 * lookup tests go from a find call to a resource handle, then to the data and its size. The
 * catalogue tests write a file, load it by its full path and make it the resource handle, through
 * which strings and resources are then found, with the program's own as fallback.
 */
#include "platform/base/Resources.h"

#include "platform/base/CString.h"
#include "platform/base/LastError.h"
#include "platform/base/ResourceFormats.h"
#include "platform/base/StringResource.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The payloads differ in content and length, so a lookup that returns the wrong entry shows up in
// either.
const unsigned char kBitmap[] = {'B', 'M', 1, 2, 3};
const unsigned char kLogo[] = {0x89, 'P', 'N', 'G', 9};
const unsigned char kDialogGerman[] = {'d', 'e'};
const unsigned char kDialogEnglish[] = {'e', 'n', '!'};

constexpr WORD kGerman = AfxMakeLanguageId(0x07, 0x01);
constexpr WORD kEnglish = AfxMakeLanguageId(0x09, 0x01);

// Deliberately out of order: a made module does not rely on sorting.
const AFX_RESOURCE_ENTRY kEntries[] = {
    {0, "PNG", 0, "LOGO", 0, kLogo, sizeof kLogo},
    {RT_DIALOG_ID, nullptr, 200, nullptr, kGerman, kDialogGerman, sizeof kDialogGerman},
    {RT_DIALOG_ID, nullptr, 200, nullptr, kEnglish, kDialogEnglish, sizeof kDialogEnglish},
    {RT_BITMAP_ID, nullptr, 101, nullptr, 0, kBitmap, sizeof kBitmap},
    {RT_RCDATA_ID, nullptr, 300, nullptr, 0, nullptr, 0},
};

// Takes a resource through load, lock and size and returns its bytes as a string. A failed load
// gives "<null>", which keeps it apart from an empty resource.
std::string Bytes(HMODULE module, HRSRC resource)
{
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    return data != nullptr ? std::string(data, SizeofResource(module, resource)) : std::string("<null>");
}

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        module = AfxCreateResourceModule(kEntries, std::size(kEntries));
        ASSERT_NE(module, nullptr);
        // Process id and test name make the folder unique, so tests running in parallel do not
        // remove each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("morvex_resources_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // Some tests make the module the resource handle, so the handle is reset first; otherwise
        // it would still refer to the module after it is freed.
        AfxSetResourceHandle(nullptr);
        AfxFreeResourceModule(module);
        std::filesystem::remove_all(folder);
    }
    // Writes the bytes in binary mode and returns the full path, the form the catalogue loader
    // accepts. The stream is a temporary that closes at the end of its statement, so the file is
    // complete before the path is returned.
    std::string Write(const char* name, const std::vector<unsigned char>& bytes)
    {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    HINSTANCE module = nullptr;
    std::filesystem::path folder;
};

TEST_F(ResourcesTest, FindsByNumberOrByNameIgnoringCase)
{
    HRSRC bitmap = FindResource(module, AfxMakeIntResource(101), RT_BITMAP);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(Bytes(module, bitmap), std::string("BM\1\2\3", 5));
    // The data is handed out where it lies, not copied.
    EXPECT_EQ(LockResource(LoadResource(module, bitmap)), static_cast<const void*>(kBitmap));

    // "#101" is the number 101; string names and types ignore case.
    EXPECT_EQ(FindResource(module, "#101", "#2"), bitmap);
    HRSRC logo = FindResource(module, "logo", "png");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(SizeofResource(module, logo), sizeof kLogo);

    // An empty resource still loads.
    HRSRC empty = FindResource(module, AfxMakeIntResource(300), RT_RCDATA);
    // The table gives this entry a null pointer and size 0, yet finding and loading it must
    // succeed, so that empty and missing stay distinct.
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(LoadResource(module, empty), nullptr);
    EXPECT_EQ(SizeofResource(module, empty), 0u);
    // FreeResource reports success with FALSE, as on Windows.
    EXPECT_FALSE(FreeResource(LoadResource(module, empty)));

    const void* data = nullptr;
    std::size_t size = 0;
    // Does find, load and size in one call and returns pointer and length through its last two
    // arguments.
    ASSERT_TRUE(AfxFindResourceData(module, "LOGO", "PNG", data, size));
    EXPECT_EQ(data, static_cast<const void*>(kLogo));
    EXPECT_EQ(size, sizeof kLogo);
}

TEST_F(ResourcesTest, MissingResourcesFailAsOnWindows)
{
    struct Case {
        LPCSTR name;
        LPCSTR type;
        DWORD error;
    };
    // The error tells how far the search got. 101 exists as a bitmap, but the table has no menu at
    // all, so asking for menu 101 fails on the type; 102 as a bitmap fails on the name. "LOGOS"
    // would be found by a search that compared just the length of "LOGO".
    const Case cases[] = {
        {AfxMakeIntResource(101), RT_MENU, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"LOGO", "JPEG", ERROR_RESOURCE_TYPE_NOT_FOUND},
        {AfxMakeIntResource(102), RT_BITMAP, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"101", RT_BITMAP, ERROR_RESOURCE_NAME_NOT_FOUND},   // a string name, not the number
        {AfxMakeIntResource(1), "PNG", ERROR_RESOURCE_NAME_NOT_FOUND},
        {"LOGOS", "PNG", ERROR_RESOURCE_NAME_NOT_FOUND},
    };
    for (const Case& c : cases) {
        // Cleared first, so an error left by the previous case cannot pass for this one.
        SetLastError(0);
        EXPECT_EQ(FindResource(module, c.name, c.type), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }

    // Handles that are no resource of the module are refused.
    HRSRC bitmap = FindResource(module, AfxMakeIntResource(101), RT_BITMAP);
    // The handle is genuine but belongs to another module, so the module argument has to be
    // checked too.
    EXPECT_EQ(LoadResource(AfxGetInstanceHandle(), bitmap), nullptr);
    // Even the address of an entry in the source table is no handle, although the module was made
    // from that table. Handles have to come from a find call.
    EXPECT_EQ(SizeofResource(module, reinterpret_cast<HRSRC>(const_cast<AFX_RESOURCE_ENTRY*>(&kEntries[0]))), 0u);
    EXPECT_EQ(LoadResource(module, nullptr), nullptr);

    // Modules unknown to the layer have nothing.
    HINSTANCE__ stranger{};
    EXPECT_EQ(FindResource(&stranger, AfxMakeIntResource(101), RT_BITMAP), nullptr);
    EXPECT_FALSE(AfxIsResourceModule(&stranger));
}

TEST_F(ResourcesTest, LanguagesAreChosenExactlyByFindResourceEx)
{
    // FindResourceEx takes the type before the name, the reverse of FindResource.
    EXPECT_EQ(Bytes(module, FindResourceEx(module, RT_DIALOG, AfxMakeIntResource(200), kGerman)), "de");
    EXPECT_EQ(Bytes(module, FindResourceEx(module, RT_DIALOG, AfxMakeIntResource(200), kEnglish)), "en!");
    // No neutral one: FindResource takes the first.
    EXPECT_EQ(Bytes(module, FindResource(module, AfxMakeIntResource(200), RT_DIALOG)), "de");
    // Type and name match here and the language alone is missing, which has its own error code.
    EXPECT_EQ(FindResourceEx(module, RT_DIALOG, AfxMakeIntResource(200), AfxMakeLanguageId(0x0C, 0x01)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_LANG_NOT_FOUND));
}

TEST_F(ResourcesTest, CatalogueStringsReplaceTheProgramsAndTheRestFallsBack)
{
    ResourceCatalogue catalogue;
    // Replaces one of the program's strings and leaves out the other one used below, so both the
    // replacement and the fallback are exercised.
    catalogue.strings = {{IDS_ALL, "Alle"}};
    catalogue.resources = {{0, "PNG", 0, "FLAG", 0, {1, 2, 3, 4}}};
    const std::string path = Write("LangGER.bin", WriteCatalogue(catalogue));

    HINSTANCE german = AfxLoadResourceCatalogue(path.c_str());
    ASSERT_NE(german, nullptr);
    EXPECT_NE(german, AfxGetInstanceHandle());
    // A second load of the same path returns the same handle.
    EXPECT_EQ(AfxLoadResourceCatalogue(path.c_str()), german) << "loaded once";
    AfxSetResourceHandle(german);

    CString text;
    ASSERT_TRUE(text.LoadString(IDS_ALL));
    EXPECT_EQ(text, CString("Alle"));
    // The catalogue lacks this one: the program's own text stays.
    ASSERT_TRUE(text.LoadString(IDS_OLE_INIT_FAILED));
    // The first 19 characters, up to and including the space, are enough to recognise the
    // program's text.
    EXPECT_EQ(text.Left(19), CString("OLE initialization "));

    // Asked by its handle, a catalogue answers for itself only.
    char buffer[32];
    // The count leaves out the terminating NUL, so "Alle" gives 4.
    EXPECT_EQ(LoadString(german, IDS_ALL, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "Alle");
    EXPECT_EQ(LoadString(german, IDS_OLE_INIT_FAILED, buffer, sizeof buffer), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
    // The program still answers "All" by its own handle while the catalogue is the current one.
    EXPECT_EQ(LoadString(AfxGetInstanceHandle(), IDS_ALL, buffer, sizeof buffer), 3);

    // Its resources are found through the resource handle.
    const void* data = nullptr;
    std::size_t size = 0;
    // Without a module argument the search starts at the current resource handle. The name matches
    // FLAG regardless of case.
    ASSERT_TRUE(AfxFindResourceData("Flag", "PNG", data, size));
    EXPECT_EQ(std::vector<unsigned char>(static_cast<const unsigned char*>(data),
                                         static_cast<const unsigned char*>(data) + size),
              (std::vector<unsigned char>{1, 2, 3, 4}));
    // Neither has this one.
    EXPECT_FALSE(AfxFindResourceData(AfxMakeIntResource(65001), RT_BITMAP, data, size));
    // A module made from a table falls back the same way.
    AfxSetResourceHandle(module);
    // The table holds no strings, so this text comes from the program.
    ASSERT_TRUE(text.LoadString(IDS_ALL));
    EXPECT_EQ(text, CString("All"));
    ASSERT_TRUE(AfxFindResourceData(AfxMakeIntResource(101), RT_BITMAP, data, size));
    EXPECT_EQ(data, static_cast<const void*>(kBitmap));
}

TEST_F(ResourcesTest, RelativeMissingAndDamagedCataloguesAreRefused)
{
    ResourceCatalogue catalogue;
    catalogue.strings = {{IDS_ALL, "Tous"}, {IDS_OLE_INIT_FAILED, "OLE"}};
    const std::vector<unsigned char> good = WriteCatalogue(catalogue);
    const std::string path = Write("LangFRA.bin", good);

    // The answer is an invalid parameter and not a missing file: a relative path is refused for
    // its form.
    EXPECT_EQ(AfxLoadResourceCatalogue("LangFRA.bin"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(AfxLoadResourceCatalogue(nullptr), nullptr);
    EXPECT_EQ(AfxLoadResourceCatalogue((folder / "LangXXX.bin").string().c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    std::vector<unsigned char> truncated(good.begin(), good.end() - 1);
    std::vector<unsigned char> badMagic = good;
    badMagic[0] = 'X';
    // A file one byte short, a wrong first letter, an empty file, and one that ends inside the
    // magic.
    const std::vector<unsigned char> damaged[] = {truncated, badMagic, {}, {'M', 'V', 'X'}};
    int n = 0;
    for (const std::vector<unsigned char>& bytes : damaged) {
        // A new name for every case keeps an earlier load of the same path from affecting the
        // result.
        const std::string damagedPath = Write(("Damaged" + std::to_string(n++) + ".bin").c_str(), bytes);
        SetLastError(0);
        EXPECT_EQ(AfxLoadResourceCatalogue(damagedPath.c_str()), nullptr) << damagedPath;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_FORMAT)) << damagedPath;
    }
    // A catalogue is data: it cannot be freed like a made module.
    HINSTANCE french = AfxLoadResourceCatalogue(path.c_str());
    // The undamaged bytes do load from a full path, so the refusals above come from the path or
    // the damage.
    ASSERT_NE(french, nullptr);
    EXPECT_FALSE(AfxFreeResourceModule(french));
}

}  // namespace
