// The stamp selection menu: one item per stamp of the stamp file, in file order, with command
// identifiers counted up from a base; an item's identifier minus the base is the stamp's position.
#pragma once

#include "platform/afx/window/menu.h"
#include "stamps/stampfile.h"

class CMenuSelectStamp : public CMenu {
public:
    static constexpr UINT kDefaultIDBase = 24500;

    CMenuSelectStamp();
    ~CMenuSelectStamp() override;

    // A new empty menu of the menu-bar kind, attached; FALSE when none could be made.
    BOOL CreateMenu(UINT nIDBase);
    // Appends the stamps of the stamp file. FALSE when the file cannot be opened or is damaged; the
    // items appended before the damage stay.
    BOOL Load();
    // Reads a stamp file in loading mode (writes nothing in storing mode). A record with a type code
    // that names no stamp class cannot be stepped over, so it ends the load as an invalid file.
    void Serialize(CArchive& ar) override;
    BOOL HasCostomStamp() { return m_nCount != 0; }

    CString m_strStampFile;
    UINT m_nIDBase = kDefaultIDBase;
    UINT m_nCount = 0;
};
