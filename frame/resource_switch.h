// Switches the current resource handle for a scope: the previous handle comes back on every way out,
// an exception included.
#pragma once

#include "platform/afx/window/modulestate.h"

class CResourceHandleSwitch {
public:
    explicit CResourceHandleSwitch(HINSTANCE hResource)
        : m_hPrevious(AfxGetModuleState()->m_hCurrentResourceHandle) {
        AfxSetResourceHandle(hResource);
    }
    ~CResourceHandleSwitch() { AfxSetResourceHandle(m_hPrevious); }
    CResourceHandleSwitch(const CResourceHandleSwitch&) = delete;
    CResourceHandleSwitch& operator=(const CResourceHandleSwitch&) = delete;

private:
    HINSTANCE m_hPrevious;
};
