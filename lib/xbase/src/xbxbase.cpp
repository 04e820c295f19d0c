/*
 * Keeps the context's data directory and its list of open tables by alias. Tables join through
 * AddTable and leave through RemoveTable, and the destructor detaches each table still listed.
 */
#include "xbase/xbxbase.h"

#include <algorithm>

#include "xbase/xbdbf.h"
#include "xbase/xbretcod.h"

namespace xb {

xbXBase::xbXBase() : dataDirectory_("./") {}

xbXBase::~xbXBase() {
  // The list is moved out and emptied before the tables are detached, so the loop does not run
  // over the live list.
  const auto tables = std::move(openTables_);
  openTables_.clear();
  for (const auto& t : tables) t.table->Detach();
}

void xbXBase::SetDataDirectory(const xbString& sDataDirectory) {
  std::string d = sDataDirectory.str();
  // "C:\data\" becomes "C:/data/".
  std::replace(d.begin(), d.end(), '\\', '/');
  dataDirectory_ = d;
}

xbInt16 xbXBase::AddTable(const xbString& sAlias, xbDbf* table) {
  for (const auto& t : openTables_)
    if (t.alias == sAlias.str()) return XB_DUP_TABLE_OR_ALIAS;
  openTables_.push_back({sAlias.str(), table});
  return XB_NO_ERROR;
}

void xbXBase::RemoveTable(const xbDbf* table) {
  std::erase_if(openTables_, [table](const OpenTable& t) { return t.table == table; });
}

} // namespace xb
