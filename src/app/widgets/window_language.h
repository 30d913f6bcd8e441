// The language of the window's texts: as written in the source, or English
// from the translation built into the program. Chosen before the window is
// built; a new choice takes effect at the next start.
#pragma once

#include <QString>

namespace rmt {

enum class Language { Original, English };

// The name kept in the settings: "original" or "english"; anything else
// reads as Original.
QString languageKey(Language language);
Language languageFromKey(const QString& key);

// Installs the translator of `language` on the application, for as long as
// it runs; the last language used is the one the window shows.
bool useLanguage(Language language);
Language currentLanguage();

} // namespace rmt
