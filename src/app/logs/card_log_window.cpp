#include "app/logs/card_log_window.h"
#include "app/widgets/save_file.h"
#include "app/widgets/window_texts.h"
#include "site/csv_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <array>

namespace rmt {

using namespace Qt::StringLiterals;

CardLogWindow::CardLogWindow(CardLog& log, Notices& notices, QWidget* parent)
    : LogWindow(parent, u"CardLog"_s, WindowText::tr("Card log"), {900, 360}), m_log(log),
      m_notices(notices), m_model(log, this), m_recent(new QLabel(this)) {
    QPushButton* copy =
        makeButton(WindowText::tr("Copy"), u"CardCopy"_s,
                   QT_TRANSLATE_NOOP("WindowText", "Copy the selected cards, or all, as text"));
    QPushButton* csv = makeButton(WindowText::tr("Export CSV…"), u"CardExportCsv"_s,
                                  QT_TRANSLATE_NOOP("WindowText", "Save the cards as a CSV file"));
    QPushButton* clear = makeButton(WindowText::tr("Clear"), u"CardClear"_s,
                                    QT_TRANSLATE_NOOP("WindowText", "Empty the card log"));
    m_recent->setObjectName(u"CardRecent"_s);
    // The count of the last minute is heard as it reads, its text its name.
    m_recent->setAccessibleDescription(WindowText::tr("Cards in the last minute"));

    showTable(m_model, u"CardTable"_s, WindowText::tr("Cards"),
              std::array{170, 110, 120, 110, 80, 170, 170});
    layOut({copy, csv, clear, m_recent});

    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(copyText()); });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_log.clear();
        refresh();
    });
    connect(csv, &QPushButton::clicked, this, [this] {
        const QString path =
            chooseSaveFile(m_notices, WindowText::tr("Export CSV"),
                           {WindowText::tr("CSV (*.csv)"), {u"csv"_s}}, u"cards"_s);
        QString error;
        if (!path.isEmpty() && !exportCsv(path, &error))
            QMessageBox::warning(this, WindowText::tr("Card log"),
                                 WindowText::tr("Could not save %1: %2").arg(path, error));
    });
    refresh();
}

QString CardLogWindow::recentText() const {
    const QString recent = WindowText::tr("Cards in the last minute: %1 (%2 in all)")
                               .arg(m_log.readsInLastMinute(QDateTime::currentMSecsSinceEpoch()))
                               .arg(m_log.total());
    if (m_log.dropped() == 0 && m_log.cardsForgotten() == 0)
        return recent;
    return WindowText::tr("%1; dropped: %2 oldest reads, %3 oldest cards")
        .arg(recent)
        .arg(m_log.dropped())
        .arg(m_log.cardsForgotten());
}

void CardLogWindow::refreshModel() {
    m_model.refresh();
}

void CardLogWindow::showStatus() {
    m_recent->setText(recentText());
}

QString CardLogWindow::copyText() const {
    QStringList lines{titleLine()};
    for (int row : rowsToCopy())
        lines << CardLog::line(m_log.at(row));
    return lines.join(u'\n');
}

QString cardLogCsv(const CardLog& log) {
    auto line = [](auto cellOf, bool quoteText) {
        std::string cells;
        for (int c = 0; c < static_cast<int>(CardColumn::Count); ++c) {
            const auto column = static_cast<CardColumn>(c);
            const bool text = column == CardColumn::ReaderIp || column == CardColumn::DeviceId ||
                              column == CardColumn::Card;
            cells += (c == 0 ? "" : ",") + csvCell(cellOf(column).toStdString(), quoteText && text);
        }
        return QString::fromStdString(cells) + u"\r\n"_s;
    };
    QString out = line([](CardColumn c) { return cardColumnTitle(c); }, false);
    for (qsizetype i = 0; i < log.size(); ++i)
        out += line([&read = log.at(i)](CardColumn c) { return cardCell(read, c); }, true);
    return out;
}

bool CardLogWindow::exportCsv(const QString& path, QString* error) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(cardLogCsv(m_log).toUtf8()) < 0 ||
        !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace rmt
