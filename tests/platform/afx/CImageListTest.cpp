// CImageList: ownership of the list, the calls it forwards, and loading
// from a bitmap resource.

#include "platform/afx/CImageList.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/GdiResources.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Fills the strip both by position and by colour, so a test can tell which image it got and
// whether the mask was applied. It returns void because ASSERT_TRUE needs that of the function it
// stands in.
void MakeStrip(CBitmap& bitmap)
{
    // Two 4 x 4 images: blue and red, each with a magenta top-left pixel.
    std::vector<std::uint32_t> words(8 * 4);
    // Words are 0xAARRGGBB with 8 to a row and no padding. At (4, 0), x % 4 is 0 on the top row,
    // giving the second image's magenta corner; at (5, 0) the word is red.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            words[static_cast<std::size_t>(y * 8 + x)] =
                (x % 4 == 0 && y == 0) ? 0xFFFF00FFu : (x < 4 ? 0xFF0000FFu : 0xFFFF0000u);
    ASSERT_TRUE(bitmap.CreateBitmap(8, 4, 1, 32, words.data()));
}

TEST(CImageListTest, OwnsItsListAndForwardsTheCalls)
{
    CBitmap strip;
    MakeStrip(strip);
    // Kept outside the inner scope so the raw handle can still be tested after the wrapper is
    // gone.
    HIMAGELIST handle = nullptr;
    {
        CImageList list;
        ASSERT_TRUE(list.Create(4, 4, ILC_COLOR24 | ILC_MASK, 2, 2));
        handle = list;
        EXPECT_EQ(list.GetSafeHandle(), list.m_hImageList);
        EXPECT_EQ(CImageList::FromHandlePermanent(handle), &list);
        EXPECT_EQ(CImageList::FromHandle(handle), &list);
        EXPECT_FALSE(list.Create(4, 4, ILC_COLOR24, 0, 1));   // already holds one

        // The result is the index of the first image added. An 8-pixel strip cut at 4 pixels gives
        // images 0 and 1, with magenta becoming the masked part.
        EXPECT_EQ(list.Add(&strip, RGB(255, 0, 255)), 0);
        EXPECT_EQ(list.GetImageCount(), 2);
        EXPECT_EQ(list.SetBkColor(RGB(0, 128, 0)), CLR_NONE);
        EXPECT_EQ(list.GetBkColor(), RGB(0, 128, 0));

        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap canvas;
        canvas.CreateCompatibleBitmap(&dc, 10, 4);
        CBitmap* old = dc.SelectObject(&canvas);
        EXPECT_TRUE(list.Draw(&dc, 1, CPoint(0, 0), ILD_NORMAL));
        EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 128, 0));   // the background colour under the mask
        EXPECT_EQ(dc.GetPixel(2, 2), RGB(255, 0, 0));
        // Draws image 0 at x = 5, clear of image 1. Canvas pixel (6, 1) is then image pixel (1,
        // 1), which is blue and inside the 2 x 2 part drawn.
        EXPECT_TRUE(list.DrawEx(&dc, 0, CPoint(5, 0), CSize(2, 2), CLR_NONE, CLR_DEFAULT, ILD_NORMAL));
        EXPECT_EQ(dc.GetPixel(6, 1), RGB(0, 0, 255));
        // The canvas must leave the DC before it is destroyed, and it goes first because it was
        // declared after the DC.
        dc.SelectObject(old);

        HICON icon = list.ExtractIcon(0);
        ASSERT_NE(icon, nullptr);
        // The icon is appended as index 2 and then replaces itself there. The list keeps its own
        // pixels, so the icon remains the caller's to destroy.
        EXPECT_EQ(list.Add(icon), 2);
        EXPECT_EQ(list.Replace(2, icon), 2);
        DestroyIcon(icon);
        EXPECT_TRUE(list.Remove(2));
        IMAGEINFO info{};
        EXPECT_TRUE(list.GetImageInfo(1, &info));
        EXPECT_EQ(info.rcImage.left, 4);

        CImageList copy;
        ASSERT_TRUE(copy.Create(&list));
        EXPECT_EQ(copy.GetImageCount(), 2);
        // Copying makes a second list with its own handle, so each wrapper can destroy what it
        // holds.
        EXPECT_NE(copy.GetSafeHandle(), handle);
    }
    // The wrapper destroyed its list.
    EXPECT_EQ(ImageList_GetImageCount(handle), 0);
    EXPECT_FALSE(ImageList_Destroy(handle));
}

