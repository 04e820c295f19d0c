/*
 * Encodes and decodes the fixed 32-byte part and the field descriptors of a table header as
 * little-endian bytes. encodeHeader lays out a header with no records from a field list and a
 * date. declaredHeaderLength tells a reader how many bytes to fetch, and decodeHeader checks those
 * bytes before it reads the descriptors. Both sides use the same offsets: header length at 8,
 * record length at 10, and in each descriptor the name at 0-9, the type at 11, the length at 16
 * and the decimals at 17.
 */
#include "dbfheader.h"

#include <algorithm>

namespace xb::detail {
namespace {

constexpr unsigned char kVersionDbase = 0x03;
constexpr unsigned char kMemoFlags = 0x88;  // dBASE IV with memo: 0x8B

// The low byte comes first: 0x0141 gives b[at] = 0x41 and b[at+1] = 0x01. Bits above 16 are
// dropped.
void put16(std::vector<unsigned char>& b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<unsigned char>(v & 0xFF);
  b[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

// The caller must have two readable bytes at `b`.
std::uint32_t get16(const unsigned char* b) { return std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8); }

} // namespace

bool hasMemoField(const std::vector<FieldDescriptor>& fields) {
  return std::any_of(fields.begin(), fields.end(), [](const FieldDescriptor& f) { return f.type == 'M'; });
}

std::vector<unsigned char> encodeHeader(const std::vector<FieldDescriptor>& fields, Date date) {
  // Three fields give 32 + 3 * 32 + 1 = 129 bytes.
  const std::size_t headerLength = kFileHeaderSize + kDescriptorSize * fields.size() + 1;
  std::vector<unsigned char> b(headerLength, 0);
  // Field lengths 10 and 8 give 1 + 10 + 8 = 19.
  std::uint32_t recordLength = 1;  // the deletion flag
  for (const auto& f : fields) recordLength += f.length;
  b[0] = hasMemoField(fields) ? (kVersionDbase | kMemoFlags) : kVersionDbase;
  // The year is stored as an offset from 1900, so 2026 becomes 126.
  b[1] = static_cast<unsigned char>(date.year - 1900);
  b[2] = static_cast<unsigned char>(date.month);
  b[3] = static_cast<unsigned char>(date.day);
  // bytes 4-7: record count 0
  put16(b, 8, static_cast<std::uint32_t>(headerLength));
  put16(b, 10, recordLength);
  b[29] = kLanguageDriver;
  std::size_t at = kFileHeaderSize;
  for (const auto& f : fields) {
    // Names longer than 10 bytes are cut. Byte 10 and any unused name bytes stay zero, and
    // decodeHeader's search for 0 relies on that.
    std::copy_n(f.name.begin(), std::min<std::size_t>(f.name.size(), 10), b.data() + at);
    b[at + 11] = static_cast<unsigned char>(f.type);
    b[at + 16] = f.length;
    b[at + 17] = f.decimals;
    at += kDescriptorSize;
  }
  b[at] = kHeaderTerminator;
  return b;
}

std::size_t declaredHeaderLength(const unsigned char* bytes, std::size_t size) {
  // A result of 0 is never greater than `size`, so the caller reads nothing more.
  return size < kFileHeaderSize ? 0 : get16(bytes + 8);
}

bool decodeHeader(const unsigned char* bytes, std::size_t size, std::vector<FieldDescriptor>& fields) {
  fields.clear();
  if (size < kFileHeaderSize) return false;
  // Only the low three bits are compared, so both 0x03 and 0x8B pass.
  if ((bytes[0] & 0x07) != kVersionDbase) return false;
  const std::size_t headerLength = get16(bytes + 8);
  // 129 gives (129 - 33) % 32 = 0, which is three fields; 130 is refused. The first test keeps the
  // subtraction from wrapping.
  if (headerLength < kFileHeaderSize + 1 || (headerLength - kFileHeaderSize - 1) % kDescriptorSize != 0)
    return false;
  if (headerLength > size) return false;
  // The length is checked against `size` before this byte is read.
  if (bytes[headerLength - 1] != kHeaderTerminator) return false;
  const std::size_t count = (headerLength - kFileHeaderSize - 1) / kDescriptorSize;
  fields.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* d = bytes + kFileHeaderSize + i * kDescriptorSize;
    FieldDescriptor f;
    // The name ends at the first zero byte, or after all 10 bytes if there is none.
    const auto nameEnd = std::find(d, d + 10, 0);
    f.name.assign(reinterpret_cast<const char*>(d), static_cast<std::size_t>(nameEnd - d));
    f.type = static_cast<char>(d[11]);
    f.length = d[16];
    f.decimals = d[17];
    f.mdxFlag = d[31];
    fields.push_back(std::move(f));
  }
  return true;
}

} // namespace xb::detail
