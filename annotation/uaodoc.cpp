/*
 * Each overload assigns into the member of its own class, so the copy keeps its full type and the
 * other two members stay as they were.
 */
#include "annotation/uaodoc.h"

void CUAODoc::SetActiveUAO(CUAOTextStamp* pStamp) {
    m_uaoTextStamp = *pStamp;
    m_pActiveUAO = &m_uaoTextStamp;
}

void CUAODoc::SetActiveUAO(CUAOBmpStamp* pStamp) {
    m_uaoBmpStamp = *pStamp;
    m_pActiveUAO = &m_uaoBmpStamp;
}

void CUAODoc::SetActiveUAO(CUAOBmpStampWithMask* pStamp) {
    m_uaoStampWithMask = *pStamp;
    m_pActiveUAO = &m_uaoStampWithMask;
}
