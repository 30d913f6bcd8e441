// The About box of Help: the version, the licence, where the settings are
// kept and where the manual pages are.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace rmt {

// The file the window keeps its settings in between runs.
QString settingsFilePath();

// Where the programs' manual pages are: beside the program, installed or
// built, else where Debian puts them.
QString manualPagesDirectory();

// The text of the box, one fact a line.
QString aboutText();

std::unique_ptr<QDialog> makeAboutBox(QWidget* parent);

} // namespace rmt
