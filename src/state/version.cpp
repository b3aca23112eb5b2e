// ZARN_Version: the header's version, as the library was built with it.
#include "zarn.h"

extern "C" int32_t ZARN_CALL ZARN_Version(void) { return ZARN_VERSION; }
