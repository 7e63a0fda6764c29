#include "model/FileTypes.h"

#include <gtest/gtest.h>

#include <utility>

TEST(FileTypeTableTest, KeysNumbersAndColours)
{
    EXPECT_EQ(GetFileTypeCount(), 2);
    const std::pair<int, const char*> names[] = {{16, "FILETYPE_PFL"}, {32, "FILETYPE_RFL"}, {64, ""}, {0, ""}};
    for (const auto& [nNumber, lpszKey] : names)
        EXPECT_EQ(GetFileTypeName(nNumber), lpszKey) << nNumber;
    EXPECT_EQ(FileTypeKeyToNumber("filetype_rfl"), 32);
    EXPECT_EQ(FileTypeKeyToNumber("FILETYPE_PFL"), 16);
    EXPECT_EQ(FileTypeKeyToNumber("FILETYPE_AFL"), -1);
    EXPECT_EQ(FileTypeKeyToNumber(nullptr), -1);
    EXPECT_EQ(GetFileTypeColor(0), 0xFF2E3192u);
    EXPECT_EQ(GetFileTypeColor(1), 0xFF00A651u);
    EXPECT_EQ(GetFileTypeColor(2), 0u);
}

TEST(FileTypeTableTest, InfoGivesTheStringTablesDisplayNames)
{
    CString strKey;
    int nNumber = 0;
    CString strName = "Personal file";
    ASSERT_TRUE(GetFileTypeInfo(0, strKey, nNumber, strName));
    EXPECT_EQ(strKey, "FILETYPE_PFL");
    EXPECT_EQ(nNumber, 16);
    EXPECT_EQ(strName, "Personal files");
    ASSERT_TRUE(GetFileTypeInfo(1, strKey, nNumber, strName));
    EXPECT_EQ(strName, "Race files");
    EXPECT_FALSE(GetFileTypeInfo(2, strKey, nNumber, strName));
    EXPECT_EQ(strKey, "FILETYPE_RFL");
    EXPECT_EQ(strName, "Race files");
}
