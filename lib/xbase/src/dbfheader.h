#pragma once
// The bytes of a dBASE table file's header: the 32-byte file header, one
// 32-byte descriptor per field and the 0x0D terminator.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace xb::detail {

constexpr std::size_t kFileHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr unsigned char kHeaderTerminator = 0x0D;
// After the last record, and after the header of a table without records.
constexpr unsigned char kEndOfFile = 0x1A;
constexpr unsigned char kLanguageDriver = 0x1B;  // cp437, English OEM (U.S.)

struct FieldDescriptor {
  std::string name;         // at most 10 bytes
  char type;
  unsigned char length;
  unsigned char decimals;
  unsigned char mdxFlag;
};

struct Date {
  int year;                 // e.g. 2026
  int month;                // 1-12
  int day;                  // 1-31
};

// True when a field is a memo (M): the table then has a memo file.
bool hasMemoField(const std::vector<FieldDescriptor>& fields);

// The header of a new, empty dBASE IV table (record count 0).
std::vector<unsigned char> encodeHeader(const std::vector<FieldDescriptor>& fields, Date date);

// Reads the field list out of the bytes at the start of a file. False when
// the bytes are not a dBASE III/IV table header that agrees with itself:
// fewer bytes than it declares, a header length other than 33 + 32 fields,
// or no terminator. The record length is not compared with the field
// lengths: writers that keep C lengths above 255 in the decimals byte make
// tables whose sum differs, and the field list reads the same either way.
// Never reads beyond `size` bytes.
bool decodeHeader(const unsigned char* bytes, std::size_t size, std::vector<FieldDescriptor>& fields);

// The header length a file claims, or 0 when it is shorter than the fixed part.
std::size_t declaredHeaderLength(const unsigned char* bytes, std::size_t size);

} // namespace xb::detail
