#include "session/CMOPFL_GroupList.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoRecordset.h"
#include "session/CMOPFL_Person.h"

int SavePFLListReplacingRows(CMorvexObj& list, CDaoDatabase& database, std::initializer_list<CDaoRecordset*> sets,
                             std::initializer_list<CString> deletes)
{
    CPFL_SaveTransaction transaction(&list);
    for (CDaoRecordset* pSet : sets) {
        if (pSet != nullptr && pSet->IsOpen())
            pSet->Close();
    }
    for (const CString& sql : deletes)
        database.Execute(sql);
    // The children's saves, past the list's own override.
    const int nResult = list.CMorvexObj::Save();
    transaction.Commit();
    return nResult;
}
