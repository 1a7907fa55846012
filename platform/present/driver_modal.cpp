/*
 * Answers each modal dialog with the next queued script, through a hook installed for the object's
 * lifetime. The constructor keeps the hook it displaces and the destructor puts it back, so
 * instances must end in reverse order of creation.
 */
#include "platform/present/driver.h"

#include "platform/user/testing.h"
#include "platform/user/user_api.h"
#include "platform/user/window_text.h"

#include <deque>

namespace present {

struct ModalScripts::State {
    std::deque<Script> scripts;
    std::vector<std::wstring> unscripted;
    user::ModalHook previous;

    void Run(HWND dialog) {
        if (scripts.empty()) {
            unscripted.push_back(user::WindowText(dialog));
            // Posted rather than sent, so the dialog closes from its own loop after this hook has
            // returned.
            PostMessageW(dialog, WM_CLOSE, 0, 0);
            return;
        }
        // Taken off the queue first, so that a nested dialog opened by this script gets the next one.
        Script script = std::move(scripts.front());
        scripts.pop_front();
        script(dialog);
    }
};

ModalScripts::ModalScripts() : m_state(std::make_unique<State>()) {
    State* state = m_state.get();
    m_state->previous = user::SetModalHook([state](HWND dialog) { state->Run(dialog); });
}

ModalScripts::~ModalScripts() {
    // The installed hook points into m_state, so it is replaced before that is freed.
    user::SetModalHook(std::move(m_state->previous));
}

ModalScripts& ModalScripts::Then(Script script) {
    m_state->scripts.push_back(std::move(script));
    return *this;
}

size_t ModalScripts::Pending() const {
    return m_state->scripts.size();
}

const std::vector<std::wstring>& ModalScripts::Unscripted() const {
    return m_state->unscripted;
}

} // namespace present
