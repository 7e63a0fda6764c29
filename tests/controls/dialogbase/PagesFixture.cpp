/*
 * Routes background erasing and the posted script message to the fixture's handlers.
 */
#include "tests/controls/dialogbase/PagesFixture.h"

namespace pagestest {

// Without the erase entry, a page's fill colour is never painted.
BEGIN_MESSAGE_MAP(CRecordingPage, CSubDlg)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPagesDlg, CMorvexMultipageDlg)
    ON_MESSAGE(WM_RUN_SCRIPT, &CPagesDlg::OnRunScript)
END_MESSAGE_MAP()

}  // namespace pagestest
