#include "app/logs/traffic_log_window.h"
#include "app/widgets/save_file.h"
#include "app/widgets/window_texts.h"

#include "log/pcapng_file.h"
#include "log/traffic_text.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <array>

namespace rmt {

using namespace Qt::StringLiterals;

namespace {

// Keeps the rows whose local or remote end matches the address filter.
class AddressFilter : public QSortFilterProxyModel {
public:
    AddressFilter(TrafficLogModel& source, QObject* parent)
        : QSortFilterProxyModel(parent), m_source(source) {
        setSourceModel(&source);
    }
    void setAddress(const QString& text) {
        m_address = text.trimmed();
        invalidateFilter();
    }
    QString address() const { return m_address; }

protected:
    bool filterAcceptsRow(int row, const QModelIndex&) const override {
        return matchesAddress(m_source.entry(row), m_address);
    }

private:
    TrafficLogModel& m_source;
    QString m_address;
};

} // namespace

TrafficLogWindow::TrafficLogWindow(TrafficRing& ring, Notices& notices, QWidget* parent)
    : LogWindow(parent, u"TrafficLog"_s, WindowText::tr("Traffic log"), {980, 420}), m_ring(ring),
      m_notices(notices), m_model(ring, this), m_shown(new AddressFilter(m_model, this)),
      m_pause(makeButton(
          WindowText::tr("Pause"), u"TrafficPause"_s,
          QT_TRANSLATE_NOOP("WindowText", "Hold the view still; the log goes on recording"))),
      m_filter(new QLineEdit(this)), m_counts(new QLabel(this)) {
    m_pause->setCheckable(true);
    QPushButton* clear = makeButton(WindowText::tr("Clear"), u"TrafficClear"_s,
                                    QT_TRANSLATE_NOOP("WindowText", "Empty the traffic log"));
    QPushButton* copy = makeButton(
        WindowText::tr("Copy"), u"TrafficCopy"_s,
        QT_TRANSLATE_NOOP("WindowText", "Copy the selected frames, or all shown, as text"));
    QPushButton* saveText =
        makeButton(WindowText::tr("Save as text…"), u"TrafficSaveText"_s,
                   QT_TRANSLATE_NOOP("WindowText", "Save the shown frames as a text file"));
    QPushButton* saveCapture =
        makeButton(WindowText::tr("Save as pcapng…"), u"TrafficSavePcapng"_s,
                   QT_TRANSLATE_NOOP("WindowText", "Save the shown frames as a capture file"));
    m_filter->setObjectName(u"TrafficFilter"_s);
    m_filter->setPlaceholderText(WindowText::tr("Filter by address"));
    m_filter->setAccessibleName(WindowText::tr("Filter by address"));
    m_filter->setToolTip(WindowText::tr("Show only the frames to or from this address"));
    m_filter->setClearButtonEnabled(true);
    m_counts->setObjectName(u"TrafficCounts"_s);
    // Heard as it reads: its text is its name.
    m_counts->setAccessibleDescription(WindowText::tr("Frame counts"));

    showTable(*m_shown, u"TrafficTable"_s, WindowText::tr("Frames"),
              std::array{170, 70, 60, 150, 150, 55, 260});
    table().setWordWrap(false);
    layOut({m_pause, clear, m_filter, copy, saveText, saveCapture, m_counts});

    connect(m_pause, &QPushButton::toggled, this, [this](bool paused) {
        m_pause->setText(paused ? WindowText::tr("Resume") : WindowText::tr("Pause"));
        m_pause->setAccessibleName(m_pause->text());
        if (!paused)
            refresh();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_ring.clear();
        showStatus();
    });
    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        static_cast<AddressFilter*>(m_shown)->setAddress(text);
    });
    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(copyText()); });
    connect(saveText, &QPushButton::clicked, this, [this] { save(false); });
    connect(saveCapture, &QPushButton::clicked, this, [this] { save(true); });
    showStatus();
}

void TrafficLogWindow::refreshModel() {
    m_model.refresh();
}

bool TrafficLogWindow::held() const {
    return m_pause->isChecked();
}

void TrafficLogWindow::showStatus() {
    m_counts->setText(
        WindowText::tr("%1 frames, %2 dropped").arg(m_ring.size()).arg(m_ring.dropped()));
}

QString TrafficLogWindow::copyText() const {
    QStringList lines{titleLine()};
    for (int row : rowsToCopy())
        lines << trafficLine(m_model.entry(m_shown->mapToSource(m_shown->index(row, 0)).row()));
    return lines.join(u'\n');
}

bool TrafficLogWindow::saveText(const QString& path, QString* error) const {
    return saveTrafficText(m_ring, m_filter->text().trimmed(), path, error);
}

bool TrafficLogWindow::savePcapng(const QString& path, QString* error) const {
    return saveTrafficPcapng(m_ring, m_filter->text().trimmed(), path, error);
}

void TrafficLogWindow::save(bool capture) {
    const QString path = chooseSaveFile(
        m_notices, capture ? WindowText::tr("Save as pcapng") : WindowText::tr("Save as text"),
        capture ? SaveFormat{WindowText::tr("pcapng capture (*.pcapng)"), {u"pcapng"_s}}
                : SaveFormat{WindowText::tr("Text (*.txt)"), {u"txt"_s}},
        u"traffic"_s);
    if (path.isEmpty())
        return;
    QString error;
    if (!(capture ? savePcapng(path, &error) : saveText(path, &error)))
        QMessageBox::warning(this, WindowText::tr("Traffic log"),
                             WindowText::tr("Could not save %1: %2").arg(path, error));
}

} // namespace rmt
