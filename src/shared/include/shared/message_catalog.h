#pragma once
// Message catalog: texts by number from "locale.eng" or "locale.deu" in the
// current directory, read afresh at every lookup.
#include <cstdint>
#include <string>
#include <vector>

#include "shared/messages.h"

namespace vintor {

using LocaleCatalog = std::vector<std::string>;

// The text of message `number` in the language uiLanguage holds now, converted
// to code page 437 for the text screen. A failing catalog file ends the
// process (status 1), and so does a catalog that does not hold the number.
std::string getMessage(std::uint32_t number);

// The same text for the Win32 boxes, in their code page 1252: the catalog's
// Latin-1 as it is, without the conversion for the text screen.
std::string getAnsiMessage(std::uint32_t number);

// Loads a whole catalog file, texts unconverted. Ends the process when the
// file cannot be opened or read, is damaged or holds no entry.
LocaleCatalog loadLocaleFile(const std::string& fileName);

// Entry `number` after the Latin-1 to code page 437 letter conversion; a
// number beyond the catalog raises std::out_of_range.
std::string localeEntry(const LocaleCatalog& catalog, std::uint32_t number);

} // namespace vintor
