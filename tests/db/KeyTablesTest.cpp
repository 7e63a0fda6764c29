#include "db/KeyTables.h"

#include <gtest/gtest.h>

TEST(KeyTables, KeysMapToCodesIgnoringCase)
{
    EXPECT_EQ(OutputFormatFromName("of_value"), 1);
    EXPECT_EQ(OutputFormatFromName("OF_TIME_SEC_HUN_INS"), 11);
    EXPECT_EQ(OutputFormatFromName(""), -1);
    EXPECT_EQ(OutputFormatFromName("OF_UNKNOWN"), -1);

    EXPECT_EQ(ViewTypeFromKey("viewtype_pfl_polar"), 32);
    EXPECT_EQ(ViewTypeFromKey("VIEWTYPE_RFL_REPORT"), 256);
    EXPECT_EQ(ViewTypeFromKey(""), -1);
    EXPECT_EQ(ViewTypeFromKey(nullptr), -1);
}

TEST(KeyTables, ViewTypeCaptionsAndKeys)
{
    EXPECT_EQ(ViewTypeCaptionFromCode(256), CString("Report"));
    EXPECT_EQ(ViewTypeKeyFromCode(256), CString("VIEWTYPE_RFL_REPORT"));
    EXPECT_EQ(ViewTypeKeyFromCaption("Report"), CString("VIEWTYPE_PFL_REPORT"));
    EXPECT_EQ(ViewTypeKeyFromCaption("xy PLOT"), CString("VIEWTYPE_PFL_XYPLOT"));
    EXPECT_EQ(ViewTypeCaptionFromCode(3), CString());
    // Codes compare as 16-bit values.
    EXPECT_EQ(ViewTypeKeyFromCode(0x10000 + 64), CString("VIEWTYPE_PFL_XYPLOT"));

    EXPECT_EQ(AnalysisParameterKeyFromCode(3), CString("AMP_FORCE_MARGINE"));
    EXPECT_EQ(AnalysisParameterKeyFromCode(4), CString());
}
