/*
 * Gives the message class its run-time class information and default creation.
 */
#include "session/CSportConnMsg.h"

IMPLEMENT_DYNCREATE(CSportConnMsg, CObject)

CSportConnMsg::CSportConnMsg() = default;
CSportConnMsg::~CSportConnMsg() = default;
