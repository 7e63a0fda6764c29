#include "dialogs/CMorvexPFLDialogs.h"

// ---- Installation ---------------------------------------------------------

CMorvexPFLDialogs& InstallMorvexPFLDialogs()
{
    static CMorvexPFLDialogs dialogs;
    CPFLDialogs::Set(&dialogs);
    return dialogs;
}
