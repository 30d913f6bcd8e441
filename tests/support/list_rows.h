// The texts of a list box's rows, for comparing device lists in tests.
#pragma once

#include <QListWidget>
#include <QStringList>

namespace rmt::test {

inline QStringList listRows(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

} // namespace rmt::test
