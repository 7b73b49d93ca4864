#pragma once
// Input kinds of text fields: the number in a field's Tag (0..9) selects the
// characters the field accepts.  Other Tag values do not filter.
#include <string>

namespace momiji {

// The permitted characters of a kind (UTF-8), or nullptr when the kind does
// not filter.
const char* fnKindCharacters(int tag);

// True when the kind accepts the character.  Letters are compared without
// regard to case (kind 8 takes "a" for "A").  Kinds outside 0..9 accept all.
bool fnKindAllows(int tag, char32_t ch);

// Text arriving in a field of the kind (typed, pasted or from the input
// method), reduced to what the kind accepts.  Kind 5 (half-width kana
// readings) first turns hiragana and full-width forms into half-width
// katakana, as the input method's half-width kana mode would have typed them.
std::string fnKindFilter(int tag, const std::string& utf8);

}  // namespace momiji
