// Maps from platform handles to the framework objects that wrap them. A permanent entry belongs to an
// object that attached the handle; a temporary entry is a wrapper made on demand for a handle no
// object owns, and lives until the next idle point (AfxDeleteTempMaps).
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

template <class Handle, class Object> class CHandleMap {
public:
    // `makeTemp` builds an unattached wrapper; `release` clears its handle without destroying it, so
    // deleting a temporary wrapper never frees the foreign handle.
    CHandleMap(std::function<Object*(Handle)> makeTemp, std::function<void(Object*)> release)
        : m_makeTemp(std::move(makeTemp)), m_release(std::move(release)) {}
    // What is still temporary at the end of the process goes with the map.
    ~CHandleMap() { DeleteTemp(); }

    Object* FromHandle(Handle h) {
        if (!h)
            return nullptr;
        if (Object* permanent = LookupPermanent(h))
            return permanent;
        auto it = m_temporary.find(h);
        if (it != m_temporary.end())
            return it->second;
        Object* temp = m_makeTemp(h);
        m_temporary[h] = temp;
        return temp;
    }
    Object* LookupPermanent(Handle h) const {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }
    Object* LookupTemporary(Handle h) const {
        auto it = m_temporary.find(h);
        return it == m_temporary.end() ? nullptr : it->second;
    }
    void SetPermanent(Handle h, Object* object) { m_permanent[h] = object; }
    // A temporary wrapper of the same handle stays until the idle point: code may still hold it.
    void RemovePermanent(Handle h) { m_permanent.erase(h); }
    // Deletes every temporary wrapper; handles stay as they are.
    void DeleteTemp() {
        std::vector<Object*> temps;
        for (auto& entry : m_temporary)
            temps.push_back(entry.second);
        m_temporary.clear();
        for (Object* temp : temps) {
            m_release(temp);
            delete temp;
        }
    }
    size_t TemporaryCount() const { return m_temporary.size(); }

private:
    std::function<Object*(Handle)> m_makeTemp;
    std::function<void(Object*)> m_release;
    std::unordered_map<Handle, Object*> m_permanent;
    std::unordered_map<Handle, Object*> m_temporary;
};

// Frees the temporary wrappers of windows, device contexts, drawing objects, menus and image lists.
void AfxDeleteTempMaps();
// Registers a map's cleanup so that AfxDeleteTempMaps reaches it.
void AfxRegisterTempMapCleaner(void (*cleaner)());
