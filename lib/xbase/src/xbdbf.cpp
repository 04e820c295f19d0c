// Opening, closing and the field list of a table object.
#include "xbase/xbdbf.h"

#include <sys/stat.h>

#include "dbfheader.h"
#include "tablename.h"
#include "win32/path.h"
#include "win32/regular_file.h"
#include "xbase/xbretcod.h"
#include "xbase/xbxbase.h"

namespace xb {

// Reset also reads the context's data directory into dataDirectory_.
xbDbf::xbDbf(xbXBase* x) : xbase_(x) { Reset(); }

xbDbf::~xbDbf() { Close(); }

std::string xbDbf::PlacePath(const std::string& name) const {
  return win32::resolveTablePath(win32::pathInDirectory(dataDirectory_, name));
}

// Without a context the table is not registered, and success is returned.
xbInt16 xbDbf::Register(const xbString& sAlias) {
  if (!xbase_) return XB_NO_ERROR;
  const xbInt16 rc = xbase_->AddTable(sAlias, this);
  // Reset calls RemoveTable only when this flag is set.
  registered_ = rc == XB_NO_ERROR;
  return rc;
}

// Every failure path in Open and CreateTable ends here, so a failed call leaves no file open and
// no alias registered. It also rereads the data directory, so the next Open sees the context's
// current directory.
void xbDbf::Reset() {
  if (file_) std::fclose(file_);
  if (memoFile_) std::fclose(memoFile_);
  file_ = nullptr;
  memoFile_ = nullptr;
  fields_.clear();
  fileName_ = "";
  if (registered_ && xbase_) xbase_->RemoveTable(this);
  registered_ = false;
  if (xbase_) dataDirectory_ = xbase_->GetDataDirectory().str();
}

void xbDbf::Detach() {
  // This flag is cleared before Close, so Reset does not touch the list of a context that is being
  // destroyed. xbase_ is cleared afterwards, so later calls skip the context.
  registered_ = false;  // the context has already let go of its list
  Close();
  xbase_ = nullptr;
}

xbInt16 xbDbf::Open(const xbString& sTableName, const xbString& sAlias) {
  if (IsOpen()) return XB_ALREADY_OPEN;
  const std::string path = PlacePath(sTableName.str());
  struct stat st;
  // The table is not registered yet, so Reset only clears state here.
  if (::stat(path.c_str(), &st) != 0) {
    Reset();
    return XB_FILE_NOT_FOUND;
  }
  // The alias is registered before the file is opened, so a duplicate alias fails before the file
  // is touched.
  if (const xbInt16 rc = Register(sAlias); rc != XB_NO_ERROR) {
    Reset();
    return rc;
  }
  file_ = win32::fopenRegularFile(path.c_str(), "r+b");
  if (!file_) {
    Reset();
    return XB_SEEK_ERROR;
  }
  std::setvbuf(file_, nullptr, _IONBF, 0);

  // Read no more than the header claims and the file holds.
  std::vector<unsigned char> bytes(detail::kFileHeaderSize);
  // First the fixed part is read, then the rest up to the declared length. If 129 bytes are
  // declared and 32 have been read, 97 more are requested. A short file leaves `size` below 129,
  // and decodeHeader refuses it.
  std::size_t size = std::fread(bytes.data(), 1, bytes.size(), file_);
  const std::size_t headerLength = detail::declaredHeaderLength(bytes.data(), size);
  if (headerLength > size) {
    bytes.resize(headerLength);
    size += std::fread(bytes.data() + size, 1, headerLength - size, file_);
  }
  std::vector<detail::FieldDescriptor> descriptors;
  if (!detail::decodeHeader(bytes.data(), size, descriptors)) {
    Reset();
    return XB_FILE_TYPE_NOT_SUPPORTED;
  }

  if (detail::hasMemoField(descriptors)) {
    // The memo file that belongs to this table, not a twin's under another case.
    std::string memoPath = win32::findTableCompanion(path, "DBT");
    // When no companion is found, the name comes from memoFileName.
    if (memoPath.empty()) memoPath = win32::resolvePath(detail::memoFileName(path));
    memoFile_ = win32::fopenRegularFile(memoPath.c_str(), "r+b");
    if (!memoFile_) {
      Reset();
      return XB_SEEK_ERROR;
    }
    std::setvbuf(memoFile_, nullptr, _IONBF, 0);
  }

  // Fields are kept only after the header and any memo file succeed, so a failed Open leaves
  // fields_ empty.
  for (auto& d : descriptors) fields_.push_back({std::move(d.name), d.type, d.length, d.decimals, d.mdxFlag});
  fileName_ = path;
  return XB_NO_ERROR;
}

xbInt16 xbDbf::Close() {
  if (!IsOpen()) return XB_NO_ERROR;
  // Buffered writes of a single-user table reach the disk only here.
  bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  // The memo file is closed even when closing the table file failed. Either failure gives
  // XB_WRITE_ERROR.
  if (memoFile_) ok = std::fclose(memoFile_) == 0 && ok;
  memoFile_ = nullptr;
  Reset();
  return ok ? XB_NO_ERROR : XB_WRITE_ERROR;
}

const xbDbf::Field* xbDbf::FieldAt(xbInt32 iFieldNo) const {
  // A negative number or one past the last field gives null, and the getters below turn that into
  // XB_INVALID_FIELD_NO.
  if (iFieldNo < 0 || static_cast<std::size_t>(iFieldNo) >= fields_.size()) return nullptr;
  return &fields_[static_cast<std::size_t>(iFieldNo)];
}

xbInt32 xbDbf::GetFieldCnt() const { return static_cast<xbInt32>(fields_.size()); }

xbInt16 xbDbf::GetFieldName(xbInt32 iFieldNo, xbString& sFieldName) const {
  const Field* f = FieldAt(iFieldNo);
  if (!f) return XB_INVALID_FIELD_NO;
  sFieldName = f->name;
  return XB_NO_ERROR;
}

xbInt16 xbDbf::GetFieldType(xbInt32 iFieldNo, char& cFieldType) const {
  const Field* f = FieldAt(iFieldNo);
  if (!f) return XB_INVALID_FIELD_NO;
  cFieldType = f->type;
  return XB_NO_ERROR;
}

xbInt16 xbDbf::GetFieldLen(xbInt32 iFieldNo, xbInt16& iFieldLen) const {
  const Field* f = FieldAt(iFieldNo);
  if (!f) return XB_INVALID_FIELD_NO;
  iFieldLen = f->length;
  return XB_NO_ERROR;
}

xbInt16 xbDbf::GetFieldDecimal(xbInt32 iFieldNo, xbInt16& iFieldDecimal) const {
  const Field* f = FieldAt(iFieldNo);
  if (!f) return XB_INVALID_FIELD_NO;
  iFieldDecimal = f->decimals;
  return XB_NO_ERROR;
}

} // namespace xb
