#include "db/CMPA_TransferSet.h"

int CMPA_TransferSet::OpenForDeviceType(LPCTSTR lpszDeviceType, LPCTSTR lpszType)
{
    OpenSql("SELECT * FROM [TRANSFER] WHERE (DEVICETYPE = ?1 AND TYPE = ?2) ORDER BY ID",
            {COleVariant(lpszDeviceType), COleVariant(lpszType)});
    return m_Sort;
}
