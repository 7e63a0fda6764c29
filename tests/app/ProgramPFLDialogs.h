#pragma once
// The program's own person-file dialogs installed for one test, with a
// driver for the modal dialogs they open; the previous dialogs come back
// at the end.

#include "dialogs/CMorvexPFLDialogs.h"
#include "tests/support/ModalDriver.h"

class CProgramPFLDialogs {
public:
    CProgramPFLDialogs() : m_pPrevious(CPFLDialogs::Set(&m_dialogs))
    {
        driver.CreateEx(0, nullptr, "Driver", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    }
    ~CProgramPFLDialogs()
    {
        if (driver.GetSafeHwnd() != nullptr)
            driver.DestroyWindow();
        CPFLDialogs::Set(m_pPrevious);
    }
    CProgramPFLDialogs(const CProgramPFLDialogs&) = delete;
    CProgramPFLDialogs& operator=(const CProgramPFLDialogs&) = delete;

    testsupport::CModalDriver driver;

private:
    CMorvexPFLDialogs m_dialogs;
    CPFLDialogs* m_pPrevious;
};
