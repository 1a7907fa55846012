// The annotation document's part that the module defines: the active stamp, kept as the document's
// own copy, and the tracker of the active object.
#pragma once

#include "hostlib/annot/uao_stamps.h"

class CUAODoc : public CObject {
public:
    CUAODoc() = default;
    ~CUAODoc() override = default;

    // The document keeps a copy of the stamp and makes that copy the active object, so later changes
    // to the argument do not show through.
    void SetActiveUAO(CUAOTextStamp* pStamp);
    void SetActiveUAO(CUAOBmpStamp* pStamp);
    void SetActiveUAO(CUAOBmpStampWithMask* pStamp);
    // Only the three stamp kinds can be made active.
    void SetActiveUAO(CUAO*) {}
    CUAORectTracker* GetUaoTracker() { return m_pUaoTracker; }
    void SetUaoTracker(CUAORectTracker* pTracker) { m_pUaoTracker = pTracker; }
    CUAO* GetActiveUAO() { return m_pActiveUAO; }

    CUAORectTracker* m_pUaoTracker = nullptr;
    CUAO* m_pActiveUAO = nullptr;
    CUAOBmpStamp m_uaoBmpStamp;
    CUAOTextStamp m_uaoTextStamp;
    CUAOBmpStampWithMask m_uaoStampWithMask;
};
