/*
 * Keeps one process-wide pointer to the installed dialogs; it never deletes them, so their
 * lifetime stays with the installer.
 */
#include "views/CPFLDialogs.h"

namespace {

CPFLDialogs*& Installed()
{
    static CPFLDialogs* pDialogs = nullptr;
    return pDialogs;
}

} // namespace

CPFLDialogs* CPFLDialogs::Get()
{
    return Installed();
}

CPFLDialogs* CPFLDialogs::Set(CPFLDialogs* pDialogs)
{
    CPFLDialogs* pPrevious = Installed();
    Installed() = pDialogs;
    return pPrevious;
}
