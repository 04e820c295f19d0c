// File names: code page 437 on the screen, UTF-8 on the file system.
#include "win32/file_names.h"

#include "win32/cp437.h"

namespace win32 {
namespace {

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

constexpr char32_t kInvalid = 0xFFFFFFFF;

// The character whose UTF-8 sequence starts at in[i], advancing i past it;
// kInvalid, advancing i by one byte, when no valid sequence starts there
// (a stray continuation byte, a cut sequence, an overlong form, a surrogate
// or a value beyond U+10FFFF).
char32_t decodeUtf8(std::string_view in, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(in[k]); };
  const unsigned char lead = byte(i);
  int extra;
  char32_t cp;
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    ++i;
    return kInvalid;
  }
  if (in.size() - i <= static_cast<std::size_t>(extra)) {
    ++i;
    return kInvalid;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = byte(i + static_cast<std::size_t>(k));
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kInvalid;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
  if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kInvalid;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

} // namespace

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

std::string screenName(std::string_view fileSystemName) {
  std::string out;
  out.reserve(fileSystemName.size());
  for (std::size_t i = 0; i < fileSystemName.size();) {
    const char32_t cp = decodeUtf8(fileSystemName, i);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    const int b = cp == kInvalid ? -1 : unicodeToCp437(cp);
    out += b < 0 ? fileNameStandIn : static_cast<char>(b);
  }
  return out;
}

} // namespace win32
