// The German catalogue beside the program holds the pictures with words
// (the wizard's and the intro's buttons) drawn in German, and nothing of
// the other pictures; with German loaded the intro's buttons get them.
#include "controls/drawing/ControlDrawing.h"
#include "model/CResourceCatalogue.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Resources.h"
#include "platform/gdi/GdiplusImage.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Compares picture resources in two modules, the German catalogue and the running program. Table
// entries pair an ID with a type, which TypeOf turns into the lookup key, and SameBytes compares
// the raw data found under that key. The test first checks presence and difference on raw bytes,
// then makes the catalogue the current resource handle and decodes one button through the ordinary
// loader to compare its pixels. The catalogue folder and the resource handle are global state, so
// both are put back right after use.
struct Picture {
    UINT nId;
    const char* type;  // "PNG", or null for a bitmap
};

// RT_BITMAP is a number cast to a pointer, not text, so the result is only fit for a resource
// lookup and must not be read as a string.
LPCSTR TypeOf(const Picture& picture) { return picture.type != nullptr ? picture.type : RT_BITMAP; }

bool SameBytes(HMODULE hA, HMODULE hB, const Picture& picture)
{
    const void* pA = nullptr;
    const void* pB = nullptr;
    std::size_t nA = 0, nB = 0;
    const bool bA = AfxFindResourceData(hA, AfxMakeIntResource(picture.nId), TypeOf(picture), pA, nA);
    const bool bB = AfxFindResourceData(hB, AfxMakeIntResource(picture.nId), TypeOf(picture), pB, nB);
    // The sizes are compared before memcmp, which would otherwise read past the shorter block. A
    // picture missing from either module also gives false, so a caller that expects a difference
    // has to check presence separately.
    return bA && bB && nA == nB && std::memcmp(pA, pB, nA) == 0;
}

