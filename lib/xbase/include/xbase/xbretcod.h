#pragma once
// Result codes of the table calls and their texts.
#include "xbase/xbtypes.h"

namespace xb {

constexpr xbInt16 XB_NO_ERROR = 0;
constexpr xbInt16 XB_DUP_TABLE_OR_ALIAS = -110;
constexpr xbInt16 XB_FILE_EXISTS = -200;
constexpr xbInt16 XB_ALREADY_OPEN = -201;
constexpr xbInt16 XB_FILE_NOT_FOUND = -203;
constexpr xbInt16 XB_FILE_TYPE_NOT_SUPPORTED = -204;
constexpr xbInt16 XB_NOT_FOUND = -209;
constexpr xbInt16 XB_OPEN_ERROR = -210;
constexpr xbInt16 XB_SEEK_ERROR = -212;
constexpr xbInt16 XB_WRITE_ERROR = -214;
constexpr xbInt16 XB_INVALID_BLOCK_SIZE = -217;
constexpr xbInt16 XB_INVALID_FIELD_TYPE = -300;
constexpr xbInt16 XB_INVALID_FIELD_NO = -301;
constexpr xbInt16 XB_INVALID_DATA = -302;
constexpr xbInt16 XB_INVALID_FIELD_NAME = -303;
constexpr xbInt16 XB_INVALID_FIELD_LEN = -306;

// The text for a result code, e.g. "Unknown Field Type" for -300;
// "Unknown Error" for a code the library does not use. Never null.
const char* xbErrorText(xbInt16 iErrorCode);

} // namespace xb
