// The settings file's image budget reaches the image library: a positive number of megabytes
// replaces the default, anything else (missing, zero, negative, not a number) keeps it.
#include "app/base/image_budget.h"
#include "hostlib/common/lcc.h"
#include "hostlib/image/codec/codec.h"
#include "platform/windows.h"

#include <gtest/gtest.h>

namespace {

class ImageBudget : public ::testing::Test {
protected:
    void TearDown() override { viz::SetMaxDecodeBytes(viz::kDefaultMaxDecodeBytes); }
    static void Set(const wchar_t* value) {
        wchar_t settings[LCC_TEXT_CHARS] = {};
        ASSERT_TRUE(LCC_GetLCINIFileName(LCC_FILE_SETTINGS_INI, settings, sizeof settings));
        ASSERT_TRUE(WritePrivateProfileStringW(L"Images", L"MaxDecodeMegabytes", value, settings));
    }
};

TEST_F(ImageBudget, TheSettingReplacesTheDefaultOnlyWithAPositiveSize) {
    struct Case {
        const wchar_t* value;
        size_t bytes;
    } cases[] = {
        {L"4096", size_t(4096) << 20},          {L"1", size_t(1) << 20},
        {nullptr, viz::kDefaultMaxDecodeBytes}, {L"0", viz::kDefaultMaxDecodeBytes},
        {L"-5", viz::kDefaultMaxDecodeBytes},   {L"lots", viz::kDefaultMaxDecodeBytes},
    };
    for (const Case& c : cases) {
        viz::SetMaxDecodeBytes(12345);
        Set(c.value);
        host::ApplyImageBudgetSetting();
        EXPECT_EQ(viz::MaxDecodeBytes(), c.bytes) << (c.value ? "value" : "no value");
    }
}

} // namespace
