// Stamp retrieval: loads the stamp at one position of the stamp file into an object it holds.
// After Load, m_nStampType names the member that holds the stamp: m_textStamp (1), m_bmpStamp (2)
// or m_bmpStampNoMask (0); it is -1 whenever the position was not found.
#pragma once

#include "platform/afx/window/menu.h"
#include "stamps/stampfile.h"

class CGetStamp : public CMenu {
public:
    static constexpr int kNotFound = -1;

    explicit CGetStamp(int nIndex = 0);
    ~CGetStamp() override;

    // TRUE exactly when the stamp at m_nIndex was read; the file missing, damaged, empty or too short
    // for that position give FALSE. Shows the wait cursor while it reads.
    BOOL Load();
    // Reads the header and the records up to and including m_nIndex from a loading archive. Every
    // record is read whole (image stamps without mask too), so each following one starts in its
    // place; a record of an unknown type raises the invalid-file exception, since its length
    // is not known.
    BOOL GetUAO(CArchive& ar);

    CUAOBmpStampWithMask m_bmpStamp;
    CUAOTextStamp m_textStamp;
    int m_nStampType = kNotFound;
    int m_nIndex;
    CString m_strStampFile;
    CUAOBmpStamp m_bmpStampNoMask;

private:
    CUAO& MemberForType(DWORD dwType);
};
