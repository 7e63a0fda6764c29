/*
 * Tests a memory file that gives direct access to its buffer, and SerializeObjectBytes, which
 * moves an object's data into or out of a byte array. Mode 0 stores and mode 1 loads, and the last
 * argument is passed on to the object's SerializeData. CBlobTestObj records that argument and can
 * fail on purpose, so the tests see both whether it was called and what a failure leaves in the
 * array.
 */
#include "model/CBMemFile.h"
#include "model/CMorvexObj.h"

#include "platform/base/CArchive.h"
#include "platform/base/CException.h"
#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes ToBytes(const CByteArray& array)
{
    const BYTE* data = array.GetData();
    return data == nullptr ? Bytes{} : Bytes(data, data + array.GetSize());
}

void FromBytes(CByteArray& array, const Bytes& bytes)
{
    array.SetSize(static_cast<INT_PTR>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(array.GetData(), bytes.data(), bytes.size());
}

// Never returns null for empty content, since at least one byte is requested. The file given the
// block takes ownership, so the tests do not free it.
BYTE* HeapCopy(const Bytes& bytes)
{
    auto* p = static_cast<BYTE*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
    if (!bytes.empty())
        std::memcpy(p, bytes.data(), bytes.size());
    return p;
}

// Content 0 writes nothing; content 1 an int and a text; content 2 throws
// half-way through storing.
class CBlobTestObj : public CMorvexObj {
public:
    CBlobTestObj() : CMorvexObj(4242, "blob") {}

    void SerializeData(CArchive& ar, int nContent) override
    {
        // Recorded before anything else, so even content 0 leaves a trace and -1 means that
        // SerializeData was never called.
        m_nLastContent = nContent;
        if (nContent == 0)
            return;
        if (ar.IsStoring()) {
            // Content 2 also writes both fields before it throws, so the failure comes when the
            // archive has already taken data.
            ar << m_nValue << m_strText;
            if (nContent == 2)
                AfxThrowNotSupportedException();
        } else {
            ar >> m_nValue >> m_strText;
        }
    }

    int m_nValue = 0;
    CString m_strText;
    int m_nLastContent = -1;
};

} // namespace

