#include "memofile.h"

namespace xb::detail {

std::vector<unsigned char> memoHeader(const std::string& memoPath) {
  std::vector<unsigned char> b(kMemoBlockSize, 0);
  b[0] = 1;  // next free block, uint32 LE
  const auto slash = memoPath.find_last_of('/');
  std::string base = slash == std::string::npos ? memoPath : memoPath.substr(slash + 1);
  base = base.substr(0, base.find('.'));
  for (std::size_t i = 0; i < 8; ++i) b[8 + i] = i < base.size() ? static_cast<unsigned char>(base[i]) : ' ';
  b[20] = static_cast<unsigned char>(kMemoBlockSize & 0xFF);
  b[21] = static_cast<unsigned char>(kMemoBlockSize >> 8);
  return b;
}

} // namespace xb::detail
