/*
 * Keeps the items in display order in one vector of owned pointers, which the insert calls fill
 * and Erase and Clear empty. InsertSorted finds its position by bisection and leaves the insertion
 * to InsertAt. The find calls each pass a test to Search, which alone decides the order of
 * visiting and the wrap.
 */
#include "platform/user/controls/listview_model.h"
#include "platform/kernel/text/casemap.h"
#include "platform/kernel/text/lstring.h"

#include <algorithm>

namespace user::controls {
namespace {

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
    if (prefix.size() > text.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (kernel::ToLowerChar(text[i]) != kernel::ToLowerChar(prefix[i]))
            return false;
    return true;
}

} // namespace

int CompareNoCase(const std::wstring& a, const std::wstring& b) {
    return lstrcmpiW(a.c_str(), b.c_str());
}

int ListViewModel::InsertAt(int index, ListItem item) {
    index = std::clamp(index, 0, Count());
    m_items.insert(m_items.begin() + index, new ListItem(std::move(item)));
    return index;
}

int ListViewModel::InsertSorted(ListItem item, bool descending, const TextCompare& compare) {
    // Upper bound: equal texts keep their order of insertion.
    size_t low = 0, high = m_items.size();
    // The list must already be sorted by the same compare and direction. Adding "b" ascending to
    // a, b, b, c: mid 2 is "b", so low becomes 3; mid 3 is "c", so high becomes 3, and the item
    // goes in at 3.
    while (low < high) {
        size_t mid = low + (high - low) / 2;
        int order = compare(item.text, m_items[mid]->text);
        bool goesAfter = descending ? order <= 0 : order >= 0;
        if (goesAfter)
            low = mid + 1;
        else
            high = mid;
    }
    return InsertAt(int(low), std::move(item));
}

// Later items move down by one, so an index kept elsewhere, such as the focus, has to be adjusted
// by the caller.
void ListViewModel::Erase(int index) {
    if (!Valid(index))
        return;
    delete m_items[size_t(index)];
    m_items.erase(m_items.begin() + index);
}

void ListViewModel::Clear() {
    for (ListItem* item : m_items)
        delete item;
    m_items.clear();
}

template <class Match> int ListViewModel::Search(int start, bool wrap, Match match) const {
    int count = Count();
    // With start 2 of 5 items and wrap, the visits are 3, 4, 0, 1, 2: the starting item comes last
    // and can still be found when nothing else matches.
    int first = start < 0 ? 0 : start + 1;
    for (int i = first; i < count; ++i)
        if (match(*m_items[size_t(i)]))
            return i;
    if (wrap)
        for (int i = 0; i < std::min(first, count); ++i)
            if (match(*m_items[size_t(i)]))
                return i;
    return -1;
}

int ListViewModel::FindText(int start, const std::wstring& text, bool prefix, bool wrap) const {
    return Search(start, wrap, [&](const ListItem& item) {
        return prefix ? StartsWithNoCase(item.text, text) : CompareNoCase(item.text, text) == 0;
    });
}

int ListViewModel::FindParam(int start, LPARAM param, bool wrap) const {
    return Search(start, wrap, [&](const ListItem& item) { return item.param == param; });
}

int ListViewModel::NextWithState(int start, UINT mask) const {
    return Search(start, false, [&](const ListItem& item) { return (item.state & mask) == mask; });
}

int ListViewModel::SelectedCount() const {
    return int(std::count_if(m_items.begin(), m_items.end(),
                             [](const ListItem* item) { return (item->state & LVIS_SELECTED) != 0; }));
}

} // namespace user::controls
