// The window's texts in the language chosen at start: every text it shows is
// written in the source language and goes through Qt's translation system in
// the one context "WindowText". The layout table marks its texts with
// QT_TRANSLATE_NOOP("WindowText", ...); the views call WindowText::tr(...).
#pragma once

#include <QCoreApplication>
#include <QString>

class QAbstractButton;

namespace rmt {

struct WindowText {
    Q_DECLARE_TR_FUNCTIONS(WindowText)
};

// A marked text as the window shows it; empty for none.
QString shown(const char* source);
QString shown(const QString& source);

// A caption that the window reads back as state ("Connect" or "CONFIG",
// "打开" or "关闭"): the button shows it translated and keeps it in the
// source language, which it reads back while it shows that translation.
void setCaption(QAbstractButton& button, const char* source);
QString sourceCaption(const QAbstractButton& button);

} // namespace rmt
