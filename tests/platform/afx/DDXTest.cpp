#include "platform/afx/DDX.h"

#include "platform/afx/CWnd.h"
#include "platform/base/CException.h"
#include "platform/base/UiServices.h"
#include "platform/display/CHeadlessDisplay.h"
#include "platform/user/Input.h"
#include "platform/user/MessageQueue.h"
#include "platform/user/Windows.h"

#include "tests/support/FrameworkExceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

enum : int {
    IDC_NAME = 1001,
    IDC_COUNT,
    IDC_RATIO,
    IDC_CHECK,
    IDC_RADIO_A,
    IDC_RADIO_B,
    IDC_RADIO_C,
    IDC_AFTER_GROUP,
};

// The window's own wrapper of one edit: it sees the edit's characters first.
class CKeyCountingEdit : public CWnd {
public:
    int chars = 0;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        ++chars;
        Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeyCountingEdit, CWnd)
    ON_WM_CHAR()
END_MESSAGE_MAP()

// A window of edits, a check box and a radio group, made directly (no
// dialog template), with the variables it exchanges.
// A window whose DoDataExchange is the test's exchange.
class CForm : public CWnd {
public:
    std::function<void(CDataExchange*)> exchange;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (exchange)
            exchange(pDX);
    }
};

class DDXTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(GetHeadlessDisplay(), nullptr);
        user::ResetInputState();
        previous_ = AfxSetUiServices(&ui_);
        AfxSetDataExchangeDecimalSeparator(&Dot);
        form_.exchange = [this](CDataExchange* pDX) { Exchange(pDX); };
        ASSERT_TRUE(form_.CreateEx(0, nullptr, "Form", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        Child("EDIT", IDC_NAME, DWORD{WS_TABSTOP | WS_BORDER} | ES_AUTOHSCROLL, 10);
        Child("EDIT", IDC_COUNT, DWORD{WS_TABSTOP | WS_BORDER} | ES_AUTOHSCROLL, 40);
        Child("EDIT", IDC_RATIO, DWORD{WS_TABSTOP | WS_BORDER} | ES_AUTOHSCROLL, 70);
        Child("BUTTON", IDC_CHECK, DWORD{WS_TABSTOP} | BS_AUTO3STATE, 100);
        Child("BUTTON", IDC_RADIO_A, DWORD{WS_TABSTOP | WS_GROUP} | BS_AUTORADIOBUTTON, 130);
        Child("BUTTON", IDC_RADIO_B, BS_AUTORADIOBUTTON, 160);
        Child("BUTTON", IDC_RADIO_C, BS_AUTORADIOBUTTON, 190);
        Child("BUTTON", IDC_AFTER_GROUP, DWORD{WS_TABSTOP | WS_GROUP} | BS_AUTORADIOBUTTON, 220);
    }
    void TearDown() override
    {
        form_.DestroyWindow();
        user::PumpMessagesUntilIdle();
        AfxDeleteTempMaps();
        AfxSetDataExchangeDecimalSeparator(nullptr);
        AfxSetUiServices(previous_);
        user::ResetInputState();
    }

    static char Dot() { return '.'; }
    static char Comma() { return ','; }

    HWND Child(const char* cls, int id, DWORD style, int y)
    {
        HWND h = CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE | style, 10, y, 200, 24, form_.m_hWnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        EXPECT_NE(h, nullptr) << cls;
        return h;
    }
    HWND Item(int id) const { return ::GetDlgItem(form_.m_hWnd, id); }
    CString Text(int id) const
    {
        CString s;
        form_.GetDlgItemText(id, s);
        return s;
    }

    // The form's DoDataExchange.
    void Exchange(CDataExchange* pDX)
    {
        DDX_Text(pDX, IDC_NAME, name_);
        DDV_MaxChars(pDX, name_, 8);
        DDX_Text(pDX, IDC_COUNT, count_);
        DDV_MinMaxInt(pDX, count_, 1, 10);
        DDX_Text(pDX, IDC_RATIO, ratio_);
        DDV_MinMaxDouble(pDX, ratio_, 0.5, 1.5);
        DDX_Check(pDX, IDC_CHECK, check_);
        DDX_Radio(pDX, IDC_RADIO_A, radio_);
    }
    BOOL Update(BOOL bSave)
    {
        return form_.UpdateData(bSave);
    }
    std::vector<CString> Messages() const
    {
        std::vector<CString> texts;
        for (const auto& call : ui_.CallsOf(CRecordingUiServices::Kind::MessageBox))
            texts.push_back(call.text);
        return texts;
    }

    CRecordingUiServices ui_;
    CUiServices* previous_ = nullptr;
    CForm form_;
    CString name_ = "Anna";
    int count_ = 4;
    double ratio_ = 0.75;
    int check_ = 2;
    int radio_ = 1;
};

