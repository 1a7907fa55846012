// The thumbnail controls' shared names: the drawing object's style flags, kinds and part codes, and
// the notifications a thumbnail button sends with their record.
#pragma once

#include "platform/kernel/wintypes.h"

// Style flags (the low word of a drawing object's style).
#define THUMB_RING 0x0001
#define THUMB_LABEL 0x0002
#define THUMB_CAPTION 0x0004
#define THUMB_MARGIN 0x0008
#define THUMB_SELLABEL 0x0100
#define THUMB_SELCAPTION 0x0200
#define THUMB_SELEDGE 0x0400

// Kinds (the high word); each brings its own ring, gap and background defaults.
#define THUMB_KIND_MASK 0xFFFF0000
#define THUMB_KIND_LIGHT 0x10000
#define THUMB_KIND_DARK 0x20000

// Parts of the layout. Every code not listed answers the whole rectangle; 4 answers the image area.
#define THUMB_PART_LABEL 1
#define THUMB_PART_IMAGE 2
#define THUMB_PART_CAPTION 8
#define THUMB_PART_INNER 16
#define THUMB_PART_WHOLE 255

// Notifications of a thumbnail button, sent first to its view and then as WM_NOTIFY to its parent.
#define TMBN_ZOOMCHANGED 3003 // lParam: the visible rectangle (RECT*, image coordinates)
#define TMBN_SCROLLED 3004    // lParam: the visible rectangle
#define TMBN_MARKERMOVED 3005 // lParam: the marker rectangle
#define TMBN_NEEDIMAGE 3006   // lParam: the block wanted, or NULL when the button has no image at all

// Control ids of a thumbnail button's two zoom buttons.
#define IDC_THUMB_ZOOMIN 1000
#define IDC_THUMB_ZOOMOUT 1001

// The record of a thumbnail notification; it begins as NMHDR does, so ON_NOTIFY handlers receive it.
// The rectangle lParam points to is valid only during the call.
struct NMTHUMBBUTTON {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
    LPARAM lParam;
};
typedef NMTHUMBBUTTON* LPNMTHUMBBUTTON;
