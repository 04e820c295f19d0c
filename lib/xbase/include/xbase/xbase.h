#pragma once
// The table library: contexts, dBASE IV tables, schema records, strings and
// result codes.
#include "xbase/xbdbf.h"
#include "xbase/xbretcod.h"
#include "xbase/xbschema.h"
#include "xbase/xbstring.h"
#include "xbase/xbtypes.h"
#include "xbase/xbxbase.h"
