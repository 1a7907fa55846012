// A list of annotation objects that owns them.
#pragma once

#include "hostlib/annot/uao.h"

class CUAOList : public CObList {
    DECLARE_DYNAMIC(CUAOList)
public:
    CUAOList() : CObList(10) {}
    ~CUAOList() override {
        DeleteContents();
        RemoveAll();
    }
    // Deletes every object; the entries stay, now dangling, until RemoveAll.
    void DeleteContents();
};
