// The bytes a storing archive gets from an object's Serialize, for tests and fuzz targets.
#pragma once

#include "platform/afx/afx.h"

#include <string>

namespace lcctest {

inline std::string Store(CObject& object) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

} // namespace lcctest
