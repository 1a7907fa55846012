/*
 * Compares a rendered surface with a stored PNG, or replaces that PNG when the environment asks
 * for it. CompareWithGolden chooses between the two first, so an update run never reads the old
 * reference. When comparing, it turns the first difference into a message and keeps an image of
 * the failure beside the reference until a later comparison matches.
 */
#include "platform/present/golden.h"

#include "platform/present/png_io.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace present {
namespace {

bool UpdateRequested() {
    const char* value = std::getenv("DOD_UPDATE_GOLDEN");
    // Only the exact value "1" counts; an unset or empty variable, or "true", leaves the run
    // comparing.
    return value && std::strcmp(value, "1") == 0;
}

std::string Hex(uint32_t pixel) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06x", unsigned(pixel));
    return text;
}

std::string Describe(const gdi::Surface& expected, const gdi::Surface& actual, const PixelDifference& d) {
    // A negative x is FirstDifference's mark for unequal sizes, where there are no pixel values to
    // report.
    if (d.x < 0)
        return "expected " + std::to_string(expected.width) + "x" + std::to_string(expected.height) +
               ", got " + std::to_string(actual.width) + "x" + std::to_string(actual.height);
    return "first difference at (" + std::to_string(d.x) + "," + std::to_string(d.y) + "): expected " +
           Hex(d.expected) + ", got " + Hex(d.actual);
}

GoldenResult Update(const gdi::Surface& actual, const std::string& goldenPath) {
    GoldenResult result;
    std::string error;
    // A written reference counts as a match, so an update run passes unless the file cannot be
    // written.
    result.matches = WritePng(actual, goldenPath, &error);
    result.updated = result.matches;
    result.message = result.matches ? "reference written: " + goldenPath : error;
    return result;
}

} // namespace

std::optional<PixelDifference> FirstDifference(const gdi::Surface& expected, const gdi::Surface& actual) {
    // Checked first, because the loops use one set of bounds to index both surfaces.
    if (expected.width != actual.width || expected.height != actual.height)
        return PixelDifference{-1, -1, 0, 0};
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (expected.At(x, y) != actual.At(x, y))
                return PixelDifference{x, y, expected.At(x, y), actual.At(x, y)};
        }
    }
    return std::nullopt;
}

std::string ErrorImagePath(const std::string& goldenPath) {
    std::string stem = goldenPath;
    // "ui/menu.png" gives "ui/menu_err.png". The test is case-sensitive, and a name that is just
    // ".png" is not shortened.
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".png") == 0)
        stem.resize(stem.size() - 4);
    return stem + "_err.png";
}

GoldenResult CompareWithGolden(const gdi::Surface& actual, const std::string& goldenPath) {
    if (UpdateRequested())
        return Update(actual, goldenPath);
    GoldenResult result;
    gdi::Surface expected;
    std::string error;
    if (!ReadPng(goldenPath, expected, &error)) {
        // An unreadable reference is a failure, and no error image is written for it.
        result.message = error + " (set DOD_UPDATE_GOLDEN=1 to write the reference)";
        return result;
    }
    std::optional<PixelDifference> difference = FirstDifference(expected, actual);
    std::string errorPath = ErrorImagePath(goldenPath);
    if (!difference) {
        std::remove(errorPath.c_str()); // a stale image from an earlier failure would mislead
        result.matches = true;
        return result;
    }
    result.message = goldenPath + ": " + Describe(expected, actual, *difference);
    if (WritePng(actual, errorPath, &error))
        result.message += "; actual image written to " + errorPath;
    else
        result.message += "; " + error;
    return result;
}

} // namespace present
