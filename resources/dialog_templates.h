// The module's dialog templates, published as its RT_DIALOG resources.
#pragma once

#include "platform/user/user.h"

// The numbers are the RT_DIALOG ids in the resource table, which stores each object's address and
// size. A new template needs a row there and an IDD_ constant.
extern const user::DialogTemplate kBmpStampTemplate;       // 1001
extern const user::DialogTemplate kTextStampTemplate;      // 1002
extern const user::DialogTemplate kStampsTemplate;         // 1004
extern const user::DialogTemplate kFilePreviewTemplate;    // 1008
extern const user::DialogTemplate kColourAdjustTemplate;   // 1009
extern const user::DialogTemplate kBrightContrastTemplate; // 1010
extern const user::DialogTemplate kAutoEnhanceTemplate;    // 1011
