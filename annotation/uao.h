// The annotation classes as the module uses them: declared with the annotation library, whose
// headers also hold the small members both sides share, plus the module's own document part.
#pragma once

#include "annotation/uaodoc.h"
#include "hostlib/annot/uao.h"
#include "hostlib/annot/uao_list.h"
#include "hostlib/annot/uao_stamps.h"
