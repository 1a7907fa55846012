// Small controls of the tests' own: a push button / check box / radio button that answers the
// dialog manager as the platform's buttons do, and an edit-like field that takes characters. They
// keep the dialog manager's tests apart from the standard controls' own behaviour.
#pragma once

#include "platform/user/user.h"

#include <vector>

namespace dlgtest {

inline constexpr const wchar_t* kTestButton = L"DlgTestButton";
inline constexpr const wchar_t* kTestEdit = L"DlgTestEdit";

void RegisterTestControls();

// EM_SETSEL calls the edit-like field received, as (start, end) pairs.
std::vector<std::pair<int, int>>& SelectionsOf(HWND edit);

} // namespace dlgtest
