#include "model/CMorvexError.h"

#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"
#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

Bytes Store(CMorvexError& error)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        error.Serialize(ar);
        ar.Close();
    }
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

void Load(CMorvexError& error, Bytes bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    error.Serialize(ar);
}

} // namespace

TEST(CMorvexErrorTest, NewRecordIsEmpty)
{
    std::unique_ptr<CObject> obj(RUNTIME_CLASS(CMorvexError)->CreateObject());
    auto* error = dynamic_cast<CMorvexError*>(obj.get());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->m_nSourceID, 0);
    EXPECT_EQ(error->m_nCode, 0);
    EXPECT_TRUE(error->m_strMessage.IsEmpty());
    EXPECT_TRUE(error->m_strAction.IsEmpty());
}

TEST(CMorvexErrorTest, StoresSourceCodeMessageAndActionInThatOrder)
{
    CMorvexError error(8600, MVX_ERROR_BLOCKING, "x", "");
    EXPECT_EQ(Store(error), (Bytes{0x98, 0x21, 0x00, 0x00, 0xE9, 0x03, 0x00, 0x00, 0x01, 0x78, 0x00}));
}

TEST(CMorvexErrorTest, LoadAfterStoreGivesAnEqualRecord)
{
    CMorvexError source(8019, MVX_ERROR_WARNING, CString('m', 300), "Repair the database \xE2\x80\x93 then retry.");
    CMorvexError target;
    Load(target, Store(source));
    EXPECT_EQ(target.m_nSourceID, 8019);
    EXPECT_EQ(target.m_nCode, MVX_ERROR_WARNING);
    EXPECT_EQ(target.m_strMessage, source.m_strMessage);
    EXPECT_EQ(target.m_strAction, source.m_strAction);
    EXPECT_FALSE(target.IsBlocking());
}

TEST(CMorvexErrorTest, ShortDataThrowsAndLeavesTheRecordAsItWas)
{
    CMorvexError source(8600, MVX_ERROR_BLOCKING, "message", "action");
    const Bytes full = Store(source);
    for (size_t n = 0; n < full.size(); ++n) {
        CMorvexError target(1, 2, "old message", "old action");
        EXPECT_TRUE(ThrowsFrameworkException<CArchiveException>(
            [&] { Load(target, Bytes(full.begin(), full.begin() + static_cast<long>(n))); }))
            << n << " bytes";
        EXPECT_EQ(target.m_nSourceID, 1);
        EXPECT_EQ(target.m_nCode, 2);
        EXPECT_EQ(target.m_strMessage, "old message");
        EXPECT_EQ(target.m_strAction, "old action");
    }
}
