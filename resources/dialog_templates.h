// The module's dialog templates, published as its RT_DIALOG resources.
#pragma once

#include "platform/user/user.h"

extern const user::DialogTemplate kTextStampTemplate; // 1002
extern const user::DialogTemplate kStampsTemplate;    // 1004
