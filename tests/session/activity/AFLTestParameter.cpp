/*
 * Supplies the runtime class data through which the fixture's parameter is created.
 */
#include "tests/session/activity/AFLTestFixture.h"

IMPLEMENT_DYNCREATE(CAFLTestParameter, CMOAM)
