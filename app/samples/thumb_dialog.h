// The host's thumbnail sample: the module's thumbnail view on a dialog of the host's own, with the
// original fitted beside a sample that is zoomed and scrolled. The sample is in block-image mode:
// whenever the part it shows changes it asks for just that block, which this dialog cuts from the
// image and brightens, as an adjustment dialog would process it.
#pragma once

#include "thumb/thumbview.h"

#include <memory>

namespace host {

enum ThumbSampleControl {
    IDC_THUMB_ORIGINAL = 1201,
    IDC_THUMB_SAMPLE = 1202,
};

class CThumbSampleDialog : public CDialog {
public:
    // Shows pImage (borrowed; it must outlive the dialog), or a generated photo when it is NULL.
    explicit CThumbSampleDialog(CWnd* pParent = nullptr, PViz* pImage = nullptr);
    ~CThumbSampleDialog() override;

    static const user::DialogTemplate& Template();

    CThumbView m_view;
    // How many blocks the sample asked for, and the last one.
    int m_nBlockRequests = 0;
    CRect m_rcLastBlock;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void AnswerBlock(const RECT* pBlock);

    PViz* m_pImage = nullptr;
    std::unique_ptr<PViz> m_photo;
    std::unique_ptr<PViz> m_block;
};

} // namespace host
