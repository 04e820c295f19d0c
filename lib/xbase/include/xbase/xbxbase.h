#pragma once
// The library context: the data directory for table names without a path
// and the list of tables open under an alias.
#include <string>
#include <vector>

#include "xbase/xbstring.h"
#include "xbase/xbtypes.h"

namespace xb {

class xbDbf;

class xbXBase {
public:
  xbXBase();                    // data directory "./"
  ~xbXBase();                   // closes every table still open on it
  xbXBase(const xbXBase&) = delete;
  xbXBase& operator=(const xbXBase&) = delete;

  // Stored as given with backslashes turned into slashes; an empty
  // directory stands for the process's current directory.
  void SetDataDirectory(const xbString& sDataDirectory);
  const xbString& GetDataDirectory() const { return dataDirectory_; }

  xbInt32 GetOpenTableCount() const { return static_cast<xbInt32>(openTables_.size()); }

private:
  friend class xbDbf;
  struct OpenTable {
    std::string alias;
    xbDbf* table;
  };
  xbInt16 AddTable(const xbString& sAlias, xbDbf* table);   // -110 on a taken alias
  void RemoveTable(const xbDbf* table);

  xbString dataDirectory_;
  std::vector<OpenTable> openTables_;
};

} // namespace xb
