// Small controls of the tests' own: a push button / check box / radio button that answers the
// dialog manager as the platform's buttons do, and an edit-like field that takes characters. When
// the standard "Button" class is not registered yet, the test button stands in for it.
#pragma once

#include "platform/user/user.h"

#include <vector>

namespace dlgtest {

inline constexpr const wchar_t* kTestButton = L"DlgTestButton";
inline constexpr const wchar_t* kTestEdit = L"DlgTestEdit";

#ifndef BS_CHECKBOX
inline constexpr DWORD kCheckBox = 0x2, kAutoRadio = 0x9, kGroupBox = 0x7;
#else
inline constexpr DWORD kCheckBox = BS_CHECKBOX, kAutoRadio = BS_AUTORADIOBUTTON, kGroupBox = BS_GROUPBOX;
#endif

void RegisterTestControls();

// EM_SETSEL calls the edit-like field received, as (start, end) pairs.
std::vector<std::pair<int, int>>& SelectionsOf(HWND edit);

} // namespace dlgtest