TEST(GermanCataloguePicturesTest, TheCatalogueHoldsTheWordedPicturesInGermanAndNoOthers)
{
    // Beside the program, as start-up looks for it.
    const CString strPreviousFolder = GetResourceCatalogueFolder();
    SetResourceCatalogueFolder(AfxGetProgramFolder());
    const HINSTANCE hGerman = LoadResourceCatalogue("LangGER.dll");
    // Restored before the assertion, because a failing ASSERT leaves the test at once and later
    // tests would inherit the changed folder.
    SetResourceCatalogueFolder(strPreviousFolder);
    ASSERT_NE(hGerman, nullptr) << "no German catalogue beside the program";
    const HINSTANCE hProgram = AfxGetInstanceHandle();
    // The type must be the one the picture is stored under, as the lookup goes by ID and type
    // together.
    const Picture worded[] = {
        {IDB_INIT_STEP1, nullptr},          {IDB_INIT_STEP1_CURRENT, nullptr}, {IDB_INIT_STEP1_DONE, nullptr},
        {IDB_INIT_STEP2, nullptr},          {IDB_INIT_STEP2_HOT, nullptr},     {IDB_INIT_STEP2_CURRENT, nullptr},
        {IDB_INIT_STEP3, nullptr},          {IDB_INIT_STEP3_HOT, nullptr},     {IDB_INIT_STEP3_CURRENT, nullptr},
        {IDB_INIT_NEXT, nullptr},           {IDB_INIT_NEXT_HOT, nullptr},      {IDB_INIT_BACK, nullptr},
        {IDB_INIT_BACK_HOT, nullptr},       {IDB_INIT_BACK_OFF, nullptr},      {IDR_INIT_PICTURE_PNG, "PNG"},
        {IDR_PFL_INTRO_BACKGROUND_PNG, "PNG"}, {IDR_PFL_INTRO_EXIT_PNG, "PNG"}, {IDR_PFL_INTRO_EXIT_ALT_PNG, "PNG"},
        {IDR_PFL_INTRO_MONITOR_PNG, "PNG"}, {IDR_PFL_INTRO_MONITOR_ALT_PNG, "PNG"}, {IDR_PFL_INTRO_RACE_PNG, "PNG"},
        {IDR_PFL_INTRO_RACE_ALT_PNG, "PNG"}, {IDR_PFL_INTRO_RECALL_DATABASE_PNG, "PNG"},
        {IDR_PFL_INTRO_RECALL_DATABASE_ALT_PNG, "PNG"}, {IDR_PFL_INTRO_RECALL_FILE_PNG, "PNG"},
        {IDR_PFL_INTRO_RECALL_FILE_ALT_PNG, "PNG"}, {IDR_PFL_INTRO_RECALL_RACE_PNG, "PNG"},
        {IDR_PFL_INTRO_RECALL_RACE_ALT_PNG, "PNG"}, {IDR_PFL_INTRO_TRANSFER_PNG, "PNG"},
        {IDR_PFL_INTRO_TRANSFER_ALT_PNG, "PNG"},
    };
    for (const Picture& picture : worded) {
        SCOPED_TRACE(picture.nId);
        const void* pData = nullptr;
        std::size_t nSize = 0;
        EXPECT_TRUE(AfxFindResourceData(hGerman, AfxMakeIntResource(picture.nId), TypeOf(picture), pData, nSize));
        // "Monitor" reads the same in German.
        if (picture.nId != IDR_PFL_INTRO_MONITOR_PNG && picture.nId != IDR_PFL_INTRO_MONITOR_ALT_PNG) {
            EXPECT_FALSE(SameBytes(hGerman, hProgram, picture)) << "the same picture as the program's";
        }
    }
    // Without words: the program's own serve every language.
    for (const Picture& picture : {Picture{IDB_FLAG_GERMAN, nullptr}, Picture{IDR_PFL_INTRO_LOGO_PNG, "PNG"}}) {
        const void* pData = nullptr;
        std::size_t nSize = 0;
        EXPECT_FALSE(AfxFindResourceData(hGerman, AfxMakeIntResource(picture.nId), TypeOf(picture), pData, nSize))
            << picture.nId;
    }

    // The buttons' pictures come through the current language's handle.
    const HINSTANCE hPrevious = AfxGetResourceHandle();
    // The loader takes no module, so the English picture has to be loaded before the handle is
    // switched.
    const std::unique_ptr<Gdiplus::Bitmap> english(LoadBitmapFromResource(IDR_PFL_INTRO_EXIT_PNG, "PNG"));
    AfxSetResourceHandle(hGerman);
    const std::unique_ptr<Gdiplus::Bitmap> german(LoadBitmapFromResource(IDR_PFL_INTRO_EXIT_PNG, "PNG"));
    const std::unique_ptr<Gdiplus::Bitmap> logo(LoadBitmapFromResource(IDR_PFL_INTRO_LOGO_PNG, "PNG"));
    // The bitmaps are already created, so the handle can go back before an assertion might end the
    // test.
    AfxSetResourceHandle(hPrevious);
    ASSERT_NE(english, nullptr);
    ASSERT_NE(german, nullptr);
    EXPECT_NE(logo, nullptr) << "a picture the catalogue lacks comes from the program";
    // Equal sizes let one pair of coordinates address both pictures in the loop below.
    ASSERT_EQ(english->GetWidth(), german->GetWidth());
    ASSERT_EQ(english->GetHeight(), german->GetHeight());
    int nDiffering = 0;
    for (INT y = 0; y < static_cast<INT>(english->GetHeight()); ++y) {
        for (INT x = 0; x < static_cast<INT>(english->GetWidth()); ++x) {
            Gdiplus::Color a, b;
            english->GetPixel(x, y, &a);
            german->GetPixel(x, y, &b);
            // The comparison adds 0 or 1, and it covers the whole colour value, so a pixel that
            // differs only in alpha counts too.
            nDiffering += a.GetValue() != b.GetValue();
        }
    }
    EXPECT_GT(nDiffering, 100) << "the intro's Exit shows the English word in German";
}

}  // namespace
