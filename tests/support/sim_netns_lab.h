// A small network of namespaces for tests, made and removed by the test
// itself (as root): a "pc" namespace holding a bridge at 10.77.0.1/24 with a
// default route, and one namespace per module at 10.77.0.(k+1) on a veth
// pair to the bridge. Nothing of it touches the machine's own namespace.
#pragma once

#include <QString>
#include <QStringList>

namespace rmt::test {

class NetnsLab {
public:
    NetnsLab() = default;
    ~NetnsLab() { remove(); }
    NetnsLab(const NetnsLab&) = delete;
    NetnsLab& operator=(const NetnsLab&) = delete;

    static bool canRun() ;  // root, and the ip tool at hand

    // Builds the pc namespace and modules module namespaces; false, with
    // error(), when a step fails (what was made is removed again).
    bool create(int modules);
    void remove();

    QString pcNamespace() const { return m_pc; }
    QStringList moduleNamespaces() const { return m_modules; }
    static QString moduleAddress(int k) { return QStringLiteral("10.77.0.%1").arg(k + 1); }
    static QString pcAddress() { return QStringLiteral("10.77.0.1"); }
    QString error() const { return m_error; }

    // Removes the namespaces of earlier runs whose process is gone.
    static void removeStale();

private:
    bool ip(const QStringList& arguments);

    QString m_pc;
    QStringList m_modules;
    QStringList m_made;
    QString m_error;
};

} // namespace rmt::test
