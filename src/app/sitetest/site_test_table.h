// The rows of the "Site test" window: one module of the device list each,
// ticked to be tested, and what its reader of the site test shows.
#pragma once

#include "engines/site_test.h"
#include "site/address_conflicts.h"

#include <QAbstractTableModel>
#include <vector>

namespace rmt {

struct SiteTableRow {
    bool ticked = true;
    std::string ip;
    std::string mac;
    int reader = -1; // its reader in the site test; -1 when it was not tested
};

class SiteTestTable : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Ip, Mac, DeviceId, Link, Cards, Relays, Result, ColumnCount };

    explicit SiteTestTable(const SiteTest& test) : m_test(test) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<SiteTableRow>& rows() const { return m_rows; }
    // All rows anew: the modules listed now, each keeping its tick and its
    // reader of the test when it was listed before at the same address.
    void showModules(const std::vector<ListedModule>& listed);
    void setTicked(int row, bool ticked);
    // The ticked rows become the readers of a test, in order; the others
    // show nothing of it.
    std::vector<SiteReaderRow> startTest();
    // Reader `reader` of the test has something new to show: the row that
    // shows it, -1 when none does.
    int readerChanged(std::size_t reader);

private:
    const SiteReaderRow* readerOf(const SiteTableRow& row) const;

    const SiteTest& m_test;
    std::vector<SiteTableRow> m_rows;
};

} // namespace rmt