TEST(CImageListTest, DetachAndTemporaryWrappersLeaveTheListAlive)
{
    HIMAGELIST handle = nullptr;
    {
        CImageList list;
        ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32, 0, 4));
        // Detach gives up ownership and the permanent map entry, so the destructor at the end of
        // this scope leaves the list alive.
        handle = list.Detach();
        EXPECT_EQ(list.GetSafeHandle(), nullptr);
        EXPECT_EQ(CImageList::FromHandlePermanent(handle), nullptr);
    }
    CImageList* temp = CImageList::FromHandle(handle);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->GetSafeHandle(), handle);
    EXPECT_EQ(CImageList::FromHandle(handle), temp);   // one wrapper per handle
    EXPECT_FALSE(temp->DeleteImageList());              // borrowed, not destroyed
    // This discards the temporary wrapper, so temp must not be used afterwards. The handle still
    // works, as the next call shows.
    CImageList::DeleteTempMap();
    EXPECT_EQ(ImageList_SetImageCount(handle, 3), TRUE);

    CImageList owner;
    // Attach makes this wrapper the owner, so its DeleteImageList succeeds where the borrowed
    // wrapper's returned FALSE.
    ASSERT_TRUE(owner.Attach(handle));
    EXPECT_EQ(owner.GetImageCount(), 3);
    EXPECT_TRUE(owner.DeleteImageList());
    EXPECT_EQ(owner.GetSafeHandle(), nullptr);
    EXPECT_FALSE(ImageList_Destroy(handle));
}

// Serves one PNG from memory. FindBitmap lends a pointer into bytes, so the object must outlive
// its use as the source.
class OneBitmapSource : public CBitmapResourceSource {
public:
    OneBitmapSource()
    {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 48, 16);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Cairo may deliver the PNG in several pieces, so the callback appends each one.
        cairo_surface_write_to_png_stream(
            s,
            [](void* closure, const unsigned char* data, unsigned int length) {
                auto* out = static_cast<std::vector<unsigned char>*>(closure);
                out->insert(out->end(), data, data + length);
                return CAIRO_STATUS_SUCCESS;
            },
            &bytes);
        cairo_surface_destroy(s);
    }
    bool FindBitmap(UINT nID, const void*& pData, std::size_t& nSize) override
    {
        pData = bytes.data();
        nSize = bytes.size();
        // The outputs are filled for any id; the return value alone says whether the bitmap was
        // found.
        return nID == 7283;
    }
    bool FindBitmap(LPCTSTR, const void*&, std::size_t&) override { return false; }
    std::vector<unsigned char> bytes;
};

TEST(CImageListTest, CreateFromABitmapResource)
{
    OneBitmapSource source;
    SetBitmapResourceSource(&source);
    CImageList list;
    CImageList missing;
    // Both results are stored and checked after the usual source is back. An ASSERT failing
    // earlier would return with the global source still pointing at this local object.
    const BOOL made = list.Create(7283, 16, 1, RGB(255, 255, 255));
    const BOOL none = missing.Create(7284, 16, 1, RGB(255, 255, 255));
    gdi::InstallResourceBitmapSource();
    ASSERT_TRUE(made);
    EXPECT_FALSE(none);
    // The source bitmap is 48 pixels wide, so 16-pixel images give three.
    EXPECT_EQ(list.GetImageCount(), 3);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(list, &cx, &cy);
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);
}

}  // namespace
