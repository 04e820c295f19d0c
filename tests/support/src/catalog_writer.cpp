/*
 * Writes test catalogs by handing the text list to the catalog compiler's own encoder and then to
 * writeFile; numberedTexts gives an empty list for a count of zero.
 */
#include "testsupport/catalog_writer.h"

#include "catalog_compiler.h"
#include "testsupport/files.h"

namespace vintor::test {

void writeCatalog(const std::filesystem::path& file, const std::vector<std::string>& texts) {
    writeFile(file, catcomp::encode(texts));
}

std::vector<std::string> numberedTexts(const std::string& prefix, std::uint32_t count) {
    std::vector<std::string> texts;
    for (std::uint32_t n = 0; n < count; ++n)
        texts.push_back(prefix + std::to_string(n));
    return texts;
}

} // namespace vintor::test
