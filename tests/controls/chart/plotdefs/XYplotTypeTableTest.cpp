// The XY-plot layout table: its look-ups for known and unknown ids, and the
// pictures of the editor's type list as the program's resources hold them.

#include "controls/chart/plotdefs/XYplotTypeTable.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <string>

TEST(XYplotTypeTableTest, LookUpsAnswerEveryRowAndTheirOwnValueForUnknownIds)
{
    struct Row {
        int typeId;
        int kind;
        const char* code;
        const char* caption;
        int x;
        int y;
        int picture;
    };
    const Row rows[] = {
        {1, 1, "XYPLOT_TYPE_1X1", "1x1", 1, 1, 7124}, {2, 1, "XYPLOT_TYPE_1X2", "1x2", 1, 2, 7125},
        {4, 1, "XYPLOT_TYPE_2X1", "2x1", 2, 1, 7126}, {8, 1, "XYPLOT_TYPE_2X2", "2x2", 2, 2, 7127},
        {16, 2, "XYPLOT_TYPE_3D", "3D", 1, 1, 7128},
    };
    ASSERT_EQ(GetXYplotTypeCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.code);
        EXPECT_EQ(GetXYplotTypeByIndex(i), row.typeId);
        EXPECT_EQ(GetXYplotTypeIndex(row.typeId), i);
        EXPECT_EQ(GetXYplotTypeKind(row.typeId), row.kind);
        EXPECT_EQ(GetXYplotTypeCode(row.typeId), row.code);
        EXPECT_EQ(GetXYplotTypeCaption(row.typeId), row.caption);
        EXPECT_EQ(GetXYplotTypeBitmapId(i), row.picture);
        EXPECT_EQ(GetXYplotTypeByCode(row.code), row.typeId);
        int x = -5, y = -5;
        EXPECT_TRUE(GetXYplotTypeGrid(row.typeId, x, y));
        EXPECT_EQ(x, row.x);
        EXPECT_EQ(y, row.y);
    }

    // Codes compare without regard to case.
    EXPECT_EQ(GetXYplotTypeByCode("xyplot_type_2x2"), 8);
    EXPECT_EQ(GetXYplotTypeByCode("XyPlot_Type_3d"), 16);
    EXPECT_EQ(GetXYplotTypeByCode("XYPLOT_TYPE_2X3"), -1);
    EXPECT_EQ(GetXYplotTypeByCode(""), -1);

    for (int unknown : {-1, 0, 3, 32}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(GetXYplotTypeKind(unknown), 0);
        EXPECT_EQ(GetXYplotTypeIndex(unknown), -1);
        EXPECT_EQ(GetXYplotTypeCode(unknown), "");
        EXPECT_EQ(GetXYplotTypeCaption(unknown), "");
        int x = -5, y = -7;
        EXPECT_FALSE(GetXYplotTypeGrid(unknown, x, y));
        EXPECT_EQ(x, -5);
        EXPECT_EQ(y, -7);
    }
    EXPECT_EQ(GetXYplotTypeByIndex(-1), -1);
    EXPECT_EQ(GetXYplotTypeByIndex(5), -1);
}

// Each picture loads from the program's resources, is white where nothing
// is drawn (the list shows white as transparent) and draws its layout: one,
// two or four plot frames side by side or stacked, or a 3-D figure. The
// pictures are written as PNGs for a look.
TEST(XYplotTypeTableTest, ThePicturesOfTheTypeListLoadWithAWhiteBackgroundAndTheirPlots)
{
    const std::filesystem::path outDir = std::filesystem::current_path() / "xyplot_type_pictures";
    std::filesystem::create_directories(outDir);
    for (int i = 0; i < GetXYplotTypeCount(); ++i) {
        const int nTypeId = GetXYplotTypeByIndex(i);
        SCOPED_TRACE(GetXYplotTypeCode(nTypeId).GetString());
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(static_cast<UINT>(GetXYplotTypeBitmapId(i))));
        BITMAP bm{};
        bitmap.GetBitmap(&bm);
        ASSERT_EQ(bm.bmWidth, 32);
        ASSERT_EQ(bm.bmHeight, 32);

        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 32, 32);
        int nWhite = 0;
        // Dark axis pixels per column and per row: each plot of a grid has
        // its own left axis (a column) and bottom axis (a row).
        int nAxisColumns = 0;
        int nAxisRows = 0;
        for (int y = 0; y < 32; ++y) {
            int nDarkInRow = 0;
            for (int x = 0; x < 32; ++x) {
                const COLORREF c = dc.GetPixel(x, y);
                nWhite += c == RGB(255, 255, 255);
                nDarkInRow += c == RGB(64, 64, 64);
                auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(png) +
                                                             y * cairo_image_surface_get_stride(png));
                row[x] = (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
                         (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
            }
            nAxisRows += nDarkInRow >= 8;
        }
        for (int x = 0; x < 32; ++x) {
            int nDarkInColumn = 0;
            for (int y = 0; y < 32; ++y)
                nDarkInColumn += dc.GetPixel(x, y) == RGB(64, 64, 64);
            nAxisColumns += nDarkInColumn >= 8;
        }
        const COLORREF crTopLeft = dc.GetPixel(0, 0);
        const COLORREF crTopRight = dc.GetPixel(31, 0);
        dc.SelectObject(pOld);
        cairo_surface_mark_dirty(png);
        const std::string name = (outDir / (std::string(GetXYplotTypeCaption(nTypeId).GetString()) + ".png")).string();
        EXPECT_EQ(cairo_surface_write_to_png(png, name.c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(png);

        EXPECT_EQ(crTopLeft, RGB(255, 255, 255));
        EXPECT_EQ(crTopRight, RGB(255, 255, 255));
        EXPECT_GT(nWhite, 32 * 32 / 3) << "mostly background";
        EXPECT_LT(nWhite, 32 * 32 - 60) << "something drawn";
        int nColumns = 0, nRows = 0;
        if (GetXYplotTypeKind(nTypeId) == XYPLOT_KIND_GRID) {
            ASSERT_TRUE(GetXYplotTypeGrid(nTypeId, nColumns, nRows));
            EXPECT_EQ(nAxisColumns, nColumns);
            EXPECT_EQ(nAxisRows, nRows);
        }
    }
}
