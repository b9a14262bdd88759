#pragma once

#include <string>
#include <string_view>

// Whether the text is a list of message codes: W, E, N, C, AE or AW, each followed directly by four digits or question
// marks, of which an asterisk stands for several. Semicolons and white space may separate them; a list may be empty.
bool ValidateEventCodes(std::string_view text);

// Widens the first asterisk of a code's digits to question marks. Empty when that cannot make four characters.
std::string ExpandEventCodeWildcard(std::string_view digits);
