// Identifiers of the module's resources and of the controls in its dialog templates.
#pragma once

// Dialog templates.
#define IDD_BMPSTAMP 1001    // image stamp editor
#define IDD_TEXTSTAMP 1002   // text stamp editor
#define IDD_STAMPS 1004      // stamps properties
#define IDD_FILEPREVIEW 1008 // child template of the image file dialog
#define IDD_COLORADJ 1009    // colour adjustment
#define IDD_BRIGHTCONT 1010  // brightness and contrast
#define IDD_AUTOENHANCE 1011 // automatic enhancement

// Icon groups.
#define IDI_BRIGHTNESS 268
#define IDI_CONTRAST 269
#define IDI_TEXTSTAMP 1006  // two letters: a text stamp
#define IDI_IMAGESTAMP 1007 // a small picture: an image stamp

// Zoom button bitmaps.
#define IDB_ZOOM_FIRST 2014
#define IDB_ZOOMOUT_UP 2014
#define IDB_ZOOMOUT_DOWN 2015
#define IDB_ZOOMIN_UP 2016
#define IDB_ZOOMIN_DOWN 2017
#define IDB_ZOOM_LAST 2017

// Data: the colour wheel, a 24-bit bitmap file.
#define IDR_COLORWHEEL 1024

// The help command every dialog with help maps.
#define ID_HELP_COMMAND 2425

// Controls shared by several templates.
#define IDC_PREVIEW_GROUP 1018
#define IDC_STATIC_NAME 1016
#define IDC_EDIT_NAME 2082

// Stamps properties (1004).
#define IDC_STATIC_STAMPS 1020
#define IDC_LIST_STAMP 2085
#define IDC_NEWBITMAP 2087
#define IDC_NEWTEXT 2089
#define IDC_DELETE 2090
#define IDC_MODIFY 2088
#define IDC_STAMP_PREVIEW 2182

// Image stamp editor (1001).
#define IDC_STATIC_FILE 1017
#define IDC_EDIT_FILE 2091
#define IDC_ADD_MASK 1021
#define IDC_BROWSE 2150
#define IDC_BMP_PREVIEW 2160

// Text stamp editor (1002); its preview is IDC_STAMP_PREVIEW.
#define IDC_STATIC_STAMPTEXT 1019
#define IDC_EDIT_STAMPTEXT 2080
#define IDC_TIME 2083
#define IDC_DATE 2084
#define IDC_FONT 2086

// Automatic enhancement (1011): the two large buttons and the eight variant frames.
#define IDC_AE_ORIGINAL 1001
#define IDC_AE_SAMPLE 1002
#define IDC_AE_VARIANT_FIRST 1003
#define IDC_AE_VARIANT_LAST 1010

// Brightness and contrast (1010).
#define IDC_BC_ORIGINAL 2315
#define IDC_BC_SAMPLE 2314
#define IDC_BRIGHTNESS_SCROLL 2311
#define IDC_BRIGHTNESS_EDIT 2310
#define IDC_STATIC_DARK 1012
#define IDC_STATIC_LIGHT 1013
#define IDC_CONTRAST_SCROLL 2312
#define IDC_CONTRAST_EDIT 2313
#define IDC_STATIC_SOFT 1014
#define IDC_STATIC_SHARP 1015

// Colour adjustment (1009).
#define IDC_CA_ORIGINAL 2322
#define IDC_CA_SAMPLE 2321
#define IDC_WHEEL_FRAME 2320

// Image file dialog's child template (1008).
#define IDC_FILE_INFO_GROUP 2216
#define IDC_FILE_INFO_TEXT 2217
#define IDC_PREVIEW_FRAME 2218
#define IDC_PREVIEW_CHECK 2219
