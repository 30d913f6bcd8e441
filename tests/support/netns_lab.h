// A closed broadcast network of network namespaces for tests (root), built by
// scripts/netns-lab and removed again when the lab goes, whatever happened.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace rmt::test {

struct LabModule {
    QString ns;      // its network namespace
    QString address; // its IPv4 address there
};

// Runs scripts/netns-lab with ARGUMENTS; its standard output, or why it failed.
bool runNetnsLabScript(const QStringList& arguments, QString* output, QString* error);

// A pc namespace holding a bridge at 10.77.0.1/16 with a default route onto
// it, and one namespace per module on a veth pair to the bridge. Module k has
// address number (k-1) * step: 10.77.0.2, 10.77.0.3, ... for step 1.
class NetnsLab {
public:
    // Tags are letters and digits; processTag() gives one of this process.
    // Labs of test processes that were killed before their lab went are
    // removed first.
    NetnsLab(const QString& tag, int modules, int step = 1);
    ~NetnsLab();
    NetnsLab(const NetnsLab&) = delete;
    NetnsLab& operator=(const NetnsLab&) = delete;

    // Root, and the ip tool at hand.
    static bool canRun();
    // Why a test is skipped when canRun() is false.
    static constexpr const char* kNeeds =
        "needs root and the ip tool: it creates network namespaces and a bridge";
    // KIND (letters) and this process's id: the labs of two processes never meet.
    static QString processTag(const QString& kind);

    // Empty once the lab stands; why it does not otherwise.
    QString error() const { return m_error; }
    const QList<LabModule>& modules() const { return m_modules; }
    QString pcNamespace() const;
    static QString pcAddress() { return QStringLiteral("10.77.0.1"); }
    static QString broadcastAddress() { return QStringLiteral("10.77.255.255"); }

    // Removes the labs of test processes that are gone (see processTag()).
    static void removeLabsOfGoneProcesses();

    // Runs `ip` in the pc namespace, e.g. {"route", "del", "default"}.
    bool ipInPc(const QStringList& arguments) const;

private:
    QString m_tag;
    QString m_error;
    QList<LabModule> m_modules;
};

} // namespace rmt::test
