#pragma once
// A table object: at most one dBASE table file open at a time, with its
// field list. xbDbf holds what every table format shares; xbDbf4 writes
// dBASE IV files.
#include <cstdio>
#include <string>
#include <vector>

#include "xbase/xbschema.h"
#include "xbase/xbstring.h"
#include "xbase/xbtypes.h"

namespace xb {

class xbXBase;

class xbDbf {
public:
  explicit xbDbf(xbXBase* x);
  virtual ~xbDbf();             // closes the table
  xbDbf(const xbDbf&) = delete;
  xbDbf& operator=(const xbDbf&) = delete;

  // Creates an empty table from the schema list (ended by a record with
  // cType 0) and leaves it open. Names shorter than five characters or not
  // ending in ".dbf" (any case) get ".DBF". Adjusts the D and M lengths and
  // the C, D and M decimals in the caller's records.
  virtual xbInt16 CreateTable(const xbString& sTableName, const xbString& sAlias,
                              xbSchema* pSchema, xbInt16 iOverlay, xbInt16 iShareMode) = 0;

  // Opens an existing table for reading and writing; no suffix is added.
  xbInt16 Open(const xbString& sTableName, const xbString& sAlias);
  // 0 also when no table is open.
  xbInt16 Close();

  xbInt32 GetFieldCnt() const;  // 0 while no table is open
  // Field numbers count from 0; outside the list the result is -301 and
  // the output is left as it was.
  xbInt16 GetFieldName(xbInt32 iFieldNo, xbString& sFieldName) const;
  xbInt16 GetFieldType(xbInt32 iFieldNo, char& cFieldType) const;
  xbInt16 GetFieldLen(xbInt32 iFieldNo, xbInt16& iFieldLen) const;
  xbInt16 GetFieldDecimal(xbInt32 iFieldNo, xbInt16& iFieldDecimal) const;

  bool IsOpen() const { return file_ != nullptr; }
  // The file name the table was created or opened under (empty when closed).
  const xbString& GetFqFileName() const { return fileName_; }

protected:
  struct Field {
    std::string name;
    char type;
    unsigned char length;
    unsigned char decimals;
    unsigned char mdxFlag;
  };

  // The path of a table file name as the data directory places it, matched
  // on disk without regard to letter case by the same rule as the program's
  // own checks (kunden.DBF before kunden.dbf when both exist).
  std::string PlacePath(const std::string& name) const;
  xbInt16 Register(const xbString& sAlias);
  // Forgets the open table and takes the context's data directory afresh.
  void Reset();

  xbXBase* xbase_;
  std::string dataDirectory_;
  std::FILE* file_ = nullptr;
  std::FILE* memoFile_ = nullptr;
  xbString fileName_;
  std::vector<Field> fields_;
  bool registered_ = false;

private:
  friend class xbXBase;
  void Detach();                // the context is going: close and forget it
  const Field* FieldAt(xbInt32 iFieldNo) const;
};

class xbDbf4 : public xbDbf {
public:
  explicit xbDbf4(xbXBase* x) : xbDbf(x) {}

  xbInt16 CreateTable(const xbString& sTableName, const xbString& sAlias,
                      xbSchema* pSchema, xbInt16 iOverlay, xbInt16 iShareMode) override;
};

} // namespace xb
