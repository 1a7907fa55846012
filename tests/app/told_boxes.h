// Message boxes caught instead of shown, so a test reads what the host told the user; each is
// answered with the button given (OK unless told otherwise).
#pragma once

#include "hostlib/common/lcc.h"

#include <string>
#include <vector>

namespace apptest {

class ToldBoxes {
public:
    explicit ToldBoxes(int answer = IDOK) : m_previous(lcc::SetMessageBoxFunction(&Record)) {
        Texts().clear();
        Answer() = answer;
    }
    ~ToldBoxes() { lcc::SetMessageBoxFunction(m_previous); }
    ToldBoxes(const ToldBoxes&) = delete;
    ToldBoxes& operator=(const ToldBoxes&) = delete;

    const std::vector<std::wstring>& Told() const { return Texts(); }
    void Forget() { Texts().clear(); }
    void AnswerWith(int answer) { Answer() = answer; }

private:
    static std::vector<std::wstring>& Texts() {
        static std::vector<std::wstring> texts;
        return texts;
    }
    static int& Answer() {
        static int answer = IDOK;
        return answer;
    }
    static int Record(HWND, LPCWSTR text, LPCWSTR, UINT) {
        Texts().push_back(text ? text : L"");
        return Answer();
    }
    lcc::MessageBoxFunction m_previous;
};

} // namespace apptest
