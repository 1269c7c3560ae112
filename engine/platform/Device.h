// What the game asks of the device: its language, opening an address in the system browser, and a message box.
#pragma once

#include <string>

namespace engine::Device {

// Two-letter code from LC_ALL, LC_MESSAGES or LANG (in that order), lower case; "en" when none is set.
std::string getLanguageCode();
// Overrides the environment (the desktop's --lang).
void setLanguageOverride(const std::string& code);
// The language code named by a locale string such as "ko_KR.UTF-8"; "en" for "C", "POSIX" or empty.
std::string languageFromLocale(const std::string& locale);

// Opens an http(s) address with xdg-open, spawned with an argument vector (no shell). Headless runs only log it.
// False when the address is refused or the browser could not be started.
bool openURL(const std::string& url);
// A message box with one button, for a start that cannot go on (no window yet, or none at all). Headless runs
// and desktops without a display show nothing; false then.
bool showErrorBox(const std::string& title, const std::string& message);
void setHeadless(bool headless);
bool isHeadless();

} // namespace engine::Device
