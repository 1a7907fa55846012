// Lists walked by position and arrays that grow, insert and remove.
#include "platform/afx/core/collections.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// GetNext returns the element at pos and moves pos on, to null after the tail. That is why the
// loop header has no step, and why an empty list gives an empty vector.
template <class LIST> std::vector<int> Values(const LIST& list) {
    std::vector<int> values;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        values.push_back(list.GetNext(pos));
    return values;
}

// Walking from the tail follows the backward links, which a forward walk would not notice if an
// insertion or removal left them wrong.
std::vector<int> Backwards(const CList<int, int>& list) {
    std::vector<int> values;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        values.push_back(list.GetPrev(pos));
    return values;
}

TEST(List, InsertAndRemoveAroundPositions) {
    CList<int, int> list;
    // Positions kept from AddTail stay usable while other elements are added or removed around
    // them; two and four are used again further down for that reason.
    POSITION two = list.AddTail(2);
    list.AddHead(1);
    POSITION four = list.AddTail(4);
    list.InsertAfter(two, 3);
    list.InsertBefore(list.GetHeadPosition(), 0);
    list.InsertAfter(four, 5);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Backwards(list), (std::vector<int>{5, 4, 3, 2, 1, 0}));

    // One removal each from the middle, the head and the tail takes out 2, 0 and 5, so the
    // relinking is exercised at both ends as well as between two neighbours.
    list.RemoveAt(two);
    list.RemoveAt(list.GetHeadPosition());
    list.RemoveAt(list.GetTailPosition());
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(Backwards(list), (std::vector<int>{4, 3, 1}));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(four), 4);
    list.SetAt(four, 40);
    EXPECT_EQ(list.GetTail(), 40);
    EXPECT_EQ(list.RemoveHead(), 1);
    EXPECT_EQ(list.RemoveTail(), 40);
    EXPECT_EQ(list.GetHead(), 3);
    // With 3 as the sole element, head and tail must be the same node.
    EXPECT_EQ(list.GetHeadPosition(), list.GetTailPosition());
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    list.InsertBefore(nullptr, 7); // a null position means the head or the tail
    list.InsertAfter(nullptr, 8);
    EXPECT_EQ(Values(list), (std::vector<int>{7, 8}));
}

