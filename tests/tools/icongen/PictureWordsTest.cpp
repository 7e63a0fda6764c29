// The pictures with words (the wizard's and the intro's buttons) in each
// language: the German ones carry the German table's words, so they differ
// from the English ones, and a word the font cannot draw stops the build.
#include "tools/icongen/IconFont.h"
#include "tools/icongen/InitializationPictures.h"
#include "tools/icongen/IntroPictures.h"
#include "tools/icongen/PictureWords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace icongen;

std::vector<NamedImage> WordedPictures(const PictureWords& words)
{
    std::vector<NamedImage> pictures = InitializationWordedBitmaps(words);
    pictures.push_back(InitializationPicture(words));
    for (NamedImage& picture : IntroPictures(words))
        pictures.push_back(std::move(picture));
    return pictures;
}

bool SamePixels(const Image& a, const Image& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!(a.At(x, y) == b.At(x, y)))
                return false;
    return true;
}

TEST(PictureWordsTest, TheGermanPicturesAreDrawnWithTheTablesWordsAndDifferFromTheEnglishOnes)
{
    const RcTranslation table =
        RcTranslation::Read(std::filesystem::path(MORVEX_SOURCE_DIR) / "res" / "lang" / "German.txt");
    const PictureWords german("German", table);
    // The table's words where it has them.
    EXPECT_EQ(german("Next"), "Weiter");
    EXPECT_EQ(german("Back"), "Zurück");
    EXPECT_EQ(german("Exit"), "Beenden");
    EXPECT_EQ(PictureWords()("Next"), "Next");

    const std::vector<NamedImage> english = WordedPictures(PictureWords());
    const std::vector<NamedImage> translated = WordedPictures(german);
    ASSERT_EQ(english.size(), translated.size());
    ASSERT_GT(english.size(), 20u);
    for (std::size_t i = 0; i < english.size(); ++i) {
        SCOPED_TRACE(english[i].name);
        EXPECT_EQ(english[i].id, translated[i].id);
        EXPECT_EQ(english[i].image.Width(), translated[i].image.Width());
        EXPECT_EQ(english[i].image.Height(), translated[i].image.Height());
        // "Monitor" reads the same in German.
        if (english[i].name.find("intro_monitor") == std::string::npos) {
            EXPECT_FALSE(SamePixels(english[i].image, translated[i].image)) << "drawn as in English";
        }
    }
}

TEST(PictureWordsTest, TheFontHasTheGermanLettersAndAWordWithALetterItLacksFails)
{
    for (const char32_t c : std::u32string(U"äöüÄÖÜß"))
        EXPECT_TRUE(HasGlyph(c)) << static_cast<unsigned>(c);
    EXPECT_EQ(MissingGlyphs("Zurück"), "");
    EXPECT_EQ(MissingGlyphs("Étape été"), "Éé");

    const RcTranslation table = RcTranslation::Parse("\"Next\" = \"Étape suivante\"\n", "t.txt");
    const PictureWords words("German", table);
    try {
        words("Next");
        ADD_FAILURE() << "a word with a letter the font lacks";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("\"É\""), std::string::npos) << error.what();
    }
    EXPECT_THROW(InitializationWordedBitmaps(words), std::runtime_error);
    // A word of the pictures the language does not give fails too.
    EXPECT_THROW(words("Recall from file"), std::runtime_error);
}

}  // namespace
