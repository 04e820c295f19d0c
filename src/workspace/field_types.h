#pragma once
// The field type words of the table-structure dialog and the dBASE type
// letters they stand for: the one table that the dialog's check, the create
// step and the read-back all read.
#include <string>

namespace vintor {

// True when the word, in any letter case, is one of the dialog's five type
// words (char, numeric, date, logical, memo).
bool isFieldTypeWord(const std::string& word);

// The letter of a type word. Only the five words reach the schema from the
// dialog; a letter that the read-back kept as its own word is written back.
// 0 when the word names no letter.
char typeLetter(const std::string& word);

// The type word of a letter, or the letter itself for the letters that the
// dialog has no word for.
std::string typeWord(char letter);

} // namespace vintor
