// A minimal diagnostic sink: objects describe themselves into it with Dump. It writes to a file when
// given one, else it collects the text for the caller to read.
#pragma once

#include "platform/afx/afxdefs.h"

#include <string>

class CFile;
class CObject;
class CString;

class CDumpContext {
public:
    explicit CDumpContext(CFile* pFile = nullptr) : m_pFile(pFile) {}

    int GetDepth() const { return m_nDepth; }
    void SetDepth(int nNewDepth) { m_nDepth = nNewDepth; }
    void Flush();

    CDumpContext& operator<<(LPCWSTR lpsz);
    CDumpContext& operator<<(LPCSTR lpsz);
    CDumpContext& operator<<(const CString& str);
    CDumpContext& operator<<(const void* lp);
    CDumpContext& operator<<(const CObject* pOb);
    CDumpContext& operator<<(const CObject& ob);
    CDumpContext& operator<<(int n);
    CDumpContext& operator<<(UINT u);
    CDumpContext& operator<<(double d);

    // The text written so far when the context has no file.
    const std::wstring& GetText() const { return m_text; }

private:
    void Append(const std::wstring& text);

    CFile* m_pFile;
    int m_nDepth = 0;
    std::wstring m_text;
};
