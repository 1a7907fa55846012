// The text of a single-line edit control apart from its window: the characters, the selection as
// an anchor and a caret, the length limit, word steps and one level of undo.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace user::controls {

class EditModel {
public:
    static constexpr size_t kDefaultLimit = 32767;
    static constexpr size_t kLargestLimit = 0x7FFFFFFE;

    const std::wstring& Text() const { return m_text; }
    // Replaces everything; the caret goes to the start, undo is forgotten.
    void SetText(std::wstring_view text);

    size_t Anchor() const { return m_anchor; }
    size_t Caret() const { return m_caret; }
    size_t SelStart() const { return std::min(m_anchor, m_caret); }
    size_t SelEnd() const { return std::max(m_anchor, m_caret); }
    bool HasSelection() const { return m_anchor != m_caret; }
    std::wstring SelectedText() const;

    // EM_SETSEL: a negative start drops the selection where the caret is; a negative end (or one past
    // the text) means the end of the text.
    void SetSelection(long start, long end);
    void MoveTo(size_t pos, bool extend);

    // Characters that can still go in when the selection is replaced.
    size_t Room() const;
    // Replaces the selection with `text` (cut to the room left) and puts the caret after it. `typing`
    // joins the change to the previous typed run, so that one undo takes back a whole word typed.
    // Returns the characters inserted.
    size_t ReplaceSelection(std::wstring_view text, bool undoable, bool typing = false);

    size_t Limit() const { return m_limit; }
    // 0 means the largest limit; text already there is kept even when longer.
    void SetLimit(size_t limit) { m_limit = limit ? limit : kLargestLimit; }

    bool CanUndo() const { return m_canUndo; }
    // Swaps the text with the one before the last change, so a second undo redoes it.
    bool Undo();
    void EmptyUndo() { m_canUndo = false; }

    // Ctrl+Left and Ctrl+Right: the start of the previous or next word.
    size_t WordLeft(size_t pos) const;
    size_t WordRight(size_t pos) const;
    // The word (or run of spaces) around `pos`, for a double click.
    std::pair<size_t, size_t> WordAt(size_t pos) const;

private:
    void Snapshot();

    std::wstring m_text;
    size_t m_anchor = 0;
    size_t m_caret = 0;
    size_t m_limit = kDefaultLimit;
    std::wstring m_undoText;
    size_t m_undoAnchor = 0;
    size_t m_undoCaret = 0;
    bool m_canUndo = false;
    bool m_typingRun = false; // the last change was typing that ended at the caret
};

} // namespace user::controls
