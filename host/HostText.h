// The desktop host's own words (toasts, the video stand-in, the panels) in the device language, and the font
// that has the glyphs of that language.
#pragma once

#include <string>

namespace host {

// The text for the device language: Korean, Japanese, or English for every other language.
std::string say(const char* english, const char* korean, const char* japanese);
const char* hostFont();

} // namespace host
