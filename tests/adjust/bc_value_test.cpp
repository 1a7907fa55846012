// The brightness and contrast dialog's reading of typed values and its range message.
#include "adjust/bc_value.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedValue, ClassifiesAsTheDialogActs) {
    struct Case {
        const wchar_t* text;
        TypedValue want;
    } cases[] = {
        {L"", TypedValue::Zero},      {L"-", TypedValue::Zero},     {L"-5", TypedValue::Number},
        {L"150", TypedValue::Number}, {L"12a", TypedValue::Refuse}, {L"--", TypedValue::Refuse},
        {L"5-", TypedValue::Refuse},  {L" ", TypedValue::Refuse},   {L"1-2", TypedValue::Number},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyTypedValue(c.text), c.want) << "case " << &c - cases;
    EXPECT_TRUE(InDegreeRange(-100));
    EXPECT_TRUE(InDegreeRange(100));
    EXPECT_FALSE(InDegreeRange(101));
    EXPECT_FALSE(InDegreeRange(-101));
}

TEST(RangeMessage, FormatsBothEndsAndStaysBounded) {
    EXPECT_EQ(FormatRangeMessage(L"Enter a value from %d to %d."), L"Enter a value from -100 to 100.");
    // Longer than the 64 characters the message once had.
    std::wstring longText(300, L'x');
    EXPECT_EQ(FormatRangeMessage((longText + L" %d..%d").c_str()),
              CString((longText + L" -100..100").c_str()));
    // Conversions the text file should not hold print nothing, and a huge width is cut, not overrun.
    EXPECT_EQ(FormatRangeMessage(L"%d %d %s %d"), L"-100 100  ");
    CString wide = FormatRangeMessage(L"%5000d");
    EXPECT_EQ(wide.GetLength(), int(kernel::kWsprintfLimit) - 1);
    EXPECT_EQ(FormatRangeMessage(nullptr), L"");
}

} // namespace
