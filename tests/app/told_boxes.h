// Message boxes caught instead of shown, so a test reads what the host told the user.
#pragma once

#include "hostlib/common/lcc.h"

#include <string>
#include <vector>

namespace apptest {

class ToldBoxes {
public:
    ToldBoxes() : m_previous(lcc::SetMessageBoxFunction(&Record)) { Texts().clear(); }
    ~ToldBoxes() { lcc::SetMessageBoxFunction(m_previous); }
    ToldBoxes(const ToldBoxes&) = delete;
    ToldBoxes& operator=(const ToldBoxes&) = delete;

    const std::vector<std::wstring>& Told() const { return Texts(); }
    void Forget() { Texts().clear(); }

private:
    static std::vector<std::wstring>& Texts() {
        static std::vector<std::wstring> texts;
        return texts;
    }
    static int Record(HWND, LPCWSTR text, LPCWSTR, UINT) {
        Texts().push_back(text ? text : L"");
        return IDOK;
    }
    lcc::MessageBoxFunction m_previous;
};

} // namespace apptest
