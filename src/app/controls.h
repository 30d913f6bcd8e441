// The window's controls, reached by the names the window gives them.
#pragma once

#include "app/lamp.h"
#include "app/status_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QWidget>

namespace rmt {

class Controls {
public:
    explicit Controls(QWidget& root) : m_root(root) {}

    QPushButton& button(const QString& name) { return get<QPushButton>(name); }
    QLineEdit& text(const QString& name) { return get<QLineEdit>(name); }
    QLabel& label(const QString& name) { return get<QLabel>(name); }
    QListWidget& list(const QString& name) { return get<QListWidget>(name); }
    QComboBox& combo(const QString& name) { return get<QComboBox>(name); }
    QCheckBox& check(const QString& name) { return get<QCheckBox>(name); }
    QRadioButton& option(const QString& name) { return get<QRadioButton>(name); }
    QGroupBox& frame(const QString& name) { return get<QGroupBox>(name); }
    Lamp& lamp(const QString& name) { return get<Lamp>(name); }
    StatusBox& statusBox(const QString& name) { return get<StatusBox>(name); }

    template <class T> T& get(const QString& name) {
        T* widget = m_root.findChild<T*>(name);
        if (!widget)
            qFatal("no control named %s", qPrintable(name));
        return *widget;
    }

private:
    QWidget& m_root;
};

} // namespace rmt
