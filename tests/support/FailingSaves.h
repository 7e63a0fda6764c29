#pragma once
// A save made to fail at each point where the file layer writes, syncs or
// commits, for files that save in one transaction: before the file's own
// pages are written it leaves every byte; once they are, the engine puts
// the pages back from its journal (the cipher writes them with new salts),
// so the rows are the same.

#include "platform/base/FaultInjection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// failingSave(point, nth) restores the file as last saved, changes it, saves
// with that point armed and answers whether the save failed; bytes() and
// rows() read the file. Every write is made to fail in turn until a save
// gets through, which must change the rows.
inline void ExpectFailedSavesLoseNothing(const std::function<bool(AfxFaultPoint, int)>& failingSave,
                                         const std::function<std::vector<char>()>& bytes,
                                         const std::function<std::string()>& rows, int nMinFailures)
{
    const std::vector<char> beforeBytes = bytes();
    const std::string beforeRows = rows();
    for (const auto& fault : {std::pair{AfxFaultPoint::Write, 1}, std::pair{AfxFaultPoint::Sync, 1},
                              std::pair{AfxFaultPoint::Commit, 1}}) {
        SCOPED_TRACE(static_cast<int>(fault.first));
        EXPECT_TRUE(failingSave(fault.first, fault.second));
        EXPECT_EQ(bytes(), beforeBytes);
    }
    int nFailed = 0;
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE(nth);
        if (!failingSave(AfxFaultPoint::Write, nth))
            break;
        ++nFailed;
        EXPECT_EQ(rows(), beforeRows);
        ASSERT_LT(nth, 1000);
    }
    EXPECT_GT(nFailed, nMinFailures);
    EXPECT_NE(rows(), beforeRows);
}

} // namespace testsupport
