#pragma once
// Whole files as bytes.
#include <filesystem>
#include <string>
#include <string_view>

namespace vintor::test {

// The file's bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& file);
// Replaces the file's bytes; throws std::runtime_error when it cannot be written.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace vintor::test
