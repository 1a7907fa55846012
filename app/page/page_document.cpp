/*
 * Keeps the page's image, stamps and selection, and records each change as a pair of closures,
 * undo first and redo second. The public calls and those closures share the private steps Insert,
 * Erase, SetRect and ShowImage, which do not record anything themselves, so replaying history adds
 * no entries. Each step ends in Changed, which tells the view.
 */
#include "app/page/page_document.h"

#include <algorithm>

namespace host {
namespace {

bool Holds(const CRect& rect, POINT point) {
    // PtInRect finds nothing in a rectangle whose edges are swapped, so a normalised copy is
    // tested. The right and bottom edges do not count as inside.
    CRect normal = rect;
    normal.NormalizeRect();
    return normal.PtInRect(point) != FALSE;
}

} // namespace

size_t CPageDocument::StampAt(POINT point) const {
    // Walks from the last stamp, drawn on top, down to the first; testing before the decrement
    // keeps the unsigned index from wrapping on an empty page.
    for (size_t i = m_stamps.size(); i-- > 0;) {
        if (Holds(m_stamps[i]->GetPos(), point))
            return i;
    }
    return kNone;
}

// The undo and redo actions find their stamp by identity, not by position, and hold it alive while
// it is off the page, so an undone deletion brings back the very object with everything it had.
void CPageDocument::Place(std::unique_ptr<CUAO> stamp, const RECT& rect) {
    if (!stamp)
        return;
    StampRef ref(std::move(stamp));
    CRect placed(rect);
    ref->SetPos(&placed);
    const size_t index = m_stamps.size();
    Insert(ref, index);
    m_selected = index;
    m_history.Push([this, ref] { Erase(ref.get()); }, [this, ref, index] { Insert(ref, index); });
    // Insert has already notified, but before the push; this second call lets the handler see the
    // new history state.
    Changed();
}

bool CPageDocument::Reposition(size_t index, const RECT& rect) {
    if (index >= m_stamps.size())
        return false;
    StampRef ref = m_stamps[index];
    const CRect before = ref->GetPos();
    // An unchanged rectangle records nothing, so a click that moves nothing leaves no empty undo
    // step.
    if (before == rect)
        return false;
    SetRect(ref.get(), rect);
    m_history.Push([this, ref, before] { SetRect(ref.get(), before); },
                   [this, ref, rect] { SetRect(ref.get(), rect); });
    Changed();
    return true;
}

bool CPageDocument::Remove(size_t index) {
    if (index >= m_stamps.size())
        return false;
    // This reference keeps the stamp alive once Erase drops the one in m_stamps, and the closures
    // then carry it on.
    StampRef ref = m_stamps[index];
    Erase(ref.get());
    m_history.Push([this, ref, index] { Insert(ref, index); }, [this, ref] { Erase(ref.get()); });
    Changed();
    return true;
}

void CPageDocument::Select(size_t index) {
    // An index past the end clears the selection. Selecting is not recorded in the history.
    const size_t wanted = index < m_stamps.size() ? index : kNone;
    if (wanted == m_selected)
        return;
    m_selected = wanted;
    Changed();
}

void CPageDocument::SetImage(std::unique_ptr<PViz> image) {
    std::shared_ptr<PViz> before = m_image;
    std::shared_ptr<PViz> after(std::move(image));
    ShowImage(after);
    m_history.Push([this, before] { ShowImage(before); }, [this, after] { ShowImage(after); });
    Changed(); // once more, now that the history holds the change
}

void CPageDocument::ShowImage(const std::shared_ptr<PViz>& image) {
    m_image = image;
    // Undo and redo count up too, even when an earlier image returns: 1 becomes 2 on SetImage and
    // 3 on its undo. A kept picture can therefore not be matched by a reused number.
    ++m_imageGeneration;
    Changed();
}

void CPageDocument::MarkSaved() {
    m_savedState = m_history.State();
    Changed();
}

void CPageDocument::Reset(PageContent content) {
    m_history.Clear();
    // Taken after the clear, so that IsModified compares equal states and reports an unchanged
    // page. The file name is not touched here; the caller sets it separately.
    m_savedState = m_history.State();
    m_image = std::shared_ptr<PViz>(std::move(content.image));
    ++m_imageGeneration;
    m_stamps.clear();
    for (std::unique_ptr<CUAO>& stamp : content.stamps) {
        if (stamp)
            m_stamps.push_back(StampRef(std::move(stamp)));
    }
    m_selected = kNone;
    Changed();
}

size_t CPageDocument::IndexOf(const CUAO* stamp) const {
    auto found = std::find_if(m_stamps.begin(), m_stamps.end(),
                              [stamp](const StampRef& ref) { return ref.get() == stamp; });
    return found == m_stamps.end() ? kNone : static_cast<size_t>(found - m_stamps.begin());
}

// Undo and redo select the stamp they bring back or move, so the user sees what changed.
void CPageDocument::Insert(const StampRef& stamp, size_t index) {
    // Inserting beyond end() would be undefined, so a position past the last stamp means on top.
    index = std::min(index, m_stamps.size());
    m_stamps.insert(m_stamps.begin() + static_cast<std::ptrdiff_t>(index), stamp);
    m_selected = index;
    Changed();
}

void CPageDocument::Erase(const CUAO* stamp) {
    const size_t index = IndexOf(stamp);
    if (index == kNone)
        return;
    m_stamps.erase(m_stamps.begin() + static_cast<std::ptrdiff_t>(index));
    // The selection follows its stamp: with 3 selected, erasing 1 makes it 2. kNone is the largest
    // size_t, so without its own test it would count as above the index and be decremented into a
    // bogus selection.
    if (m_selected == index)
        m_selected = kNone;
    else if (m_selected != kNone && m_selected > index)
        --m_selected;
    Changed();
}

void CPageDocument::SetRect(const CUAO* stamp, const RECT& rect) {
    const size_t index = IndexOf(stamp);
    if (index == kNone)
        return;
    CRect pos(rect);
    m_stamps[index]->SetPos(&pos);
    m_selected = index;
    Changed();
}

void CPageDocument::Changed() {
    if (m_changed)
        m_changed();
}

} // namespace host
