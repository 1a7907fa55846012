// Diagnostics and small definitions shared by every part of the class framework.
#pragma once

#include "platform/kernel/wintypes.h"

#include <cstdio>
#include <cstdlib>

// An opaque iterator into a list; a null position means "before the start" or "past the end".
struct __POSITION {};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(-1L))

void AfxAssertFailedLine(const char* file, int line);

// ASSERT checks only in the checked build; VERIFY always evaluates its expression but checks it only
// there too, so a release build keeps the side effect.
#ifdef DOD_CHECKED
#define ASSERT(f)                                                                                            \
    do {                                                                                                     \
        if (!(f))                                                                                            \
            AfxAssertFailedLine(__FILE__, __LINE__);                                                         \
    } while (0)
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(pOb) AfxAssertValidObject(pOb, __FILE__, __LINE__)
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(pOb) ((void)0)
#endif
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))

// Tracing goes nowhere: the module logs nothing.
#define TRACE(...) ((void)0)
#define TRACE0(sz) ((void)0)
#define TRACE1(sz, p1) ((void)0)
#define TRACE2(sz, p1, p2) ((void)0)
#define TRACE3(sz, p1, p2, p3) ((void)0)

// Address checks cannot be done portably; they accept any non-null address, as a release build does.
inline BOOL AfxIsValidAddress(const void* p, UINT_PTR, BOOL = TRUE) {
    return p != nullptr;
}
inline BOOL AfxIsValidString(const wchar_t* p, int = -1) {
    return p != nullptr;
}
inline BOOL AfxIsValidString(const char* p, int = -1) {
    return p != nullptr;
}

#define AFX_INLINE inline
#define AFX_CDECL
#define AFXAPI
#define AFX_EXT_CLASS
#define AFX_CLASS_EXPORT
#define AFX_CLASS_IMPORT
#define AFX_API_EXPORT
