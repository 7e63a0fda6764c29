#include "model/CReleasedObjectList.h"

#include <gtest/gtest.h>

namespace {

// Counts its deletions; may hand a new object to the list from its destructor.
class CCountedObject : public CObject {
public:
    explicit CCountedObject(int& nDeleted, CReleasedObjectList* pAddOnDelete = nullptr)
        : m_nDeleted(nDeleted), m_pAddOnDelete(pAddOnDelete)
    {
    }
    ~CCountedObject() override
    {
        ++m_nDeleted;
        if (m_pAddOnDelete != nullptr)
            m_pAddOnDelete->Add(new CCountedObject(m_nDeleted));
    }

private:
    int& m_nDeleted;
    CReleasedObjectList* m_pAddOnDelete;
};

} // namespace

TEST(CReleasedObjectList, DeletesOnlyWhatItHolds)
{
    int nDeleted = 0;
    CReleasedObjectList list;
    auto* pListed = new CCountedObject(nDeleted);
    CCountedObject notListed(nDeleted);
    list.Add(pListed);
    list.Add(pListed);   // a second Add must not lead to a second delete
    list.Add(nullptr);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_TRUE(list.Contains(pListed));

    EXPECT_FALSE(list.DeleteObject(&notListed));
    EXPECT_FALSE(list.DeleteObject(nullptr));
    EXPECT_EQ(nDeleted, 0);

    EXPECT_TRUE(list.DeleteObject(pListed));
    EXPECT_EQ(nDeleted, 1);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(CReleasedObjectList, WhatIsLeftGoesWithTheList)
{
    int nDeleted = 0;
    {
        CReleasedObjectList list;
        list.Add(new CCountedObject(nDeleted));
        list.Add(new CCountedObject(nDeleted, &list));   // its destructor adds one more
        list.Add(new CCountedObject(nDeleted));
    }
    EXPECT_EQ(nDeleted, 4);

    nDeleted = 0;
    CReleasedObjectList list;
    list.Add(new CCountedObject(nDeleted, &list));
    list.DeleteAll();
    EXPECT_EQ(nDeleted, 2);
    EXPECT_TRUE(list.IsEmpty());
}
