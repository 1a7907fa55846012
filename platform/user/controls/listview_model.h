// The items of a list view apart from its window: text, image index, data and state, insertion at a
// sorted position found by binary search, searches by text and data, and selection bookkeeping.
#pragma once

#include "platform/user/user.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace user::controls {

struct ListItem {
    std::wstring text;
    int image = 0;
    LPARAM param = 0;
    UINT state = 0;
    int textWidth = -1; // pixels, measured when first laid out
};

// Negative, zero or positive as `a` sorts before, with or after `b`.
using TextCompare = std::function<int(const std::wstring& a, const std::wstring& b)>;
// The platform's case-insensitive alphabetical order (lstrcmpi).
int CompareNoCase(const std::wstring& a, const std::wstring& b);

class ListViewModel {
public:
    ListViewModel() = default;
    ~ListViewModel() { Clear(); }
    ListViewModel(const ListViewModel&) = delete;
    ListViewModel& operator=(const ListViewModel&) = delete;

    int Count() const { return int(m_items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    const ListItem& At(int index) const { return *m_items[size_t(index)]; }
    ListItem& At(int index) { return *m_items[size_t(index)]; }

    // Inserts at `index` (clamped to the ends) and returns where the item went.
    int InsertAt(int index, ListItem item);
    // Inserts after every item that does not sort after it (ascending) or before it (descending),
    // with O(log n) calls of `compare`.
    int InsertSorted(ListItem item, bool descending, const TextCompare& compare = CompareNoCase);
    void Erase(int index);
    void Clear();

    // The first item after `start` (-1: from the first) whose whole text equals `text` ignoring case,
    // or that begins with it when `prefix`; wraps around to the start when `wrap`.
    int FindText(int start, const std::wstring& text, bool prefix, bool wrap) const;
    int FindParam(int start, LPARAM param, bool wrap) const;
    // The next item after `start` whose state holds every bit of `mask` (0: the next item).
    int NextWithState(int start, UINT mask) const;
    int SelectedCount() const;

private:
    template <class Match> int Search(int start, bool wrap, Match match) const;
    // Owned raw pointers: inserting in the middle of a long list is one memmove of eight bytes an item.
    std::vector<ListItem*> m_items;
};

} // namespace user::controls
