// How the main window's menu items behave: each has its mnemonic, and an item
// with a button twin is enabled exactly when the button is.
#pragma once

#include <QString>

class QAbstractButton;
class QAction;
class QMenu;

namespace rmt {

// The text with `key` as its mnemonic: the first letter `key` of the text is
// underlined; a text without that letter, a Chinese one say, ends in "(&K)"
// as the original menu bar's do. A text that has a mnemonic keeps it.
QString withMnemonic(const QString& text, QChar key);

// The item follows the button's enabled state from now on.
void followButton(QAction& item, QAbstractButton& button);

} // namespace rmt
