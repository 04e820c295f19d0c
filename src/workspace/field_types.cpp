// The table of field type words and their letters.
#include "field_types.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include <win32/path.h>

namespace vintor {

namespace {

// Links one type word to the dBASE letter it stands for.
struct TypeWord {
    const char* word;
    char letter;
};

constexpr TypeWord typeWords[] = {
    {"numeric", 'N'}, {"char", 'C'}, {"date", 'D'}, {"logical", 'L'}, {"memo", 'M'},
};

} // namespace

bool isFieldTypeWord(const std::string& word) {
    // Lowercasing first lets "Numeric" and "NUMERIC" both match the lowercase table.
    const std::string lower = win32::lowerCase(word);
    return std::any_of(std::begin(typeWords), std::end(typeWords), [&](const TypeWord& t) { return lower == t.word; });
}

char typeLetter(const std::string& word) {
    const std::string lower = win32::lowerCase(word);
    for (const TypeWord& t : typeWords)
        if (lower == t.word)
            return t.letter;
    // A word outside the table yields its first character in upper case, so "float" gives 'F'. An
    // empty word gives 0.
    return word.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
}

std::string typeWord(char letter) {
    for (const TypeWord& t : typeWords)
        if (letter == t.letter)
            return t.word;
    // An unknown letter comes back as a one-character word. For example, 'F' gives "F", and
    // typeLetter turns that back into 'F'.
    return std::string(1, letter);
}

} // namespace vintor
