// The module's entry: its instance handle and its extension-module record.
#pragma once

#include "platform/afx/afx.h"

// The module's own instance handle, written by the entry point every time it runs.
extern HINSTANCE g_hAnoSetInstance;
// The module's extension-module record, filled in at process attach.
extern AFX_EXTENSION_MODULE AnoSetDLL;

// The module's file name, by which the host and the stamps dialog find it.
inline constexpr const wchar_t* kModuleFileName = L"DODezOzi.dll";
