#include "app/widgets/window_language.h"

#include <QCoreApplication>
#include <QTranslator>
#include <memory>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

// The English translation, compiled from translations/ into the program.
const QString kEnglishFile = u":/i18n/reader-module-tool_en.qm"_s;

std::unique_ptr<QTranslator>& installed() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

Language& current() {
    static Language language = Language::Original;
    return language;
}

} // namespace

QString languageKey(Language language) {
    return language == Language::English ? u"english"_s : u"original"_s;
}

Language languageFromKey(const QString& key) {
    return key == u"english"_s ? Language::English : Language::Original;
}

bool useLanguage(Language language) {
    std::unique_ptr<QTranslator>& translator = installed();
    if (translator)
        QCoreApplication::removeTranslator(translator.get());
    translator.reset();
    current() = Language::Original;
    if (language == Language::Original)
        return true;
    auto english = std::make_unique<QTranslator>();
    if (!english->load(kEnglishFile) || !QCoreApplication::installTranslator(english.get()))
        return false;
    translator = std::move(english);
    current() = language;
    return true;
}

Language currentLanguage() {
    return current();
}

} // namespace rmt
