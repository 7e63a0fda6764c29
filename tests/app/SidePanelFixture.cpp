#include "tests/app/SidePanelFixture.h"

namespace sidepaneltest {

IMPLEMENT_DYNCREATE(CStandInAMGraphBar, CPFL_Bar)
IMPLEMENT_DYNCREATE(CStandInAMXYplotBar, CPFL_Bar)
IMPLEMENT_DYNCREATE(CStandInXYplotBar, CPFL_Bar)
IMPLEMENT_DYNCREATE(CStandInSignalsBar, CPFL_Bar)
IMPLEMENT_DYNCREATE(CStandInPolarBar, CPFL_Bar)
IMPLEMENT_DYNCREATE(CStandInAMStatBar, CPFL_Bar)
IMPLEMENT_DYNCREATE(CStandInReportBar, CPFL_Bar)

}  // namespace sidepaneltest
