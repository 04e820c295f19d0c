#pragma once
// The catalog file format, read from bytes already in memory. Kept apart from
// the lookup so that the format can be checked without ending the process.
#include <string_view>

#include "shared/message_catalog.h"

namespace vintor {

constexpr std::uint32_t localeMagic = 0x0134B109;

// The largest catalog file that is read. A real one holds a few hundred texts
// of at most 255 bytes; a larger file is refused as one that cannot be read.
constexpr std::size_t maxCatalogSize = std::size_t(1) << 20;

enum class CatalogStatus {
    ok,
    badFormat,   // wrong magic, or the file disagrees with its own count and lengths
    noItems,     // count 0
};

// Parses a whole catalog file into `catalog` (texts unconverted). Never reads
// outside `bytes`, whatever they hold.
CatalogStatus parseLocaleCatalog(std::string_view bytes, LocaleCatalog& catalog);

} // namespace vintor
