// The one owner of FreeType and the door to fontconfig: matching a requested face to a font file of
// the system, and opening faces. Everything here lives until the process exits.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>
#include <string>

typedef struct _FcPattern FcPattern; // as fontconfig declares it

namespace gdi::fonts {

// What an application asks for, in the terms fontconfig understands.
struct FaceRequest {
    std::wstring family; // empty: let the pitch and family byte choose a generic face
    int weight = 400;    // FW_* scale
    bool italic = false;
    unsigned pitchAndFamily = 0;
};

// A font file of the system and what it really is.
struct MatchedFace {
    std::string file;
    int index = 0;
    std::wstring family;
    int weight = 400; // FW_* scale
    bool italic = false;
};

// The best system face for `request`; with `mustCover` non-zero, only a face that has that character.
std::optional<MatchedFace> MatchFace(const FaceRequest& request, char32_t mustCover = 0);

// The weight (FW_* scale) and slant of a fontconfig pattern; regular and upright where it says none.
void ReadStyle(FcPattern* pattern, int* weight, bool* italic);

FT_Library Library();
// A new face of the file (the caller owns it and sets its size), or NULL when it cannot be opened.
FT_Face OpenFace(const MatchedFace& face);

} // namespace gdi::fonts
