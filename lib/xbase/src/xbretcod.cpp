// Texts of the result codes.
#include "xbase/xbretcod.h"

namespace xb {

// Maps each listed result code to a fixed literal text, so a caller may keep the returned pointer.
// Any other value, including codes defined elsewhere but missing here, gives "Unknown Error". The
// texts are for display only; callers compare the codes themselves.
const char* xbErrorText(xbInt16 iErrorCode) {
  switch (iErrorCode) {
    case XB_NO_ERROR: return "No Error";
    case XB_DUP_TABLE_OR_ALIAS: return "Duplicate Alias/Table Name";
    case XB_FILE_EXISTS: return "File Already Exists";
    case XB_ALREADY_OPEN: return "Database already open";
    case XB_FILE_NOT_FOUND: return "File not found";
    case XB_FILE_TYPE_NOT_SUPPORTED: return "Not an Xbase type database";
    case XB_NOT_FOUND: return "Not Found";
    case XB_OPEN_ERROR: return "Open Error";
    case XB_SEEK_ERROR: return "Seek Error";
    case XB_WRITE_ERROR: return "Error writing to disk drive";
    case XB_INVALID_BLOCK_SIZE: return "Invalid Block Size";
    case XB_INVALID_FIELD_TYPE: return "Unknown Field Type";
    case XB_INVALID_FIELD_NO: return "Invalid Field Number";
    case XB_INVALID_DATA: return "Invalid Data";
    case XB_INVALID_FIELD_NAME: return "Invalid Field Name";
    case XB_INVALID_FIELD_LEN: return "Invalid Field Length";
    default: return "Unknown Error";
  }
}

} // namespace xb