TEST(List, FindAndFindIndex) {
    CStringList list;
    list.AddTail(CString(L"/a"));
    list.AddTail(CString(L"/b"));
    list.AddTail(CString(L"/a"));
    POSITION first = list.Find(CString(L"/a"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, list.GetHeadPosition());
    // The search starts after the given position, not at it, so passing the last hit finds the
    // next one. Starting from the tail finds nothing, as the later check shows.
    POSITION again = list.Find(CString(L"/a"), first);
    EXPECT_EQ(again, list.GetTailPosition());
    EXPECT_EQ(list.Find(CString(L"/A")), nullptr); // exact, case-sensitive
    EXPECT_EQ(list.Find(CString(L"/a"), again), nullptr);
    EXPECT_TRUE(list.GetAt(list.FindIndex(1)) == L"/b");
    EXPECT_EQ(list.FindIndex(3), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
}

TEST(List, ObjectListAddsListsAndKeepsPointers) {
    CObList a;
    CObList b;
    CStringArray s1, s2; // any objects will do
    a.AddTail(&s1);
    b.AddTail(&s2);
    // Passing a list adds its elements, not the list object: a becomes s1, s2 here, and s2, s1, s2
    // after the AddHead.
    a.AddTail(&b);
    a.AddHead(&b);
    ASSERT_EQ(a.GetCount(), 3);
    EXPECT_EQ(a.GetHead(), &s2);
    EXPECT_EQ(a.GetTail(), &s2);
    EXPECT_EQ(a.Find(&s1), a.FindIndex(1));
    // The copying has to stop at the three elements present at the start; following the growing
    // tail would never end.
    a.AddTail(&a); // added to itself: doubled
    EXPECT_EQ(a.GetCount(), 6);
}

// The unused int tells this overload apart from the list version, which also takes a single
// container; callers pass 0.
template <class ARRAY> std::vector<int> Values(const ARRAY& array, int) {
    std::vector<int> values;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        values.push_back(static_cast<int>(array[i]));
    return values;
}

TEST(Array, SetSizeGrowsWithZeroedElementsAndKeepsValues) {
    CDWordArray array;
    array.SetSize(3, 2);
    EXPECT_EQ(Values(array, 0), (std::vector<int>{0, 0, 0}));
    array[1] = 5;
    // Growing from 3 to 100 exceeds the first allocation, so the 5 at index 1 must survive a move
    // to new storage while the added elements become zero.
    array.SetSize(100);
    EXPECT_EQ(array.GetSize(), 100);
    EXPECT_EQ(array.GetUpperBound(), 99);
    EXPECT_EQ(array[1], 5u);
    EXPECT_EQ(array[99], 0u);
    array.SetSize(2);
    EXPECT_EQ(Values(array, 0), (std::vector<int>{0, 5}));
    // Add returns the index of the new element. Two elements are already there, so value i lands
    // at i + 2 and 999 ends up at index 1001.
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(array.Add(static_cast<DWORD>(i)), i + 2);
    EXPECT_EQ(array.GetCount(), 1002);
    EXPECT_EQ(array.ElementAt(1001), 999u);
    array.RemoveAll();
    EXPECT_TRUE(array.IsEmpty());
}

TEST(Array, InsertAtAndRemoveAt) {
    CArray<int, int> array;
    for (int v : {1, 2, 5})
        array.Add(v);
    array.InsertAt(2, 3);
    array.InsertAt(3, 4);
    EXPECT_EQ(Values(array, 0), (std::vector<int>{1, 2, 3, 4, 5}));
    // The arguments are index, value and count: two zeros go in at the front and the rest shifts
    // by two.
    array.InsertAt(0, 0, 2);
    EXPECT_EQ(Values(array, 0), (std::vector<int>{0, 0, 1, 2, 3, 4, 5}));
    array.InsertAt(9, 8); // past the end: the array grows with zeros up to the index
    EXPECT_EQ(Values(array, 0), (std::vector<int>{0, 0, 1, 2, 3, 4, 5, 0, 0, 8}));
    // After the first two zeros are gone, the array reads 1 2 3 4 5 0 0 8, so the gap zeros are
    // now at index 5 for the second call.
    array.RemoveAt(0, 2);
    array.RemoveAt(5, 2);
    EXPECT_EQ(Values(array, 0), (std::vector<int>{1, 2, 3, 4, 5, 8}));
    array.RemoveAt(4);
    EXPECT_EQ(Values(array, 0), (std::vector<int>{1, 2, 3, 4, 8}));

    CArray<int, int> other;
    other.Add(10);
    other.Add(11);
    array.InsertAt(1, &other);
    EXPECT_EQ(Values(array, 0), (std::vector<int>{1, 10, 11, 2, 3, 4, 8}));
    // Append returns the index of the first element it added, which is the old size 7; the array
    // then holds 9.
    EXPECT_EQ(array.Append(other), 7);
    EXPECT_EQ(array.GetSize(), 9);
    other.Copy(array);
    EXPECT_EQ(Values(other, 0), Values(array, 0));
    // Index 12 lies beyond the nine elements, so the array grows to 13, one more than the index.
    array.SetAtGrow(12, 99);
    EXPECT_EQ(array.GetSize(), 13);
    EXPECT_EQ(array[12], 99);
}

TEST(Array, AddingAnElementOfTheSameArrayWhileItGrowsCopiesItFirst) {
    CStringArray names;
    names.Add(CString(L"first"));
    for (int i = 0; i < 100; ++i)
        names.Add(names[0]); // the argument lives in the storage that moves
    EXPECT_TRUE(names[100] == L"first");
    // The source element sits in the storage that shifts by three to make room, so its value has
    // to be secured before anything moves. Index 2 is the last of the three copies.
    names.InsertAt(0, names[50], 3);
    EXPECT_TRUE(names[2] == L"first");
}

} // namespace
