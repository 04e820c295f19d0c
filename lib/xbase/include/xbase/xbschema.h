#pragma once
// One field of a table to create. A list of them ends with a record whose
// cType is 0.
#include <cstddef>
#include <string_view>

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

// The characters of a field name that a table file keeps.
constexpr std::size_t kFieldNameChars = 10;

// True when two field names are one field in a table file: the file keeps
// their first kFieldNameChars characters, and readers find fields by name
// without regard to the case of ASCII letters. CreateTable refuses a schema
// with two such names.
bool SameStoredFieldName(std::string_view a, std::string_view b);

// True when a field name, as the file stores it (its first kFieldNameChars
// characters), is one dBASE IV and its readers take as it is: an ASCII
// letter first, then letters, digits and '_'. CreateTable refuses any other.
bool StorableFieldName(std::string_view name);

// dBASE IV's limits of a table: CreateTable refuses a schema beyond them.
constexpr std::size_t kMaxFields = 255;
constexpr std::size_t kMaxRecordLength = 4000;  // the deletion flag included

} // namespace xb
