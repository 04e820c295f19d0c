#include "memofile.h"

#include <win32/utf8.h>

namespace xb::detail {
namespace {

// The longest start of `name` that fits in `bytes` without cutting a
// character: a reader of the header never sees half of a UTF-8 sequence. A
// byte outside valid UTF-8 counts as a character of its own.
std::string wholeCharacters(const std::string& name, std::size_t bytes) {
  std::size_t end = 0;
  while (end < name.size()) {
    const win32::Utf8Char c = win32::decodeUtf8(std::string_view(name).substr(end));
    const std::size_t length = c.status == win32::Utf8Char::valid ? c.length : 1;
    if (end + length > bytes) break;
    end += length;
  }
  return name.substr(0, end);
}

} // namespace

std::vector<unsigned char> memoHeader(const std::string& memoPath) {
  std::vector<unsigned char> b(kMemoBlockSize, 0);
  b[0] = 1;  // next free block, uint32 LE
  const auto slash = memoPath.find_last_of('/');
  std::string base = slash == std::string::npos ? memoPath : memoPath.substr(slash + 1);
  base = wholeCharacters(base.substr(0, base.find('.')), 8);
  for (std::size_t i = 0; i < 8; ++i) b[8 + i] = i < base.size() ? static_cast<unsigned char>(base[i]) : ' ';
  b[20] = static_cast<unsigned char>(kMemoBlockSize & 0xFF);
  b[21] = static_cast<unsigned char>(kMemoBlockSize >> 8);
  return b;
}

} // namespace xb::detail
