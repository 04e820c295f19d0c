#pragma once
// One field of a table to create. A list of them ends with a record whose
// cType is 0.
#include <cstddef>

#include "xbase/xbtypes.h"

namespace xb {

struct xbSchema {
  char cFieldName[11];  // at most 10 characters, NUL-terminated
  char cType;           // C, N, F, D, L or M
  xbInt16 iFieldLen;
  xbInt16 iNoOfDecs;
};

static_assert(sizeof(xbSchema) == 16);
static_assert(offsetof(xbSchema, cType) == 11);
static_assert(offsetof(xbSchema, iFieldLen) == 12);
static_assert(offsetof(xbSchema, iNoOfDecs) == 14);

} // namespace xb
