// File names: code page 437 on the screen, UTF-8 on the file system.
#include "win32/file_names.h"

#include "win32/cp437.h"
#include "win32/utf8.h"

namespace win32 {

// Bytes below 0x80 are copied as ASCII, and every other byte becomes its CP437 glyph written as
// UTF-8. One screen byte can grow to several bytes, so the reserve is only a lower bound.
std::string fileSystemName(std::string_view screenName) {
  std::string out;
  out.reserve(screenName.size());
  for (const char c : screenName) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out += c;
    else
      appendUtf8(out, cp437ToUnicode[b]);
  }
  return out;
}

// ASCII passes through and a character with a CP437 glyph becomes that byte. Any other character,
// and each byte of an invalid or cut sequence, becomes fileNameStandIn, so the result is never
// longer than the input.
std::string screenName(std::string_view fileSystemName) {
  std::string out;
  out.reserve(fileSystemName.size());
  for (std::size_t i = 0; i < fileSystemName.size();) {
    // A cut sequence at the end is as invalid as any other: one stand-in a byte.
    const Utf8Char c = decodeUtf8(fileSystemName.substr(i));
    if (c.status != Utf8Char::valid) {
      out += fileNameStandIn;
      ++i;
      continue;
    }
    i += c.length;
    if (c.codePoint < 0x80) {
      out += static_cast<char>(c.codePoint);
      continue;
    }
    const int b = unicodeToCp437(c.codePoint);
    out += b < 0 ? fileNameStandIn : static_cast<char>(b);
  }
  return out;
}

// A high surrogate followed by a low one combines into one code point. For D83D DE00 that is
// 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
std::string fileSystemName(std::u16string_view commandLineName) {
  std::string out;
  out.reserve(commandLineName.size());
  for (std::size_t i = 0; i < commandLineName.size(); ++i) {
    const char32_t unit = commandLineName[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < commandLineName.size() && commandLineName[i + 1] >= 0xDC00 &&
        commandLineName[i + 1] < 0xE000) {
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (commandLineName[i + 1] - 0xDC00));
      // Steps over the low surrogate just consumed.
      ++i;
    } else if (unit >= 0xD800 && unit < 0xE000) {
      out += fileNameStandIn;
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

} // namespace win32