TEST(CBMemFileTest, GrowingFileHandsOutItsBytesWithoutCopying)
{
    CBMemFile file(1024);
    // Starts at a wrong value so that the 0 expected below must have been written by GetData.
    SIZE_T length = 99;
    EXPECT_EQ(file.GetData(&length), nullptr);
    EXPECT_EQ(length, 0u);

    // More than the 1024 given to the constructor, so the file has to grow to hold it.
    Bytes data(3000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<BYTE>(i * 7);
    file.Write(data.data(), static_cast<UINT>(data.size()));

    BYTE* p = file.GetData(&length);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(length, data.size());
    EXPECT_EQ(Bytes(p, p + length), data);
    EXPECT_EQ(file.GetData(), p);   // same buffer, no copy, length optional
}

TEST(CBMemFileTest, AttachedBufferIsTheContentAndTheFileOwnsIt)
{
    const Bytes content = {1, 2, 3, 4, 5};
    CBMemFile file(HeapCopy(content), static_cast<UINT>(content.size()));
    EXPECT_EQ(file.GetLength(), content.size());
    EXPECT_EQ(file.GetPosition(), 0u);

    Bytes read(content.size());
    EXPECT_EQ(file.Read(read.data(), static_cast<UINT>(read.size())), content.size());
    EXPECT_EQ(read, content);

    // A write past the end grows the owned buffer and keeps what was there.
    const Bytes more(2000, 0xAB);
    // The read above left the position at 5, so this write appends and the length becomes 2005. At
    // position 0 it would overwrite the content.
    file.Write(more.data(), static_cast<UINT>(more.size()));
    SIZE_T length = 0;
    // The pointer is fetched after the write because growing may move the buffer.
    BYTE* p = file.GetData(&length);
    ASSERT_EQ(length, content.size() + more.size());
    EXPECT_EQ(Bytes(p, p + content.size()), content);
    EXPECT_EQ(p[length - 1], 0xAB);
}

TEST(SerializeObjectBytesTest, StoreThenLoadGivesAnEqualObjectAndPassesTheContentSelector)
{
    CBlobTestObj source;
    source.m_nValue = -123456;
    // The literal is split because a following "e" would be read as another digit of the hex
    // escape.
    source.m_strText = "Gr\xC3\xBC\xC3\x9F" "e";
    CByteArray bytes;
    SerializeObjectBytes(&source, bytes, 0, 1);
    EXPECT_EQ(source.m_nLastContent, 1);

    CBlobTestObj target;
    SerializeObjectBytes(&target, bytes, 1, 1);
    EXPECT_EQ(target.m_nLastContent, 1);
    EXPECT_EQ(target.m_nValue, source.m_nValue);
    EXPECT_EQ(target.m_strText, source.m_strText);
}

TEST(SerializeObjectBytesTest, LongTextTakesTheThreeByteLengthPrefix)
{
    CBlobTestObj source;
    source.m_nValue = 7;
    source.m_strText = CString('a', 300);
    CByteArray bytes;
    SerializeObjectBytes(&source, bytes, 0, 1);

    const Bytes blob = ToBytes(bytes);
    // Four bytes for the int, three for the length prefix and 300 for the text. A length of 300
    // does not fit the one-byte prefix of short texts.
    ASSERT_EQ(blob.size(), 4u + 3u + 300u);
    // After the int: 0xFF, then 300 as a little-endian WORD.
    EXPECT_EQ(blob[4], 0xFF);
    EXPECT_EQ(blob[5], 0x2C);
    EXPECT_EQ(blob[6], 0x01);

    CBlobTestObj target;
    SerializeObjectBytes(&target, bytes, 1, 1);
    EXPECT_EQ(target.m_strText, source.m_strText);
}

TEST(SerializeObjectBytesTest, StoringNothingEmptiesTheArray)
{
    CBlobTestObj obj;
    CByteArray bytes;
    FromBytes(bytes, {1, 2, 3});
    // Content 0 writes nothing, and the three old bytes must not survive as if they were the
    // result.
    SerializeObjectBytes(&obj, bytes, 0, 0);
    EXPECT_EQ(bytes.GetSize(), 0);
}

TEST(SerializeObjectBytesTest, LoadingAnEmptyArrayLeavesTheObjectUntouched)
{
    CBlobTestObj obj;
    obj.m_nValue = 5;
    obj.m_strText = "kept";
    CByteArray bytes;
    // Reading an int from no bytes would throw, so an empty array has to be recognised before the
    // object is asked to load.
    SerializeObjectBytes(&obj, bytes, 1, 1);
    EXPECT_EQ(obj.m_nLastContent, -1);   // SerializeData not called
    EXPECT_EQ(obj.m_nValue, 5);
    EXPECT_EQ(obj.m_strText, "kept");
}

TEST(SerializeObjectBytesTest, OtherModesReturnTheModeAndTouchNothing)
{
    for (int mode : {2, -1, 10}) {
        CBlobTestObj obj;
        obj.m_nValue = 5;
        CByteArray bytes;
        // A valid blob for the int 9 and an empty text: a load done by mistake would change
        // m_nValue from 5 to 9.
        FromBytes(bytes, {9, 0, 0, 0, 0});
        EXPECT_EQ(SerializeObjectBytes(&obj, bytes, mode, 1), mode);
        EXPECT_EQ(obj.m_nLastContent, -1);
        EXPECT_EQ(obj.m_nValue, 5);
        EXPECT_EQ(ToBytes(bytes), (Bytes{9, 0, 0, 0, 0}));
    }
}

TEST(SerializeObjectBytesTest, ShortBlobReachesTheCallerAsArchiveErrorAndTheArrayStays)
{
    // An int, then a text length of 10 with only two characters behind it.
    const Bytes shortBlob = {1, 0, 0, 0, 10, 'a', 'b'};
    // Lengths 1 to 3 cut the int, 4 lacks the text length, and 5 to 7 lack text characters. Zero
    // is left out because an empty array is no error.
    for (size_t n = 1; n <= shortBlob.size(); ++n) {
        const Bytes prefix(shortBlob.begin(), shortBlob.begin() + static_cast<long>(n));
        CByteArray bytes;
        FromBytes(bytes, prefix);
        CBlobTestObj obj;
        EXPECT_TRUE(ThrowsFrameworkException<CArchiveException>([&] { SerializeObjectBytes(&obj, bytes, 1, 1); }))
            << n << " bytes";
        EXPECT_EQ(ToBytes(bytes), prefix);
    }
}

TEST(SerializeObjectBytesTest, StoreThatFailsLeavesTheArrayAsItWas)
{
    CBlobTestObj obj;
    obj.m_strText = "x";
    CByteArray bytes;
    FromBytes(bytes, {4, 5, 6});
    // The value and "x" are already written when the object throws, so the array may be replaced
    // only after the whole store has succeeded.
    EXPECT_TRUE(ThrowsFrameworkException<CNotSupportedException>([&] { SerializeObjectBytes(&obj, bytes, 0, 2); }));
    EXPECT_EQ(ToBytes(bytes), (Bytes{4, 5, 6}));
}

TEST(SerializeObjectBytesTest, NoObjectIsAnInvalidArgument)
{
    CByteArray bytes;
    // Not empty, so the load cannot return early as it does for an empty array before the null
    // object is noticed.
    FromBytes(bytes, {1});
    EXPECT_TRUE(ThrowsInvalidArg([&] { SerializeObjectBytes(nullptr, bytes, 0, 0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { SerializeObjectBytes(nullptr, bytes, 1, 0); }));
}
