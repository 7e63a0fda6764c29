/*
 * Defines the runtime class through which templates create CStandInPageView dynamically.
 */
#include "tests/app/PersonFileAppFixture.h"

IMPLEMENT_DYNCREATE(CStandInPageView, CView)
