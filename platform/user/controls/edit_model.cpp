/*
 * Holds the text, the selection and one undo step of an edit, with no window involved. The
 * selection runs between an anchor and a caret, which may stand in either order, and every method
 * that sets them keeps both within the text. Edits pass through ReplaceSelection, which applies
 * the limit and takes the undo snapshot; moving the caret or selecting ends a typing run.
 */
#include "platform/user/controls/edit_model.h"

#include <algorithm>
#include <cwctype>

namespace user::controls {
namespace {

bool IsSpace(wchar_t c) {
    return std::iswspace(wint_t(c)) != 0;
}

} // namespace

void EditModel::SetText(std::wstring_view text) {
    m_text.assign(text);
    m_anchor = m_caret = 0;
    m_canUndo = false;
    m_typingRun = false;
}

std::wstring EditModel::SelectedText() const {
    return m_text.substr(SelStart(), SelEnd() - SelStart());
}

void EditModel::SetSelection(long start, long end) {
    size_t length = m_text.size();
    m_typingRun = false;
    // A negative start drops the selection at the caret; a negative end means the end of the text,
    // so 0 and -1 select everything.
    if (start < 0) {
        m_anchor = m_caret;
        return;
    }
    m_anchor = std::min(size_t(start), length);
    m_caret = end < 0 ? length : std::min(size_t(end), length);
}

void EditModel::MoveTo(size_t pos, bool extend) {
    m_caret = std::min(pos, m_text.size());
    if (!extend)
        m_anchor = m_caret;
    m_typingRun = false;
}

size_t EditModel::Room() const {
    size_t remaining = m_text.size() - (SelEnd() - SelStart());
    // With limit 10, ten characters and three selected, there is room for 3. SetText can exceed
    // the limit, and the comparison keeps the subtraction from wrapping.
    return remaining >= m_limit ? 0 : m_limit - remaining;
}

void EditModel::Snapshot() {
    m_undoText = m_text;
    m_undoAnchor = m_anchor;
    m_undoCaret = m_caret;
    m_canUndo = true;
}

size_t EditModel::ReplaceSelection(std::wstring_view text, bool undoable, bool typing) {
    size_t count = std::min(text.size(), Room());
    size_t start = SelStart(), end = SelEnd();
    if (count == 0 && start == end)
        return 0;
    // Typing "abc" takes a snapshot at "a" only, so one undo removes all three. A change that
    // cannot be undone also invalidates the older snapshot.
    if (undoable && !(typing && m_typingRun && start == end))
        Snapshot();
    else if (!undoable)
        m_canUndo = false;
    m_text.replace(start, end - start, text.substr(0, count));
    m_anchor = m_caret = start + count;
    m_typingRun = typing && undoable;
    return count;
}

bool EditModel::Undo() {
    if (!m_canUndo)
        return false;
    // Swapping keeps the undone state, so a second undo brings it back.
    std::swap(m_text, m_undoText);
    std::swap(m_anchor, m_undoAnchor);
    std::swap(m_caret, m_undoCaret);
    m_typingRun = false;
    return true;
}

// Skips spaces, then the word: in "one two" position 7 leads to 4, and 4 to 0.
size_t EditModel::WordLeft(size_t pos) const {
    pos = std::min(pos, m_text.size());
    while (pos > 0 && IsSpace(m_text[pos - 1]))
        --pos;
    while (pos > 0 && !IsSpace(m_text[pos - 1]))
        --pos;
    return pos;
}

size_t EditModel::WordRight(size_t pos) const {
    size_t length = m_text.size();
    while (pos < length && !IsSpace(m_text[pos]))
        ++pos;
    while (pos < length && IsSpace(m_text[pos]))
        ++pos;
    return pos;
}

std::pair<size_t, size_t> EditModel::WordAt(size_t pos) const {
    size_t length = m_text.size();
    if (length == 0)
        return {0, 0};
    // A click past the end counts as one on the last character. A run of spaces is selected like a
    // word.
    pos = std::min(pos, length - 1);
    bool space = IsSpace(m_text[pos]);
    size_t start = pos, end = pos;
    while (start > 0 && IsSpace(m_text[start - 1]) == space)
        --start;
    while (end < length && IsSpace(m_text[end]) == space)
        ++end;
    return {start, end};
}

} // namespace user::controls
