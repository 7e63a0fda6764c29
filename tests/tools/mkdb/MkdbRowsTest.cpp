/*
 * Feeds short texts to MkdbParseRows and checks both what it yields and what it refuses. One test
 * follows a single text through escapes, NULL fields, a blank line and line numbers; the other
 * compares whole fault messages, which FaultOf turns from a thrown MkdbError into a plain string.
 */
#include "tools/mkdb/MkdbError.h"
#include "tools/mkdb/MkdbRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string FaultOf(const std::string& text)
{
    try {
        MkdbParseRows(text, "t.rows");
    } catch (const MkdbError& e) {
        return e.what();
    }
    // Nothing was thrown, so the text was accepted. The empty result can't match a case below,
    // since each of them expects a message.
    return std::string();
}

TEST(MkdbRows, ReadsEscapesNullsAndEmptyFields)
{
    // The first line ends in \r\n, the others in \n and the last in nothing; the parser must take
    // all three.
    const MkdbRows rows = MkdbParseRows("Name\tValue\tNote\r\n"
                                        "a\t\\N\t\n"
                                        "\n"
                                        "tab\\there\tline\\nbreak\tback\\\\slash\\\\N\n"
                                        "last\t\\\\N\tx",
                                        "t.rows");
    ASSERT_EQ(rows.columns, (std::vector<std::string>{"Name", "Value", "Note"}));
    ASSERT_EQ(rows.rows.size(), 3u);

    EXPECT_EQ(rows.rows[0].line, 2);
    EXPECT_EQ(rows.rows[0].fields[0], std::optional<std::string>("a"));
    EXPECT_FALSE(rows.rows[0].fields[1].has_value());
    EXPECT_EQ(rows.rows[0].fields[2], std::optional<std::string>(""));

    EXPECT_EQ(rows.rows[1].line, 4);
    EXPECT_EQ(rows.rows[1].fields[0], std::optional<std::string>("tab\there"));
    EXPECT_EQ(rows.rows[1].fields[1], std::optional<std::string>("line\nbreak"));
    EXPECT_EQ(rows.rows[1].fields[2], std::optional<std::string>("back\\slash\\N"));

    // An escaped backslash before N is text, not NULL.
    EXPECT_EQ(rows.rows[2].fields[1], std::optional<std::string>("\\N"));
}

TEST(MkdbRows, FaultsNameTheLine)
{
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"", "t.rows: no line names the columns"},
        {"A\t\tB\n", "t.rows:1: an empty column name"},
        {"A\tA\n", "t.rows:1: column 'A' named twice"},
        {"A\tB\n1\t2\n3\n", "t.rows:3: 1 fields where the first line names 2"},
        {"A\tB\n1\t2\t3\n", "t.rows:2: 3 fields where the first line names 2"},
        {"A\nend\\\n", "t.rows:2: a field ends in a lone backslash"},
        {"A\n\\x\n", "t.rows:2: unknown escape \\x"},
        {"A\nnot\\N\n", "t.rows:2: \\N stands for NULL only as a whole field"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FaultOf(c.text), c.fault) << c.text;
}

} // namespace
