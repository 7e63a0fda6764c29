/*
 * Sets up a tree node with two images whose load has no data to read.
 */
#include "config/CMOMVX_SportConnection.h"

IMPLEMENT_DYNCREATE(CMOMVX_SportConnection, CMorvexObj)

CMOMVX_SportConnection::CMOMVX_SportConnection()
    : CMorvexObj(TypeId, nullptr, MOSTYLE_COUNTED)
{
    SetImages(232, 233);
}

void CMOMVX_SportConnection::Load(int)
{
    SetModified(FALSE, TRUE, FALSE);
}
