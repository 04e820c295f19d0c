#pragma once
// The dBASE IV memo file (.DBT) of a new table: one header block.
#include <cstddef>
#include <string>
#include <vector>

namespace xb::detail {

constexpr std::size_t kMemoBlockSize = 512;

// The header block of an empty memo file named `memoPath`: next free block
// 1, the file's own name (without directory and extension) space-padded to
// eight bytes (cut before a character that would not fit whole), and the block size.
std::vector<unsigned char> memoHeader(const std::string& memoPath);

} // namespace xb::detail
