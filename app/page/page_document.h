// What the page holds: its image, if one was opened, the placed stamps in drawing order (the last on
// top), the one selected, the file it was kept in, and the undo history of the changes made to it. The
// document knows no window: the page view draws it and turns the user's clicks into its calls; every change
// it makes is recorded in its history.
#pragma once

#include "app/page/undo_history.h"
#include "hostlib/annot/uao.h"
#include "hostlib/image/pviz.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host {

// A whole page as a file holds it.
struct PageContent {
    std::unique_ptr<PViz> image; // NULL for a blank sheet
    std::vector<std::unique_ptr<CUAO>> stamps;
};

class CPageDocument {
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    size_t StampCount() const { return m_stamps.size(); }
    CUAO* Stamp(size_t index) const { return index < m_stamps.size() ? m_stamps[index].get() : nullptr; }
    // The topmost stamp whose rectangle holds the point, or kNone.
    size_t StampAt(POINT point) const;

    // Changes the user makes, each recorded for undo. Place puts a new stamp on top at rect and
    // selects it; Reposition moves or sizes the stamp at index; Remove takes it off the page.
    void Place(std::unique_ptr<CUAO> stamp, const RECT& rect);
    bool Reposition(size_t index, const RECT& rect);
    bool Remove(size_t index);

    size_t Selected() const { return m_selected; }
    void Select(size_t index);

    // The page's image, NULL for a blank sheet. SetImage puts a new one in its place (NULL removes
    // it), recorded for undo: a newly opened image, or an adjusted one.
    PViz* Image() const { return m_image.get(); }
    void SetImage(std::unique_ptr<PViz> image);

    // Replaces the whole content, as opening a page does: the history starts afresh and the page is
    // unchanged.
    void Reset(PageContent content);

    // The page file the page was opened from or saved to; empty for a page never saved.
    const std::wstring& FileName() const { return m_fileName; }
    void SetFileName(const std::wstring& fileName) { m_fileName = fileName; }

    CUndoHistory& History() { return m_history; }
    // Whether the page differs from what was last opened, saved or started blank: any change makes it
    // so, and undoing back to that point makes it clean again.
    bool IsModified() const { return m_history.State() != m_savedState; }
    // Called once the page is kept in its file.
    void MarkSaved();
    // Changes whenever another image takes the page, so that a picture made from one is not shown
    // for the next.
    unsigned ImageGeneration() const { return m_imageGeneration; }

    // Called after every change of content or selection, so the view can repaint.
    void SetChangedHandler(std::function<void()> changed) { m_changed = std::move(changed); }

private:
    using StampRef = std::shared_ptr<CUAO>;
    size_t IndexOf(const CUAO* stamp) const;
    void Insert(const StampRef& stamp, size_t index);
    void Erase(const CUAO* stamp);
    void SetRect(const CUAO* stamp, const RECT& rect);
    void ShowImage(const std::shared_ptr<PViz>& image);
    void Changed();

    std::shared_ptr<PViz> m_image;
    std::vector<StampRef> m_stamps;
    size_t m_selected = kNone;
    CUndoHistory m_history;
    std::function<void()> m_changed;
    std::wstring m_fileName;
    unsigned long long m_savedState = 0;
    unsigned m_imageGeneration = 0;
};

} // namespace host
