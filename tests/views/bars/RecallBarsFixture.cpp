#include "tests/views/bars/RecallBarsFixture.h"

namespace recallbars {

IMPLEMENT_DYNCREATE(CBarsTestSignalsPage, CPFL_View_Signals)
IMPLEMENT_DYNCREATE(CBarsTestReportPage, CPFL_View)
IMPLEMENT_DYNCREATE(CBarsTestPage, CPFL_View)
IMPLEMENT_DYNCREATE(CRecordingSessionsBar, CPFL_Bar)

} // namespace recallbars
