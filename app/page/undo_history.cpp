#include "app/page/undo_history.h"

#include <utility>

namespace host {
namespace {

// Marks the history busy while an action runs, even when the action throws.
class RunningGuard {
public:
    explicit RunningGuard(bool& running) : m_running(running) { m_running = true; }
    ~RunningGuard() { m_running = false; }
    RunningGuard(const RunningGuard&) = delete;
    RunningGuard& operator=(const RunningGuard&) = delete;

private:
    bool& m_running;
};

} // namespace

bool CUndoHistory::Push(Action undo, Action redo) {
    if (m_running || !undo || !redo)
        return false;
    m_undone.clear();
    m_done.push_back(Entry{std::move(undo), std::move(redo), ++m_lastId});
    if (m_done.size() > kLimit) {
        m_base = m_done.front().id;
        m_done.pop_front();
    }
    return true;
}

bool CUndoHistory::Undo() {
    if (m_running || m_done.empty())
        return false;
    Entry entry = std::move(m_done.back());
    m_done.pop_back();
    {
        RunningGuard guard(m_running);
        entry.undo();
    }
    m_undone.push_back(std::move(entry));
    return true;
}

bool CUndoHistory::Redo() {
    if (m_running || m_undone.empty())
        return false;
    // Recorded as done before it runs, so whoever the action tells sees the state it leads to.
    m_done.push_back(std::move(m_undone.back()));
    m_undone.pop_back();
    RunningGuard guard(m_running);
    m_done.back().redo();
    return true;
}

void CUndoHistory::Clear() {
    if (m_running)
        return;
    m_done.clear();
    m_undone.clear();
    m_base = ++m_lastId;
}

} // namespace host
