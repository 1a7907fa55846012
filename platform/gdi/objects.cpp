// Handle encoding: (generation << 24 | slot + 1) << 4 | kind. Slots are reused, generations are not
// (until they wrap after 2^20 reuses of one slot), so an old handle no longer matches its slot.
#include "platform/gdi/objects.h"

#include "platform/gdi/dc.h"

#include <atomic>
#include <mutex>

namespace gdi {
namespace {

// Slots and free list share one mutex, held for each table operation. Growing the vector moves the
// owning pointers but not the objects, so a pointer from Find stays valid until its handle is
// removed.
template <class T> class Table {
public:
    uintptr_t Add(std::unique_ptr<T> object, Kind kind) {
        std::lock_guard lock(mutex_);
        size_t slot;
        // The slot freed last is reused first and keeps the generation Remove gave it.
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = slots_.size();
            slots_.emplace_back();
        }
        slots_[slot].object = std::move(object);
        return Encode(slot, slots_[slot].generation, kind);
    }
    T* Find(uintptr_t handle) {
        std::lock_guard lock(mutex_);
        Slot* s = Decode(handle);
        return s ? s->object.get() : nullptr;
    }
    std::unique_ptr<T> Remove(uintptr_t handle) {
        std::lock_guard lock(mutex_);
        Slot* s = Decode(handle);
        if (!s)
            return nullptr;
        // Ownership leaves with the return value, so the object's destructor runs after the lock
        // is released.
        std::unique_ptr<T> object = std::move(s->object);
        // This is what makes old handles stale: a pen in slot 0 has handle 0x10000011 at
        // generation 1, and the next pen there gets 0x20000011.
        s->generation = (s->generation + 1) & kGenerationMask;
        free_.push_back(size_t(s - slots_.data()));
        return object;
    }

private:
    static constexpr uintptr_t kGenerationMask = 0xFFFFF;
    struct Slot {
        std::unique_ptr<T> object;
        uintptr_t generation = 1;
    };
    // The slot is stored plus one so that a null handle never decodes. The generation starts at
    // bit 28 and takes 20 bits, so handles need up to 48 bits.
    static uintptr_t Encode(size_t slot, uintptr_t generation, Kind kind) {
        return ((generation << 24 | (slot + 1)) << 4) | uintptr_t(kind);
    }
    // The caller must hold mutex_. Encoding the slot again and comparing the whole value also
    // rejects stray high bits. The kind is taken from the handle itself, so it is not checked
    // here.
    Slot* Decode(uintptr_t handle) {
        size_t slot = ((handle >> 4) & 0xFFFFFF);
        if (slot == 0 || slot > slots_.size())
            return nullptr;
        Slot& s = slots_[slot - 1];
        if (!s.object || Encode(slot - 1, s.generation, Kind(handle & 0xF)) != handle)
            return nullptr;
        return &s;
    }
    std::mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<size_t> free_;
};

// Built on first call, so it can be used during static initialisation whatever the order.
Table<Object>& Objects() {
    static Table<Object> table;
    return table;
}
Table<Dc>& Dcs() {
    static Table<Dc> table;
    return table;
}
std::atomic<size_t> liveObjects{0};
std::atomic<size_t> liveDcs{0};

} // namespace

HGDIOBJ AddObject(std::unique_ptr<Object> object) {
    if (!object->stock)
        ++liveObjects;
    // Read before the call, because the move in the argument list may empty the pointer first.
    Kind kind = object->kind;
    return reinterpret_cast<HGDIOBJ>(Objects().Add(std::move(object), kind));
}

Object* FindObject(HGDIOBJ handle) {
    Object* o = Objects().Find(reinterpret_cast<uintptr_t>(handle));
    // The table does not compare kinds, so the handle's low four bits are matched with the object
    // here.
    return o && uintptr_t(o->kind) == (reinterpret_cast<uintptr_t>(handle) & 0xF) ? o : nullptr;
}

bool RemoveObject(HGDIOBJ handle) {
    Object* o = FindObject(handle);
    if (!o || o->stock || o->uses > 0)
        return false;
    if (!Objects().Remove(reinterpret_cast<uintptr_t>(handle)))
        return false;
    // Counted down only once Remove has succeeded, so a handle that no longer matches leaves the
    // count alone.
    --liveObjects;
    return true;
}

HDC AddDc(std::unique_ptr<Dc> dc) {
    ++liveDcs;
    return reinterpret_cast<HDC>(Dcs().Add(std::move(dc), Kind::Dc));
}

Dc* FindDc(HDC handle) {
    return Dcs().Find(reinterpret_cast<uintptr_t>(handle));
}

bool RemoveDc(HDC handle) {
    if (!Dcs().Remove(reinterpret_cast<uintptr_t>(handle)))
        return false;
    --liveDcs;
    return true;
}

void Retain(HGDIOBJ handle) {
    if (Object* o = FindObject(handle))
        ++o->uses;
}

void Release(HGDIOBJ handle) {
    Object* o = FindObject(handle);
    // The count stops at zero, so an unmatched release cannot make it negative.
    if (o && o->uses > 0)
        --o->uses;
}

size_t LiveObjectCount() {
    return liveObjects;
}
size_t LiveDCCount() {
    return liveDcs;
}

} // namespace gdi
