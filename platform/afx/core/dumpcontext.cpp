/*
 * Turns values into text and sends it to a file as UTF-8 or, without a file, to a string in
 * memory. The operators all end in Append, which alone chooses the target, and return the context
 * so that calls can be chained. An object is written by its own Dump, which receives this same
 * context.
 */
#include "platform/afx/core/dumpcontext.h"

#include "platform/afx/core/cstring.h"
#include "platform/afx/file/file.h"
#include "platform/kernel/text/format.h"
#include "platform/kernel/text/textcodec.h"

void CDumpContext::Append(const std::wstring& text) {
    if (m_pFile == nullptr) {
        m_text += text;
        return;
    }
    // With a file nothing is added to m_text, so GetText does not show this output.
    std::string bytes = kernel::ToUtf8(text);
    m_pFile->Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

void CDumpContext::Flush() {
    if (m_pFile != nullptr)
        m_pFile->Flush();
}

CDumpContext& CDumpContext::operator<<(LPCWSTR lpsz) {
    Append(lpsz ? lpsz : L"(NULL)");
    return *this;
}

// Narrow text is taken to be UTF-8.
CDumpContext& CDumpContext::operator<<(LPCSTR lpsz) {
    Append(lpsz ? kernel::FromUtf8(lpsz) : L"(NULL)");
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CString& str) {
    return *this << static_cast<LPCWSTR>(str);
}

CDumpContext& CDumpContext::operator<<(const void* lp) {
    Append(kernel::FormatString(L"$%p", lp));
    return *this;
}

// A null object prints NULL, while a null string prints (NULL) in parentheses.
CDumpContext& CDumpContext::operator<<(const CObject* pOb) {
    if (pOb == nullptr)
        return *this << L"NULL";
    pOb->Dump(*this);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject& ob) {
    return *this << &ob;
}

CDumpContext& CDumpContext::operator<<(int n) {
    Append(kernel::FormatString(L"%d", n));
    return *this;
}

CDumpContext& CDumpContext::operator<<(UINT u) {
    Append(kernel::FormatString(L"%u", u));
    return *this;
}

CDumpContext& CDumpContext::operator<<(double d) {
    Append(kernel::FormatString(L"%f", d));
    return *this;
}
