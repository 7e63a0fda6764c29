// The pane's page tables for each view key: which tabs a page gets and
// which one shows first (the keys of pages that do not exist yet are
// checked here; the main frame's cases are in tests/app).

#include "views/panes/properties/CPropertiesBarView.h"

#include <gtest/gtest.h>

namespace {

using Pane = CPropertiesBarView;

TEST(CPropertiesBarViewTest, EachViewKeyGetsItsPagesAndItsDefaultPage)
{
    struct Case {
        ULONGLONG nKind;
        ULONGLONG nType;
        std::vector<int> pages;
        int nDefault;
    };
    const Case cases[] = {
        {32, 1, {Pane::PageProperties, Pane::PageMeasure}, Pane::PageMeasure},
        {32, 2, {Pane::PageProperties}, -1},
        {32, 4, {Pane::PageProperties, Pane::PageMeasure}, Pane::PageMeasure},
        {32, 8, {Pane::PageProperties, Pane::PageMeasure}, Pane::PageMeasure},
        {32, 32, {Pane::PageProperties, Pane::PageMeasure}, Pane::PageMeasure},
        {16, 1, {Pane::PageProperties, Pane::PageSignals}, Pane::PageSignals},
        // A monitor parameter graph offers only the persons' data.
        {16, 8, {Pane::PageProperties}, Pane::PageProperties},
        {16, 16, {Pane::PageProperties}, -1},
        {16, 32, {Pane::PageProperties, Pane::PageSignals}, Pane::PageSignals},
        {16, 64, {Pane::PageProperties, Pane::PageSignals}, Pane::PageSignals},
        {64, 1, {Pane::PageProperties}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nKind) + "/" + std::to_string(c.nType));
        EXPECT_EQ(Pane::PagesForKey(c.nKind, c.nType), c.pages);
        EXPECT_EQ(Pane::DefaultPageForKey(c.nKind, c.nType), c.nDefault);
    }
}

} // namespace
