// Small image blocks and archives in memory for the annotation tests.
#pragma once

#include "hostlib/annot/uao_stamps.h"
#include "tests/common/stored_bytes.h"

#include <string>

namespace annottest {

// A new block of the image type and size filled with rgb (0x00RRGGBB); the caller owns it.
HGLOBAL MakeDib(int nType, int nWidth, int nHeight, DWORD rgb);
// A block whose pixels differ from position to position, so that a reordering shows.
HGLOBAL MakePatternDib(int nType, int nWidth, int nHeight);
std::string BlockBytes(HGLOBAL hBlock);

// The bytes a storing archive gets from Serialize.
using lcctest::Store;
// Serialize in loading mode over the bytes; throws what the load throws.
void Load(CObject& object, const std::string& bytes);

} // namespace annottest
