// Any bytes as a catalog file: the reader must stay inside its input and
// either reject it or return entries that fit the format's limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "message_catalog_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vintor::LocaleCatalog catalog;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (vintor::parseLocaleCatalog(bytes, catalog) == vintor::CatalogStatus::ok) {
        if (catalog.empty()) std::abort();
        for (std::uint32_t i = 0; i < catalog.size(); ++i)
            if (catalog[i].size() > 255 || vintor::localeEntry(catalog, i).size() != catalog[i].size()) std::abort();
    } else if (!catalog.empty()) {
        std::abort();
    }
    return 0;
}