TEST_F(DDXTest, ValuesMoveToTheControlsAndBack)
{
    ASSERT_TRUE(Update(FALSE));
    EXPECT_EQ(Text(IDC_NAME), CString("Anna"));
    EXPECT_EQ(Text(IDC_COUNT), CString("4"));
    EXPECT_EQ(Text(IDC_RATIO), CString("0.75"));
    EXPECT_EQ(::SendMessage(Item(IDC_CHECK), BM_GETCHECK, 0, 0), BST_INDETERMINATE);
    EXPECT_EQ(::SendMessage(Item(IDC_RADIO_B), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(::SendMessage(Item(IDC_RADIO_A), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    // Loading limits the name edit to its DDV length.
    EXPECT_EQ(::SendMessage(Item(IDC_NAME), EM_GETLIMITTEXT, 0, 0), 8);

    form_.SetDlgItemText(IDC_NAME, "Bruno");
    form_.SetDlgItemText(IDC_COUNT, " 9 ");
    form_.SetDlgItemText(IDC_RATIO, "1.25");
    ::SendMessage(Item(IDC_CHECK), BM_SETCHECK, BST_CHECKED, 0);
    ::SendMessage(Item(IDC_RADIO_C), BM_CLICK, 0, 0);
    ASSERT_TRUE(Update(TRUE));
    EXPECT_EQ(name_, CString("Bruno"));
    EXPECT_EQ(count_, 9);
    EXPECT_DOUBLE_EQ(ratio_, 1.25);
    EXPECT_EQ(check_, 1);
    EXPECT_EQ(radio_, 2);   // the button after the group's end is not counted
    EXPECT_TRUE(ui_.calls.empty());

    // No radio of the group checked: -1.
    ::SendMessage(Item(IDC_RADIO_C), BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendMessage(Item(IDC_AFTER_GROUP), BM_SETCHECK, BST_CHECKED, 0);
    ASSERT_TRUE(Update(TRUE));
    EXPECT_EQ(radio_, -1);
}

TEST_F(DDXTest, RefusedValuesShowTheirMessageAndReturnToTheControl)
{
    struct Case {
        int id;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {IDC_COUNT, "12a", "Please enter an integer."},
        {IDC_COUNT, "", "Please enter an integer."},
        {IDC_COUNT, "99999999999", "Please enter an integer."},
        {IDC_COUNT, "11", "Please enter an integer between 1 and 10."},
        {IDC_COUNT, "0", "Please enter an integer between 1 and 10."},
        {IDC_RATIO, "1,5", "Please enter a number."},
        {IDC_RATIO, "2", "Please enter a number between 0.5 and 1.5."},
        {IDC_NAME, "Christiane", "Please enter no more than 8 characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Update(FALSE));
        ui_.Clear();
        form_.SetDlgItemText(c.id, c.text);
        ::SetFocus(Item(IDC_CHECK));
        EXPECT_FALSE(Update(TRUE));
        EXPECT_EQ(Messages(), std::vector<CString>{CString(c.message)});
        // The user is put back into the edit with all its text selected.
        EXPECT_EQ(::GetFocus(), Item(c.id));
        DWORD start = 0;
        DWORD end = 0;
        ::SendMessage(Item(c.id), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, static_cast<DWORD>(std::string(c.text).size()));
        // Restore the values the next case loads.
        name_ = "Anna";
        count_ = 4;
        ratio_ = 0.75;
    }
}

TEST_F(DDXTest, NumbersFollowTheDecimalSeparatorAndTypeRanges)
{
    AfxSetDataExchangeDecimalSeparator(&Comma);
    ratio_ = 0.1;
    ASSERT_TRUE(Update(FALSE));
    EXPECT_EQ(Text(IDC_RATIO), CString("0,1"));
    form_.SetDlgItemText(IDC_RATIO, "3");
    EXPECT_FALSE(Update(TRUE));
    EXPECT_EQ(Messages(), std::vector<CString>{CString("Please enter a number between 0,5 and 1,5.")});

    // Loading never validates: an out-of-range value is shown as it is.
    ui_.Clear();
    count_ = 42;
    EXPECT_TRUE(Update(FALSE));
    EXPECT_EQ(Text(IDC_COUNT), CString("42"));
    EXPECT_TRUE(ui_.calls.empty());

    struct Case {
        const char* text;
        std::function<void(CDataExchange*)> exchange;
        const char* message;
    };
    UINT u = 0;
    BYTE b = 0;
    short s = 0;
    float f = 0;
    const Case cases[] = {
        {"-1", [&](CDataExchange* p) { DDX_Text(p, IDC_COUNT, u); }, "Please enter a positive integer."},
        {"256", [&](CDataExchange* p) { DDX_Text(p, IDC_COUNT, b); }, "Please enter an integer between 0 and 255."},
        {"40000", [&](CDataExchange* p) { DDX_Text(p, IDC_COUNT, s); }, "Please enter an integer."},
        {"1e39", [&](CDataExchange* p) { DDX_Text(p, IDC_COUNT, f); }, "Please enter a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui_.Clear();
        form_.SetDlgItemText(IDC_COUNT, c.text);
        EXPECT_FALSE(AfxUpdateData(&form_, TRUE, c.exchange));
        EXPECT_EQ(Messages(), std::vector<CString>{CString(c.message)});
    }
    form_.SetDlgItemText(IDC_COUNT, "4000000000");
    EXPECT_TRUE(AfxUpdateData(&form_, TRUE, [&](CDataExchange* p) { DDX_Text(p, IDC_COUNT, u); }));
    EXPECT_EQ(u, 4000000000u);
}

TEST_F(DDXTest, ControlIsSubclassedOnceAndGetsItsMessagesFirst)
{
    CKeyCountingEdit edit;
    auto exchange = [&](CDataExchange* p) { DDX_Control(p, IDC_NAME, edit); };
    ASSERT_TRUE(AfxUpdateData(&form_, FALSE, exchange));
    EXPECT_EQ(edit.m_hWnd, Item(IDC_NAME));
    EXPECT_EQ(CWnd::FromHandlePermanent(Item(IDC_NAME)), &edit);
    ASSERT_TRUE(AfxUpdateData(&form_, TRUE, exchange));
    EXPECT_EQ(edit.m_hWnd, Item(IDC_NAME));

    edit.SetWindowText("");
    edit.SetFocus();
    CHeadlessDisplay::TypeText("ab");
    user::PumpMessagesUntilIdle();
    EXPECT_EQ(edit.chars, 2);
    // The edit still does its own work underneath.
    EXPECT_EQ(Text(IDC_NAME), CString("ab"));
    edit.UnsubclassWindow();
}

TEST_F(DDXTest, AMissingControlIsAnError)
{
    CDataExchange dx(&form_, TRUE);
    CString value;
    EXPECT_TRUE(ThrowsFrameworkException<CNotSupportedException>([&] { DDX_Text(&dx, 4242, value); }));
    // A failed load reports to no one but still fails.
    CDataExchange load(&form_, FALSE);
    EXPECT_TRUE(ThrowsFrameworkException<CUserException>([&] { load.Fail(); }));
    EXPECT_TRUE(ui_.calls.empty());
}

TEST_F(DDXTest, NotificationsOfTheWindowAreLockedOutDuringTheExchange)
{
    HWND seen = reinterpret_cast<HWND>(1);
    EXPECT_EQ(AfxGetLockoutNotifyWindow(), nullptr);
    AfxUpdateData(&form_, FALSE, [&](CDataExchange*) { seen = AfxGetLockoutNotifyWindow(); });
    EXPECT_EQ(seen, form_.m_hWnd);
    EXPECT_EQ(AfxGetLockoutNotifyWindow(), nullptr);
}

}  // namespace
