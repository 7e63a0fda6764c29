/*
 * Loads four PNG resources at construction, owns them until destruction and hands them out as
 * borrowed pointers, three of them chosen by a file type key.
 */
#include "controls/bigcalendar/CTrainingCalLayoutParams.h"

#include "controls/drawing/ControlDrawing.h"

CTrainingCalLayoutParams::CTrainingCalLayoutParams()
    : m_pActivity(LoadBitmapFromResource(2421, "PNG"))
    , m_pPersonal(LoadBitmapFromResource(2423, "PNG"))
    , m_pRace(LoadBitmapFromResource(2422, "PNG"))
    , m_pDayFiles(LoadBitmapFromResource(2424, "PNG"))
{
    // A failed load leaves the size at its 0 x 0 default, so the getters can be read without
    // testing the picture.
    if (m_pDayFiles != nullptr) {
        m_fDayFilesWidth = static_cast<float>(m_pDayFiles->GetWidth());
        m_fDayFilesHeight = static_cast<float>(m_pDayFiles->GetHeight());
    }
}

CTrainingCalLayoutParams::~CTrainingCalLayoutParams()
{
    delete m_pActivity;
    delete m_pPersonal;
    delete m_pRace;
    delete m_pDayFiles;
}

Gdiplus::Bitmap* CTrainingCalLayoutParams::GetFileTypeImage(const CString& fileType) const
{
    if (fileType.CompareNoCase("FILETYPE_AFL") == 0)
        return m_pActivity;
    if (fileType.CompareNoCase("FILETYPE_PFL") == 0)
        return m_pPersonal;
    if (fileType.CompareNoCase("FILETYPE_RFL") == 0)
        return m_pRace;
    return nullptr;
}
