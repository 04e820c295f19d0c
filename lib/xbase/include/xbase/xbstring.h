#pragma once
// The library's string type: an 8-bit byte string with the conversions the
// callers use (from and to C strings and std::string).
#include <cstddef>
#include <string>

#include "xbase/xbtypes.h"

namespace xb {

class xbString {
public:
  xbString() = default;
  xbString(const char* s) : text_(s ? s : "") {}           // NOLINT: implicit by design
  xbString(const std::string& s) : text_(s) {}             // NOLINT: implicit by design

  xbString& operator=(const char* s) { text_ = s ? s : ""; return *this; }
  xbString& operator=(const std::string& s) { text_ = s; return *this; }
  xbString& operator+=(const xbString& s) { text_ += s.text_; return *this; }

  const char* Str() const { return text_.c_str(); }
  operator const char*() const { return text_.c_str(); }   // NOLINT: implicit by design
  const std::string& str() const { return text_; }
  xbUInt32 Len() const { return static_cast<xbUInt32>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }

  friend bool operator==(const xbString& a, const xbString& b) { return a.text_ == b.text_; }
  friend bool operator==(const xbString& a, const char* b) { return a.text_ == (b ? b : ""); }

private:
  std::string text_;
};

} // namespace xb
