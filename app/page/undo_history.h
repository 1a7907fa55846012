// The page's undo history. Each change the user makes on the page is recorded, after it is made, as
// two actions: one that takes it back and one that makes it again. Undo and Redo walk the record;
// a new change after some undos drops the changes that were undone, as editors do.
//
// Whoever changes the page pushes the change:
//
//     history->Push([=] { RestoreOld(); }, [=] { ApplyNew(); });
//
// The page document's own changes record themselves this way: placing, moving, sizing and removing
// a stamp, and a new page image (CPageDocument::SetImage, for an opened or an adjusted image).
//
// The actions must not push changes of their own: a push made while an action runs is ignored, so
// replaying a change never rewrites the history it is replaying.
#pragma once

#include "platform/kernel/wintypes.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

namespace host {

class CUndoHistory {
public:
    using Action = std::function<void()>;
    // The oldest changes are forgotten beyond this many, so that a long session holds bounded memory.
    static constexpr size_t kLimit = 100;

    // Records a change that has just been made; false (nothing recorded) while an action runs or when
    // either action is empty.
    bool Push(Action undo, Action redo);
    // Takes back the latest change, or makes the latest undone change again; false when there is none.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return !m_done.empty(); }
    bool CanRedo() const { return !m_undone.empty(); }
    size_t UndoCount() const { return m_done.size(); }
    size_t RedoCount() const { return m_undone.size(); }
    // Forgets every change, as when another page is opened.
    void Clear();
    // Names the state the changes have led to: equal after undoing back to an earlier state, different
    // after any other change, also one that dropped the oldest change past the limit.
    unsigned long long State() const { return m_done.empty() ? m_base : m_done.back().id; }

private:
    struct Entry {
        Action undo;
        Action redo;
        unsigned long long id = 0;
    };
    std::deque<Entry> m_done;
    std::vector<Entry> m_undone;
    bool m_running = false;
    unsigned long long m_lastId = 0;
    // The state below the oldest change kept: that of the last one dropped, else of a fresh history.
    unsigned long long m_base = 0;
};

// The history of the page shown in that page view; it lives as long as the view. NULL for a window
// that is not a page view.
CUndoHistory* PageUndoHistory(HWND pageView);

} // namespace host
