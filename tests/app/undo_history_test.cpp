// The undo history on a counter: the order of undo and redo, what a new change drops, the bound on
// its length and the refusal of changes pushed from inside an action.
#include "app/page/undo_history.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A value changed in steps, each step recorded in the history as a real editor would.
struct Counter {
    host::CUndoHistory history;
    int value = 0;
    void Add(int amount) {
        value += amount;
        history.Push([this, amount] { value -= amount; }, [this, amount] { value += amount; });
    }
};

TEST(UndoHistory, UndoAndRedoWalkTheChangesInOrder) {
    Counter c;
    c.Add(1);
    c.Add(10);
    c.Add(100);
    EXPECT_TRUE(c.history.Undo());
    EXPECT_EQ(c.value, 11);
    EXPECT_TRUE(c.history.Undo());
    EXPECT_EQ(c.value, 1);
    EXPECT_TRUE(c.history.Redo());
    EXPECT_EQ(c.value, 11);
    EXPECT_EQ(c.history.UndoCount(), 2u);
    EXPECT_EQ(c.history.RedoCount(), 1u);
    EXPECT_TRUE(c.history.Undo());
    EXPECT_TRUE(c.history.Undo());
    EXPECT_EQ(c.value, 0);
    EXPECT_FALSE(c.history.Undo());
    EXPECT_EQ(c.value, 0);
    EXPECT_FALSE(c.history.CanUndo());
    EXPECT_TRUE(c.history.CanRedo());
}

TEST(UndoHistory, ANewChangeAfterUndoDropsTheUndoneOnes) {
    Counter c;
    c.Add(1);
    c.Add(10);
    c.history.Undo();
    c.Add(5);
    EXPECT_FALSE(c.history.CanRedo());
    EXPECT_FALSE(c.history.Redo());
    EXPECT_EQ(c.value, 6);
    c.history.Undo();
    c.history.Undo();
    EXPECT_EQ(c.value, 0);
}

TEST(UndoHistory, TheOldestChangesGoBeyondTheLimit) {
    Counter c;
    const int extra = 7;
    // Each change by a different amount (i + 1), so the sum tells which ones were kept.
    const int total = int(host::CUndoHistory::kLimit) + extra;
    for (int i = 0; i < total; ++i)
        c.Add(i + 1);
    EXPECT_EQ(c.history.UndoCount(), host::CUndoHistory::kLimit);
    ASSERT_TRUE(c.history.Undo());
    EXPECT_EQ(c.value, total * (total + 1) / 2 - total) << "the first Undo takes back the last change";
    while (c.history.Undo()) {
    }
    // The first changes can no longer be taken back; everything after them was.
    EXPECT_EQ(c.value, extra * (extra + 1) / 2);
}

// The state names where the changes led: the page is unchanged exactly when it is back at the state
// it was saved in, also after the oldest change fell past the limit.
TEST(UndoHistory, TheStateComesBackWithUndoAndNeverRepeatsOtherwise) {
    Counter c;
    const auto fresh = c.history.State();
    c.Add(1);
    const auto one = c.history.State();
    EXPECT_NE(one, fresh);
    c.history.Undo();
    EXPECT_EQ(c.history.State(), fresh);
    c.Add(2); // a different change from the same place
    EXPECT_NE(c.history.State(), one);
    EXPECT_NE(c.history.State(), fresh);
    c.history.Undo();
    c.history.Redo();
    const auto two = c.history.State();
    c.history.Clear();
    EXPECT_NE(c.history.State(), fresh) << "a cleared history starts a state of its own";
    EXPECT_NE(c.history.State(), two);

    Counter full;
    const auto start = full.history.State();
    for (size_t i = 0; i <= host::CUndoHistory::kLimit; ++i)
        full.Add(1);
    while (full.history.Undo()) {
    }
    EXPECT_EQ(full.value, 1);
    EXPECT_NE(full.history.State(), start) << "the change that fell out is still made";
}

TEST(UndoHistory, ActionsCannotRewriteTheHistoryTheyReplay) {
    host::CUndoHistory history;
    std::string log;
    // An undo action that, as a careless caller might, records its own change.
    history.Push(
        [&] {
            log += "u";
            EXPECT_FALSE(history.Push([&] { log += "x"; }, [&] { log += "y"; }));
            EXPECT_FALSE(history.Undo());
        },
        [&] { log += "r"; });
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(history.UndoCount(), 0u);
    EXPECT_EQ(history.RedoCount(), 1u);
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(log, "ur");
    EXPECT_EQ(history.UndoCount(), 1u);
}

TEST(UndoHistory, EmptyActionsAreNotRecordedAndClearForgetsAll) {
    host::CUndoHistory history;
    EXPECT_FALSE(history.Push(nullptr, [] {}));
    EXPECT_FALSE(history.Push([] {}, nullptr));
    EXPECT_FALSE(history.CanUndo());
    Counter c;
    c.Add(3);
    c.Add(4);
    c.history.Undo();
    c.history.Clear();
    EXPECT_FALSE(c.history.CanUndo());
    EXPECT_FALSE(c.history.CanRedo());
    EXPECT_EQ(c.value, 3);
}

} // namespace
