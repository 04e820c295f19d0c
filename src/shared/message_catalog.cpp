// The message catalog: one file per language, read completely at every lookup.
#include "shared/message_catalog.h"

#include <cstdio>
#include <cstdlib>

#include <win32/hooks.h>
#include <win32/regular_file.h>

#include "shared/globals.h"
#include "message_catalog_reader.h"

namespace vintor {

namespace {

std::uint32_t readU32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t k = 4; k-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

// The reader's failures end the process with status 1. The terminal is put
// back first, so the text stays readable when the desktop was running.
[[noreturn]] void fail(const char* format, const std::string& fileName) {
    win32::runProcessEndHooks();
    std::fprintf(stderr, format, fileName.c_str());
    std::fflush(stderr);
    std::exit(1);
}

// Reads the whole file; false when it cannot be opened or read to its end,
// or is larger than any catalog. Only a regular file is opened: a directory,
// a FIFO or a device in the file's place is a file that cannot be opened.
bool readWholeFile(const std::string& fileName, std::string& bytes) {
    std::FILE* file = win32::fopenRegularFile(fileName.c_str(), "rb");
    if (!file) return false;
    char buffer[4096];
    bool tooLarge = false;
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) {
        if (bytes.size() + n > maxCatalogSize) {
            tooLarge = true;
            break;
        }
        bytes.append(buffer, n);
    }
    const bool complete = !tooLarge && std::ferror(file) == 0;
    std::fclose(file);
    return complete;
}

// The catalog of the current language, holding `number`. A catalog too short
// for a number the program asks for is as unusable as a damaged one, and is
// reported the same way.
LocaleCatalog catalogHolding(std::uint32_t number) {
    const char* fileName = uiLanguage == 2 ? "locale.deu" : "locale.eng";
    LocaleCatalog catalog = loadLocaleFile(fileName);
    if (number >= catalog.size()) fail("can not read binary locale.", fileName);
    return catalog;
}

} // namespace

CatalogStatus parseLocaleCatalog(std::string_view bytes, LocaleCatalog& catalog) {
    catalog.clear();
    constexpr std::size_t headerSize = 9;   // magic, spare byte, count
    if (bytes.size() < 4 || readU32(bytes, 0) != localeMagic) return CatalogStatus::badFormat;
    if (bytes.size() < headerSize) return CatalogStatus::badFormat;
    std::uint64_t count = readU32(bytes, 5);
    if (count == 0) return CatalogStatus::noItems;
    // Both tables must lie inside the file before anything is reserved for them.
    std::uint64_t position = headerSize + 8 * count;
    if (position > bytes.size()) return CatalogStatus::badFormat;
    catalog.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        auto length = static_cast<std::int32_t>(readU32(bytes, static_cast<std::size_t>(headerSize + 4 * i)));
        if (length < 0 || length > 255 || position + static_cast<std::uint64_t>(length) > bytes.size()) {
            catalog.clear();
            return CatalogStatus::badFormat;
        }
        std::string_view entry = bytes.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(length));
        catalog.emplace_back(entry.substr(0, entry.find('\0')));
        position += static_cast<std::uint64_t>(length) + 1;   // the separator byte is never read
    }
    return CatalogStatus::ok;
}

LocaleCatalog loadLocaleFile(const std::string& fileName) {
    std::string bytes;
    if (!readWholeFile(fileName, bytes)) fail("can not open input file: %s", fileName);
    LocaleCatalog catalog;
    switch (parseLocaleCatalog(bytes, catalog)) {
    case CatalogStatus::ok: break;
    case CatalogStatus::badFormat: fail("can not read binary locale.", fileName);
    case CatalogStatus::noItems: fail("no items found.", fileName);
    }
    return catalog;
}

std::string localeEntry(const LocaleCatalog& catalog, std::uint32_t number) {
    std::string text = catalog.at(number);
    // Latin-1 to code page 437, the code page of the text screen.
    for (char& c : text) {
        switch (static_cast<unsigned char>(c)) {
        case 0xC4: c = static_cast<char>(0x8E); break;   // Ä
        case 0xD6: c = static_cast<char>(0x99); break;   // Ö
        case 0xDC: c = static_cast<char>(0x9A); break;   // Ü
        case 0xDF: c = static_cast<char>(0xE1); break;   // ß
        case 0xE4: c = static_cast<char>(0x84); break;   // ä
        case 0xF6: c = static_cast<char>(0x94); break;   // ö
        case 0xFC: c = static_cast<char>(0x81); break;   // ü
        default: break;
        }
    }
    return text;
}

std::string getMessage(std::uint32_t number) { return localeEntry(catalogHolding(number), number); }

std::string getAnsiMessage(std::uint32_t number) {
    // Latin-1 is code page 1252 for every letter a catalog text holds.
    return catalogHolding(number)[number];
}

} // namespace vintor
