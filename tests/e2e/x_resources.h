// The X server's resource database (the root window's RESOURCE_MANAGER, what xrdb loads), set from a
// test as a desktop session sets it. The object keeps a connection open: a server whose last client
// leaves starts afresh and forgets its resources.
#pragma once

#include <string>

struct _XDisplay;

class ServerResources {
public:
    ServerResources(const std::string& display, const std::string& resources);
    ~ServerResources();
    ServerResources(const ServerResources&) = delete;
    ServerResources& operator=(const ServerResources&) = delete;
    bool Set() const { return m_display != nullptr; }

private:
    ::_XDisplay* m_display = nullptr;
};
