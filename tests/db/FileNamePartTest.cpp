#include "db/FileNamePart.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNamePartTest, OutsideTextCannotLeaveTheFolderOrBreakTheName)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"O'Brien", "O'Brien"},
        {"Müller", "Müller"},
        {"AC/DC", "AC_DC"},
        {"a\\b", "a_b"},
        {"../../etc", "____etc"},
        {"x..y", "x_y"},
        {"J. R.", "J. R"},
        {"<a>:\"b\"|c?*", "_a___b__c__"},
        {"tab\there\nnl", "tab_here_nl"},
        {" .hidden. ", "hidden"},
        {"..", "_"},
        {". .", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeFileNamePart(CString(c.in)), c.out) << c.in;
}

} // namespace
