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

// The best system face for `request`.
std::optional<MatchedFace> MatchFace(const FaceRequest& request);

// The face that draws `c` for a font of `request` whose own face lacks it: the first face in
// fontconfig's fallback list for the request (its faces in order of preference) that has the
// character, or nullopt when no face of the system has it. The list is sorted once per request.
std::optional<MatchedFace> FallbackFace(const FaceRequest& request, char32_t c);

// The weight (FW_* scale) and slant of a fontconfig pattern; regular and upright where it says none.
void ReadStyle(FcPattern* pattern, int* weight, bool* italic);

FT_Library Library();
// A new face of the file (the caller owns it and sets its size), or NULL when it cannot be opened.
FT_Face OpenFace(const MatchedFace& face);

} // namespace gdi::fonts
