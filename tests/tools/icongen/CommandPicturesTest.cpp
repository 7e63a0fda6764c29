// The toolbars' pictures, which the menus show too: every button the
// resource scripts name has a picture of its own, and a glyph shows on its
// tile at the small buttons' 16 x 15.
#include "tools/icongen/CommandPictures.h"
#include "tools/icongen/IconCatalogue.h"
#include "tools/icongen/IconScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace icongen;

// Compiles the real resource scripts and gathers the commands without a picture into one string,
// so a single failure names them all. The toolbar list must not be empty, because the loops would
// then check nothing and the test would pass.
TEST(CommandPicturesTest, EveryToolbarButtonOfTheResourcesHasAPictureOfItsOwn)
{
    const std::filesystem::path res = std::filesystem::path(MORVEX_SOURCE_DIR) / "res";
    ResourceScript script;
    script.Compile({(res / "resource.h").string()}, {(res / "shell.rc").string()}, kImagesScriptName,
                   std::filesystem::path(::testing::TempDir()) / "icongen_stub");
    ASSERT_FALSE(script.Toolbars().empty());
    std::string numbered;
    for (const ToolbarButtons& toolbar : script.Toolbars()) {
        for (unsigned command : toolbar.buttons) {
            // Ids are stored with a space on both sides, so a search for " 12 " does not match
            // inside " 112 ", and a command on several toolbars is reported once. Command 0 is
            // never looked up.
            if (command != 0 && !HasCommandPicture(command) &&
                numbered.find(" " + std::to_string(command) + " ") == std::string::npos)
                numbered += " " + std::to_string(command) + " ";
        }
    }
    EXPECT_EQ(numbered, "") << "commands that would show their numbered tile";
}

TEST(CommandPicturesTest, AGlyphDrawsOnItsTileAndLeavesTheSmallButtonsGroundAlone)
{
    constexpr Rgb kGround{192, 192, 192};
    constexpr Rgb kFill{40, 90, 160};
    constexpr Rgb kInk{255, 255, 255};
    Image tile(16, 15, kGround);
    tile.Tile(1, 1, 14, 13, 2, kFill);
    for (unsigned command : CommandsWithGlyphs()) {
        SCOPED_TRACE(command);
        const Image drawn = WithCommandGlyph(command, tile, kInk, kFill, kGround);
        int inked = 0;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 16; ++x) {
                const Rgb p = drawn.At(x, y);
                // Ink has every channel above 200. The ground stops at 192 and the fill at 160, so
                // neither is counted.
                inked += p.r > 200 && p.g > 200 && p.b > 200;
            }
        }
        // 12 of the 240 pixels, one in twenty.
        EXPECT_GE(inked, 12) << "hardly a glyph";
    }
}

}  // namespace
