#pragma once
// The files of one calendar day: each an [FLs] row's id, file type key and
// date. The list owns its items.

#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"
#include "platform/base/Locale.h"

#include <memory>
#include <vector>

class CMBigCalFileItem {
public:
    CMBigCalFileItem(int nId, const CString& fileType, const COleDateTime& date)
        : m_nId(nId), m_strFileType(fileType), m_date(date)
    {
    }
    virtual ~CMBigCalFileItem() = default;

    // The file's time of day in the user's locale, made on first use and kept.
    const CString& GetTimeText() const
    {
        if (m_strTimeText.IsEmpty())
            m_strTimeText = m_date.Format(VAR_TIMEVALUEONLY, LOCALE_USER_DEFAULT);
        return m_strTimeText;
    }

    int m_nId;
    CString m_strFileType;
    COleDateTime m_date;
    mutable CString m_strTimeText;
};

class CMBigCalFileItems {
public:
    void AddItem(int nId, const CString& fileType, const COleDateTime& date)
    {
        m_items.push_back(std::make_unique<CMBigCalFileItem>(nId, fileType, date));
    }
    void RemoveAll() { m_items.clear(); }
    int GetSize() const { return static_cast<int>(m_items.size()); }
    const CMBigCalFileItem& GetAt(int nIndex) const { return *m_items.at(static_cast<size_t>(nIndex)); }

private:
    std::vector<std::unique_ptr<CMBigCalFileItem>> m_items;
};
