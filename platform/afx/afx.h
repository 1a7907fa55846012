// The class framework: everything its users include.
#pragma once

#include "platform/afx/afxdefs.h"
#include "platform/afx/archive.h"
#include "platform/afx/collections.h"
#include "platform/afx/crect.h"
#include "platform/afx/cstring.h"
#include "platform/afx/ctime.h"
#include "platform/afx/dumpcontext.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/file.h"
#include "platform/afx/geometry.h"
#include "platform/afx/memfile.h"
#include "platform/afx/object.h"
