/*
 * Tests the program's built-in string table through direct lookup, LoadString into a buffer and
 * CString::LoadString. The cases cover ids that exist, ids that do not, buffers too small for the
 * text, and a change of the process-wide resource handle, which picks the table when no module is
 * given.
 */
#include "platform/base/CString.h"
#include "platform/base/StringResource.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(StringResourceTest, TheProgramsTableIsLinkedIn)
{
    char buffer[128];
    EXPECT_EQ(LoadString(AfxGetInstanceHandle(), IDS_ALL, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "All");
    // A null module is the program itself.
    EXPECT_EQ(LoadString(nullptr, IDS_ALL, buffer, sizeof buffer), 3);

    const AFX_STRING_RESOURCE* ole = AfxFindStringResource(IDS_OLE_INIT_FAILED);
    ASSERT_NE(ole, nullptr);
    EXPECT_EQ(std::string(ole->lpszText, ole->nLength),
              "OLE initialization failed.  Make sure that the OLE libraries are the correct version.");
    // The stored length leaves out the terminating NUL, and the text holds no NUL inside.
    EXPECT_EQ(std::strlen(ole->lpszText), ole->nLength);

    CString text;
    EXPECT_TRUE(text.LoadString(IDS_ALL));
    EXPECT_EQ(text, CString("All"));
}

TEST(StringResourceTest, MissingIdsFindNothing)
{
    // Neighbours of the ids present catch an off-by-one in the search.
    for (const UINT id : {0u, 1u, 99u, 101u, 10013u, 10017u, 65535u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(AfxFindStringResource(id), nullptr);
        // Starts with text, so the test shows that a failed load empties the buffer and does not
        // leave old content.
        char buffer[16] = "untouched";
        EXPECT_EQ(LoadString(AfxGetInstanceHandle(), id, buffer, sizeof buffer), 0);
        EXPECT_STREQ(buffer, "");
        CString text("old");
        EXPECT_FALSE(text.LoadString(id));
        EXPECT_TRUE(text.IsEmpty());
    }
}

TEST(StringResourceTest, LoadStringTruncatesToTheBuffer)
{
    struct Case {
        int size;
        const char* text;
    };
    // The size includes the NUL: with 3, two characters fit and "All" becomes "Al"; with 1, just
    // the NUL fits and the result is 0.
    for (const Case c : {Case{4, "All"}, Case{3, "Al"}, Case{2, "A"}, Case{1, ""}}) {
        SCOPED_TRACE(c.size);
        char buffer[8];
        // The fill makes a write past the given size visible. The largest size is 4, so
        // buffer[c.size] stays within the eight bytes.
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(LoadString(AfxGetInstanceHandle(), IDS_ALL, buffer, c.size), static_cast<int>(std::strlen(c.text)));
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(buffer[c.size], 'x');  // nothing written past the buffer
    }
    // No usable buffer: nothing copied, nothing written.
    char buffer[4] = "abc";
    EXPECT_EQ(LoadString(AfxGetInstanceHandle(), IDS_ALL, nullptr, 4), 0);
    EXPECT_EQ(LoadString(AfxGetInstanceHandle(), IDS_ALL, buffer, 0), 0);
    EXPECT_EQ(LoadString(AfxGetInstanceHandle(), IDS_ALL, buffer, -1), 0);
    EXPECT_STREQ(buffer, "abc");
}

TEST(StringResourceTest, ResourceHandleSelectsTheTable)
{
    EXPECT_NE(AfxGetInstanceHandle(), nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());

    // A module the program does not know has no strings.
    HINSTANCE__ otherModule{};
    // An unknown module hides the program's strings, with no fallback to them.
    AfxSetResourceHandle(&otherModule);
    EXPECT_EQ(AfxGetResourceHandle(), &otherModule);
    EXPECT_EQ(AfxFindStringResource(IDS_ALL), nullptr);
    CString text;
    EXPECT_FALSE(text.LoadString(IDS_ALL));
    // The program's own table stays reachable by its handle.
    EXPECT_NE(AfxFindStringResource(AfxGetInstanceHandle(), IDS_ALL), nullptr);

    // Null selects the program again. This also undoes the change for tests that run later in the
    // same process.
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_TRUE(text.LoadString(IDS_ALL));
}
