#include "app/window/device_lists.h"

#include "app/window/config_inputs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>
#include <optional>

namespace rmt {

namespace {

// Where a key that moves along the rows moves the keyboard focus from the
// current row: nullopt for another key, -1 when there is no row. A page is the
// rows in view less one, so the row left behind stays in view.
std::optional<int> rowAfterKey(const QListWidget& list, const QKeyEvent& key) {
    const int row = list.currentRow();
    const int last = list.count() - 1;
    const int rowsInView = list.viewport()->height() / std::max(1, list.sizeHintForRow(0));
    const int page = std::max(1, rowsInView - 1);
    const auto within = [last](int to) { return last < 0 ? -1 : std::clamp(to, 0, last); };
    switch (key.key()) {
    case Qt::Key_Up:
        return within(row - 1);
    case Qt::Key_Down:
        return within(row + 1);
    case Qt::Key_PageUp:
        return within(row - page);
    case Qt::Key_PageDown:
        return within(std::max(row, 0) + page);
    case Qt::Key_Home:
        return within(0);
    case Qt::Key_End:
        return last;
    default:
        return std::nullopt;
    }
}

} // namespace

DeviceLists::DeviceLists(QListWidget& ips, QListWidget& macs, QObject* parent)
    : QObject(parent), m_ips(ips), m_macs(macs) {
    pair(ips, macs, &DeviceLists::ipChosen);
    pair(macs, ips, &DeviceLists::macChosen);
    matchHorizontalBars();
}

void DeviceLists::pair(QListWidget& list, QListWidget& other, void (DeviceLists::*chosen)(int)) {
    connect(&list, &QListWidget::itemSelectionChanged, this, [this, &list, &other, chosen] {
        if (m_following)
            return;
        const int row = chosenRow(list);
        if (row >= 0)
            emit(this->*chosen)(row);
        // After the handlers, which may choose the row in the other list
        // themselves (and so run its handler); otherwise it follows quietly.
        if (chosenRow(other) == row)
            return;
        QScopedValueRollback following(m_following, true);
        const QModelIndex at = other.model()->index(row, 0);
        if (at.isValid())
            other.selectionModel()->select(at, QItemSelectionModel::ClearAndSelect);
        else
            other.clearSelection();
    });
    connect(&list, &QListWidget::currentRowChanged, &other, [&other](int row) {
        if (other.currentRow() != row)
            other.setCurrentRow(row, QItemSelectionModel::NoUpdate);
    });
    connect(list.verticalScrollBar(), &QScrollBar::valueChanged, other.verticalScrollBar(),
            &QScrollBar::setValue);
    connect(list.horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            &DeviceLists::matchHorizontalBars);
    list.installEventFilter(this);
    list.viewport()->installEventFilter(this);
}

// A horizontal scroll bar takes the height of a row: when either list needs
// one, both show one, so that both show the same rows.
void DeviceLists::matchHorizontalBars() {
    const bool needed =
        m_ips.horizontalScrollBar()->maximum() > 0 || m_macs.horizontalScrollBar()->maximum() > 0;
    for (QListWidget* list : {&m_ips, &m_macs})
        list->setHorizontalScrollBarPolicy(needed ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

// Only key presses and mouse presses are looked at: the lists are asked
// nothing for the events that come while they are being destroyed.
bool DeviceLists::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress)
        return QObject::eventFilter(watched, event);
    for (QListWidget* list : {&m_ips, &m_macs}) {
        if (watched == list && type == QEvent::KeyPress)
            return keyPressed(*list, static_cast<const QKeyEvent&>(*event));
        // The list's own press leaves a chosen row as it is; it is chosen
        // again all the same (after a refused connection, say).
        if (watched == list->viewport() && type == QEvent::MouseButtonPress) {
            const auto& press = static_cast<const QMouseEvent&>(*event);
            const QListWidgetItem* item = list->itemAt(press.position().toPoint());
            if (press.button() == Qt::LeftButton && item && item->isSelected())
                choose(*list, list->row(item));
        }
    }
    return QObject::eventFilter(watched, event);
}

bool DeviceLists::keyPressed(QListWidget& list, const QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space) {
        choose(list, list.currentRow());
        return true;
    }
    std::optional<int> row = rowAfterKey(list, key);
    if (!row)
        row = rowTyped(list, key);
    if (!row)
        return false;
    if (QListWidgetItem* item = list.item(*row)) {
        list.setCurrentRow(*row, QItemSelectionModel::NoUpdate);
        list.scrollToItem(item);
    }
    return true;
}

// Typing goes to the row that begins with what was typed within the keyboard
// interval; a first key looks past the focused row, so it steps through the
// rows that begin with it.
std::optional<int> DeviceLists::rowTyped(const QListWidget& list, const QKeyEvent& key) {
    const QString text = key.text();
    const bool modified =
        key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (modified || text.isEmpty() || !text.front().isPrint())
        return std::nullopt;
    if (!m_typedAt.isValid() || m_typedAt.elapsed() > QApplication::keyboardInputInterval())
        m_typed.clear();
    m_typedAt.start();
    m_typed += text;
    if (list.count() == 0)
        return -1;
    const int from = m_typed.size() == 1 ? (list.currentRow() + 1) % list.count()
                                         : std::max(list.currentRow(), 0);
    const QModelIndexList found =
        list.model()->match(list.model()->index(from, 0), Qt::DisplayRole, m_typed, 1,
                            Qt::MatchStartsWith | Qt::MatchWrap);
    return found.isEmpty() ? -1 : found.first().row();
}

void DeviceLists::choose(QListWidget& list, int row) {
    const QListWidgetItem* item = list.item(row);
    if (!item)
        return;
    if (!item->isSelected())
        return list.setCurrentRow(row); // the selection chooses it
    if (&list == &m_ips)
        emit ipChosenAgain(row);
    else
        emit macChosenAgain(row);
}

} // namespace rmt
