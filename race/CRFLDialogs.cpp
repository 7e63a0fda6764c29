/*
 * Keeps one pointer to the installed dialogs, null until Set stores one, and never deletes what it
 * replaces.
 */
#include "race/CRFLDialogs.h"

namespace {

CRFLDialogs*& Installed()
{
    static CRFLDialogs* pDialogs = nullptr;
    return pDialogs;
}

} // namespace

CRFLDialogs* CRFLDialogs::Get()
{
    return Installed();
}

CRFLDialogs* CRFLDialogs::Set(CRFLDialogs* pDialogs)
{
    CRFLDialogs* pPrevious = Installed();
    Installed() = pDialogs;
    return pPrevious;
}
