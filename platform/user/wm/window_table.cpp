// The handle table. A handle is (generation << 16) | slot: slots are reused in first-in first-out
// order and each reuse bumps the generation, so an old handle to a reused slot no longer matches.
#include "platform/user/testing.h"
#include "platform/user/wm/window.h"

#include <deque>

namespace user::detail {
namespace {

constexpr uintptr_t kFirstSlot = 16; // keeps handles clear of HWND_BOTTOM, HWND_BROADCAST ...
constexpr uintptr_t kSlotCount = 0x10000;

// The generation outlives the window: ReleaseHandle empties only the window, and the next
// AllocateWindow counts on from the old number.
struct Slot {
    WindowRef window;
    uintptr_t generation = 0;
};

struct Table {
    std::vector<Slot> slots;
    std::deque<uintptr_t> freeSlots;
    std::vector<HWND> creationOrder;
    std::vector<HWND> topLevels;
};

Table& table() {
    static Table t;
    return t;
}

HWND MakeHandle(uintptr_t slot, uintptr_t generation) {
    return reinterpret_cast<HWND>((generation << 16) | slot);
}

// A true result means that slot - kFirstSlot is a valid index into slots, which Find and
// ReleaseHandle depend on.
bool Decode(HWND hwnd, uintptr_t* slot, uintptr_t* generation) {
    uintptr_t value = reinterpret_cast<uintptr_t>(hwnd);
    *slot = value & 0xffff;
    *generation = value >> 16;
    return *slot >= kFirstSlot && *slot < kFirstSlot + table().slots.size() && *generation != 0;
}

// Prefers a new slot until more than 64 are free or the 16-bit slot range is used up, which delays
// the reuse of a released slot. 0 means full; it cannot be a real slot, as those start at 16.
uintptr_t TakeSlot() {
    Table& t = table();
    if (!t.freeSlots.empty() && (t.slots.size() + kFirstSlot >= kSlotCount || t.freeSlots.size() > 64)) {
        uintptr_t slot = t.freeSlots.front();
        t.freeSlots.pop_front();
        return slot;
    }
    if (t.slots.size() + kFirstSlot >= kSlotCount)
        return 0;
    t.slots.emplace_back();
    return kFirstSlot + t.slots.size() - 1;
}

} // namespace

WindowRef Find(HWND hwnd) {
    uintptr_t slot, generation;
    if (!hwnd || !Decode(hwnd, &slot, &generation))
        return nullptr;
    Slot& s = table().slots[slot - kFirstSlot];
    if (!s.window || s.generation != generation)
        return nullptr;
    return s.window;
}

WindowRef Lookup(HWND hwnd) {
    WindowRef w = Find(hwnd);
    if (!w)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

WindowRef AllocateWindow() {
    uintptr_t slot = TakeSlot();
    if (!slot)
        return nullptr;
    Slot& s = table().slots[slot - kFirstSlot];
    // Runs from 1 to 0x7fff and then back to 1: never 0, which Decode rejects, and small enough to
    // keep handles below 0x80000000. The first window in slot 16 gets handle 0x10010.
    s.generation = s.generation % 0x7fff + 1;
    s.window = std::make_shared<Window>();
    s.window->handle = MakeHandle(slot, s.generation);
    table().creationOrder.push_back(s.window->handle);
    return s.window;
}

// Drops only the table's reference. A WindowRef held elsewhere keeps the object alive, though Find
// no longer returns it.
void ReleaseHandle(HWND hwnd) {
    uintptr_t slot, generation;
    if (!Find(hwnd) || !Decode(hwnd, &slot, &generation))
        return;
    Table& t = table();
    t.slots[slot - kFirstSlot].window.reset();
    t.freeSlots.push_back(slot);
    std::erase(t.creationOrder, hwnd);
    std::erase(t.topLevels, hwnd);
}

// Returns a copy, so a caller can walk it while windows come and go. TopLevelOrder hands out the
// live list instead, for callers to change.
std::vector<HWND> AllWindows() {
    return table().creationOrder;
}

std::vector<HWND>& TopLevelOrder() {
    return table().topLevels;
}

} // namespace user::detail

namespace user {
size_t LiveWindowCount() {
    return detail::table().creationOrder.size();
}
} // namespace user
