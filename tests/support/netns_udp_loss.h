// Random loss of the modules' UDP traffic in a lab (root): an nftables table
// in each module's namespace drops a share of the datagrams to the module's
// UDP port and a share of its replies. The tables go with the object.
#pragma once

#include <QString>
#include <QStringList>

namespace rmt::test {

class UdpLoss {
public:
    // Drops towardsModule % of the datagrams to UDP port 60000 (input) and
    // fromModule % of those sent from it (output), each drawn at random.
    // Nothing is set up for a share of 0.
    UdpLoss(const QStringList& moduleNamespaces, int towardsModule, int fromModule);
    ~UdpLoss();
    UdpLoss(const UdpLoss&) = delete;
    UdpLoss& operator=(const UdpLoss&) = delete;

    // Empty once every rule stands; why one does not otherwise.
    QString error() const { return m_error; }
    // The datagrams the rules have dropped so far, both ways, in every
    // namespace; -1 when nft cannot tell.
    long long dropped() const;

private:
    QStringList m_namespaces; // those holding the table
    QString m_error;
};

} // namespace rmt::test
