/*
 * Holds the copying, sticker set-up and list clean-up of the annotation classes, along with their
 * MFC run-time type records.
 */
#include "hostlib/annot/uao.h"
#include "hostlib/annot/uao_list.h"

IMPLEMENT_DYNAMIC(CUAO, CObject)
IMPLEMENT_DYNAMIC(CUAOMark, CUAO)
IMPLEMENT_DYNAMIC(CUAOTextHighlight, CUAO)
IMPLEMENT_DYNAMIC(CUAOBookMark, CUAO)
IMPLEMENT_DYNAMIC(CUAOLine, CUAO)
IMPLEMENT_DYNAMIC(CUAOStroke, CUAO)
IMPLEMENT_DYNAMIC(CUAOSticker, CUAO)
IMPLEMENT_DYNAMIC(CUAOList, CObList)

CUAO& CUAO::operator=(const CUAO& src) {
    if (this == &src)
        return *this;
    m_rcPos = src.m_rcPos;
    m_rcAux = src.m_rcAux;
    m_nAttr1 = src.m_nAttr1;
    m_nAttr2 = src.m_nAttr2;
    m_nAttr3 = src.m_nAttr3;
    m_crColor = src.m_crColor;
    m_crText = src.m_crText;
    m_lf = src.m_lf;
    m_nType = src.m_nType;
    m_bEmpty = src.m_bEmpty;
    return *this;
}

CUAOSticker::CUAOSticker() {
    m_crColor = RGB(255, 255, 160);
    m_nType = UAO_KIND_STICKER;
}

// Needs no self-check of its own: the base assignment returns early and the remaining members can
// be assigned to themselves.
CUAOSticker& CUAOSticker::operator=(const CUAOSticker& src) {
    CUAO::operator=(src);
    m_strText = src.m_strText;
    m_bAutoAdjust = src.m_bAutoAdjust;
    return *this;
}

void CUAOList::DeleteContents() {
    // GetNext moves pos on through the list's own nodes, so deleting the object it returned does
    // not disturb the walk.
    for (POSITION pos = GetHeadPosition(); pos;)
        delete static_cast<CUAO*>(GetNext(pos));
}
