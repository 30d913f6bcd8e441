// The Mode column of the commissioning window: a drop-down of the main
// window's Mode list, keeping the command line's word that files carry.
#pragma once

#include <QStyledItemDelegate>

namespace rmt {

// The main window's entry for a command-line word ("tcp-server": "TCP Serve");
// the text itself when it is no mode's word.
QString modeEntryOf(const QString& word);
// The command-line word of an entry or of a word; the text itself for neither.
QString modeWordOf(const QString& text);

class CommissionModeChoice : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

} // namespace rmt
