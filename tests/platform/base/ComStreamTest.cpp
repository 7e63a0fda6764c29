/*
 * Checks the IStream that is built on a global memory block: reading, seeking, growing, truncating
 * and reporting its size. Two tests differ in the delete-on-release flag, which decides whether
 * the last Release frees the block or leaves it to the caller. The third covers arguments that are
 * refused.
 */
#include "platform/base/ComStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

LARGE_INTEGER Offset(LONGLONG v)
{
    LARGE_INTEGER li;
    li.QuadPart = v;
    return li;
}

// Allocates exactly the text's length, without the terminating zero, so that the stream's size
// equals the number of characters. The caller must free the block or hand it to a stream that
// does.
HGLOBAL BlockWith(const char* text)
{
    const SIZE_T n = std::strlen(text);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
    std::memcpy(GlobalLock(h), text, n);
    GlobalUnlock(h);
    return h;
}

TEST(ComStreamTest, ReadsSeeksAndStatsTheBlock)
{
    HGLOBAL h = BlockWith("0123456789");
    IStream* s = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(h, TRUE, &s), S_OK);

    char buf[16] = {};
    ULONG got = 0;
    EXPECT_EQ(s->Read(buf, 4, &got), S_OK);
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(std::string(buf, 4), "0123");

    ULARGE_INTEGER pos{};
    // Four bytes were read, so two further on is position 6. The 16-byte read then finds only the
    // last four, and the one after it none.
    EXPECT_EQ(s->Seek(Offset(2), STREAM_SEEK_CUR, &pos), S_OK);
    EXPECT_EQ(pos.QuadPart, 6u);
    EXPECT_EQ(s->Read(buf, sizeof buf, &got), S_OK) << "short read at the end is no error";
    EXPECT_EQ(std::string(buf, got), "6789");
    EXPECT_EQ(s->Read(buf, sizeof buf, &got), S_OK);
    EXPECT_EQ(got, 0u);

    // Three back from the end of ten bytes is position 7.
    EXPECT_EQ(s->Seek(Offset(-3), STREAM_SEEK_END, &pos), S_OK);
    EXPECT_EQ(pos.QuadPart, 7u);
    EXPECT_EQ(s->Seek(Offset(-1), STREAM_SEEK_SET, &pos), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(s->Seek(Offset(0), 7, &pos), STG_E_INVALIDFUNCTION);

    STATSTG st;
    EXPECT_EQ(s->Stat(&st, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(st.type, static_cast<DWORD>(STGTY_STREAM));
    EXPECT_EQ(st.cbSize.QuadPart, 10u);
    EXPECT_EQ(st.pwcsName, nullptr);

    // Raises the count to 2, so the first Release leaves the stream alive and returns 1.
    s->AddRef();
    EXPECT_EQ(s->Release(), 1u);
    EXPECT_EQ(GlobalSize(h), 10u) << "alive while referenced";
    EXPECT_EQ(s->Release(), 0u);
    EXPECT_EQ(GlobalSize(h), 0u) << "delete-on-release freed the block";
}

TEST(ComStreamTest, WritesGrowTheBlockAndStayWithItWithoutDeleteOnRelease)
{
    IStream* s = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, FALSE, &s), S_OK);
    ULONG written = 0;
    EXPECT_EQ(s->Write("hello", 5, &written), S_OK);
    EXPECT_EQ(written, 5u);
    // A write past the end leaves zeros in the gap.
    EXPECT_EQ(s->Seek(Offset(8), STREAM_SEEK_SET, nullptr), S_OK);
    EXPECT_EQ(s->Write("!", 1, &written), S_OK);

    STATSTG st;
    ASSERT_EQ(s->Stat(&st, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(st.cbSize.QuadPart, 9u);

    HGLOBAL h = nullptr;
    ASSERT_EQ(GetHGlobalFromStream(s, &h), S_OK);
    ASSERT_GE(GlobalSize(h), 9u);
    const char* p = static_cast<const char*>(GlobalLock(h));
    // Five letters, three zeros for positions 5 to 7 and the mark at 8 make nine bytes. The
    // explicit length is needed because a plain C string would stop at the first zero.
    EXPECT_EQ(std::string(p, 9), std::string("hello\0\0\0!", 9));
    GlobalUnlock(h);

    ULARGE_INTEGER size{};
    size.QuadPart = 2;
    EXPECT_EQ(s->SetSize(size), S_OK);
    char buf[8];
    ULONG got = 0;
    // The position was 9, beyond the new size of 2, so it goes back to the start before the read.
    EXPECT_EQ(s->Seek(Offset(0), STREAM_SEEK_SET, nullptr), S_OK);
    EXPECT_EQ(s->Read(buf, sizeof buf, &got), S_OK);
    EXPECT_EQ(std::string(buf, got), "he");

    EXPECT_EQ(s->Release(), 0u);
    EXPECT_NE(GlobalSize(h), 0u) << "the block outlives the stream";
    EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(ComStreamTest, RefusesBadArguments)
{
    // Starts from a non-null value, so the check below proves that a failed call sets the result
    // to null.
    IStream* s = reinterpret_cast<IStream*>(1);
    int notABlock = 0;
    EXPECT_EQ(CreateStreamOnHGlobal(&notABlock, FALSE, &s), E_INVALIDARG);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, nullptr), E_INVALIDARG);
}

}  // namespace
