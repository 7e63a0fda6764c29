#pragma once
// A file-like tree of group-periods objects and their sub-group records, as
// the analysis-module lists carry them, for the periods helpers' tests.

#include "model/CMOInitInfo.h"
#include "model/CMorvexObj.h"
#include "session/CMOPFL_GroupPeriodes.h"

#include <memory>

class PeriodsTestTree {
public:
    // A stand-in for any node between the file and its group periods.
    CMorvexObj* AddNode(CMorvexObj* pParent = nullptr)
    {
        auto* pNode = new CMorvexObj(1, "node");
        (pParent != nullptr ? pParent : Root())->InsertChild(pNode, -1, FALSE);
        return pNode;
    }
    CMOPFL_GroupPeriodes* AddGroup(int nGroup, CMorvexObj* pParent = nullptr)
    {
        auto* pGroup = new CMOPFL_GroupPeriodes;
        (pParent != nullptr ? pParent : Root())->InsertChild(pGroup, -1, FALSE);
        CMOII_PFL_GroupPeriodes info(nGroup);
        pGroup->Init(&info);
        return pGroup;
    }
    static CMOPFL_SubGroupPeriodes* AddSubGroup(CMOPFL_GroupPeriodes* pGroup, int nSubGroup)
    {
        auto* pSubGroup = new CMOPFL_SubGroupPeriodes;
        pGroup->InsertChild(pSubGroup, -1, FALSE);
        CMOII_PFL_SubGroupPeriodes info(pGroup->GetGroup(), nSubGroup);
        pSubGroup->Init(&info);
        return pSubGroup;
    }

    CMorvexObj* Root() { return m_root.get(); }

private:
    std::unique_ptr<CMorvexObj> m_root = std::make_unique<CMorvexObj>(1, "file");
};
