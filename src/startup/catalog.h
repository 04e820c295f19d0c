#pragma once
// Message catalog: texts by number from "locale.eng" or "locale.deu" in the
// current directory, read afresh at every lookup.
#include <cstdint>
#include <string>
#include <vector>

#include "startup/messages.h"

namespace vintor {

using LocaleCatalog = std::vector<std::string>;

// The text of message `number` in the language uiLanguage holds now, converted
// to code page 437. A failing catalog file ends the process (status 1); a number
// beyond the catalog raises std::out_of_range.
std::string getMessage(std::uint32_t number);

// Loads a whole catalog file, texts unconverted. Ends the process on failure.
LocaleCatalog loadLocaleFile(const std::string& fileName);

// Entry `number` after the Latin-1 to code page 437 letter conversion.
std::string localeEntry(const LocaleCatalog& catalog, std::uint32_t number);

} // namespace vintor
