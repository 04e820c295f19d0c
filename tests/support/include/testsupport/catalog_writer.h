#pragma once
// Message catalogs for tests, in the program's file format as the catalog
// compiler writes it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vintor::test {

// Writes a catalog whose entry i is texts[i] (Latin-1 bytes); throws
// std::runtime_error when the file cannot be written.
void writeCatalog(const std::filesystem::path& file, const std::vector<std::string>& texts);

// "<prefix>0" to "<prefix><count - 1>": a catalog of these shows in every
// text the number of the message it came from.
std::vector<std::string> numberedTexts(const std::string& prefix, std::uint32_t count);

} // namespace vintor::test
