#include "db/CMPA_TransferSet.h"

int CMPA_TransferSet::OpenForDeviceType(LPCTSTR lpszDeviceType, LPCTSTR lpszType, BOOL bShowError)
{
    // Without a row the members still hold whatever the set read before.
    if (OpenSql("SELECT * FROM [TRANSFER] WHERE (DEVICETYPE = ?1 AND TYPE = ?2) ORDER BY ID",
                {COleVariant(lpszDeviceType), COleVariant(lpszType)}, bShowError) <= 0)
        return 0;
    return m_Sort;
}
