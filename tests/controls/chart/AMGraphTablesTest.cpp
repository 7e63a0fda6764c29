// The look-ups over the fixed graph-type and draw-type tables, and the
// pictures of the graph types in the program's resources.

#include "controls/chart/AMGraphTables.h"

#include "platform/base/ResourceFormats.h"
#include "platform/base/Resources.h"
#include "platform/gdi/CGdiObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Ids and row indices are two separate numberings. Id 1 sits in row 0 and id 2 in row 1, so the
// index of id 2 is 1. A number or code without a row gives -1, while the text look-ups give an
// empty string for it.
TEST(AMGraphTablesTest, GraphTypesByIdIndexAndCode)
{
    EXPECT_EQ(GetAMGraphTypeCount(), 2);
    EXPECT_EQ(GetDefaultAMGraphType(), 1);
    EXPECT_EQ(GetAMGraphTypeIndex(2), 1);
    EXPECT_EQ(GetAMGraphTypeIndex(3), -1);
    EXPECT_EQ(GetAMGraphTypeByIndex(0), 1);
    // Index 2 is one past the last of two rows, the first index that must be refused.
    EXPECT_EQ(GetAMGraphTypeByIndex(2), -1);
    EXPECT_EQ(GetAMGraphTypeBitmapId(0), 7129);
    EXPECT_EQ(GetAMGraphTypeBitmapId(1), 7130);
    // Codes match whatever their case, and the null code below counts as unknown instead of being
    // read.
    EXPECT_EQ(GetAMGraphTypeByCode("amg_type_bar"), 2);
    EXPECT_EQ(GetAMGraphTypeByCode("AMG_TYPE_LINE"), 1);
    EXPECT_EQ(GetAMGraphTypeByCode("AMG_TYPE_PIE"), -1);
    EXPECT_EQ(GetAMGraphTypeByCode(nullptr), -1);
    EXPECT_EQ(GetAMGraphTypeCode(2), "AMG_TYPE_BAR");
    EXPECT_EQ(GetAMGraphTypeCode(0), "");
    EXPECT_EQ(GetAMGraphTypeCaption(1), "Line");
    EXPECT_EQ(GetAMGraphTypeCaption(-1), "");
}

TEST(AMGraphTablesTest, DrawTypesOfEachGraphType)
{
    EXPECT_EQ(GetAMGraphDrawTypeCount(), 3);
    struct Row {
        int graphType, drawType, isDefault;
        const char* caption;
    };
    // Rows are keyed by graph type and draw type together, as draw type numbers start again at 1
    // for each graph type.
    const Row rows[] = {{1, 1, 0, "Flat"}, {1, 2, 1, "Smooth"}, {2, 1, 1, "Flat"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GetAMGraphDrawTypeGraphAt(i), rows[i].graphType);
        EXPECT_EQ(GetAMGraphDrawTypeAt(i), rows[i].drawType);
        EXPECT_EQ(IsDefaultAMGraphDrawTypeAt(i), rows[i].isDefault);
        EXPECT_EQ(GetAMGraphDrawTypeCaptionAt(i), rows[i].caption);
    }
    EXPECT_EQ(GetDefaultAMGraphDrawType(1), 2);
    EXPECT_EQ(GetDefaultAMGraphDrawType(2), 1);
    EXPECT_EQ(GetDefaultAMGraphDrawType(-1), -1);
    EXPECT_EQ(CountAMGraphDrawTypes(1), 2);
    EXPECT_EQ(CountAMGraphDrawTypes(2), 1);
    EXPECT_EQ(CountAMGraphDrawTypes(9), 0);

    struct ByCode {
        int graphType;
        const char* code;
        int drawType;
    };
    const ByCode byCode[] = {
        {1, "amg_drawtype_flat", 1}, {1, "AMG_DRAWTYPE_SMOOTH", 2},
        // A code the graph type has no row for: its default.
        {1, "AMG_DRAWTYPE_NONE", 2}, {2, "AMG_DRAWTYPE_SMOOTH", 1}, {2, nullptr, 1},
        {-1, "AMG_DRAWTYPE_FLAT", -1},
    };
    for (const ByCode& c : byCode)
        EXPECT_EQ(GetAMGraphDrawTypeByCode(c.graphType, c.code), c.drawType) << c.graphType << " " << (c.code ? c.code : "null");
    EXPECT_EQ(GetAMGraphDrawTypeCode(2, 1), "AMG_DRAWTYPE_FLAT");
    // Draw type 2 exists only under graph type 1, so the pair (2, 2) has no row and no text.
    EXPECT_EQ(GetAMGraphDrawTypeCode(2, 2), "");
    EXPECT_EQ(GetAMGraphDrawTypeCaption(1, 2), "Smooth");
    EXPECT_EQ(GetAMGraphDrawTypeCaption(3, 1), "");
}

// The editor's type list draws each picture with white as its transparent colour.
TEST(AMGraphTablesTest, EachGraphTypeHasItsPictureOnWhite)
{
    for (int i = 0; i < GetAMGraphTypeCount(); ++i) {
        const UINT id = static_cast<UINT>(GetAMGraphTypeBitmapId(i));
        SCOPED_TRACE(id);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(id));
        BITMAP info{};
        bitmap.GetBitmap(&info);
        EXPECT_EQ(info.bmWidth, 32);
        EXPECT_EQ(info.bmHeight, 32);

        const void* pData = nullptr;
        std::size_t nSize = 0;
        ASSERT_TRUE(AfxFindResourceData(AfxMakeIntResource(id), RT_BITMAP, pData, nSize));
        const auto* bytes = static_cast<const unsigned char*>(pData);
        // 54 bytes are the 14-byte file header and the 40-byte info header. A row of 32 pixels
        // takes 96 bytes, a multiple of four, so rows have no padding and pixel p lies at 3 * p.
        ASSERT_GE(nSize, 54u + 32u * 32u * 3u);
        // Byte 28 holds the low byte of the bits per pixel; the three-byte steps below need 24.
        ASSERT_EQ(bytes[28], 24);
        const std::size_t offset = bytes[10] | bytes[11] << 8;
        int nWhite = 0;
        for (std::size_t p = 0; p < 32u * 32u; ++p) {
            const unsigned char* px = bytes + offset + 3 * p;
            nWhite += px[0] == 255 && px[1] == 255 && px[2] == 255;
        }
        // Mostly background, with a drawing on it, and the corners clear.
        EXPECT_GT(nWhite, 32 * 32 / 2);
        // With the check above, between 513 and 923 of the 1024 pixels must be white, which leaves
        // at least 101 for the drawing.
        EXPECT_LT(nWhite, 32 * 32 - 100);
        // Rows are stored from the bottom up, so row 31 is the top one. The bitwise AND is 255
        // only if all three channels are.
        const unsigned char* topRight = bytes + offset + 3 * (31 * 32 + 31);
        EXPECT_EQ(topRight[0] & topRight[1] & topRight[2], 255);
    }
}

} // namespace
