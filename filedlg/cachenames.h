// Names of the files the thumbnail cache keeps for an image file.
#pragma once

#include "platform/afx/afx.h"

// N followed by E with its fourth character (the dot being the first) set to '_': photo.jpg gives
// photo.jp_, scan.tiff gives scan.ti_f, a name without extension stays as it is.
CString InfoFileName(LPCWSTR lpszFile);
// The file's name with its extension replaced by "bmp".
CString ThumbnailFileName(LPCWSTR lpszFile);
// The name with "~n" before its extension, for a second source whose names are taken.
CString NumberedName(const CString& strName, int n);
