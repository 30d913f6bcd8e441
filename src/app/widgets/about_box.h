// The About box of Help: the version, the licence, where the settings are
// kept and the README's two commands.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace rmt {

// The file the window keeps its settings in between runs.
QString settingsFilePath();

// The text of the box, one fact a line.
QString aboutText();

std::unique_ptr<QDialog> makeAboutBox(QWidget* parent);

} // namespace rmt
