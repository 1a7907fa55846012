#include "tests/thumb/thumb_fixture.h"
