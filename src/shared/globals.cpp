/*
 * Defines the process-wide globals: both argument lists start empty, uiLanguage starts at English.
 */
#include "shared/globals.h"

namespace vintor {

ArgumentList argumentList;
ArgumentList argumentFileNames;
std::uint8_t uiLanguage = 1;
std::uint8_t helpLanguage = 0;

} // namespace vintor
