/*
 * Shows the work modes under the main window's names while the table keeps the command line's
 * words. The two conversions pair the lists by position, and the delegate builds a drop-down from
 * them whose entries carry the word as their data. That data, not the visible text, is what goes
 * to the model.
 */
#include "app/commission/commission_mode_choice.h"

#include "app/widgets/window_texts.h"
#include "protocol/work_modes.h"

#include <QComboBox>

namespace rmt {

namespace {

QStringList entries() {
    return WindowText::tr(kWorkModeList).split(u'|');
}

} // namespace

QString modeEntryOf(const QString& word) {
    const auto words = workModeWords();
    const QStringList shown = entries();
    // Entry i stands for word i, so both lists must keep one order; the shorter one ends the
    // search.
    for (std::size_t i = 0; i < words.size() && qsizetype(i) < shown.size(); ++i)
        if (word == QString::fromUtf8(words[i].data(), qsizetype(words[i].size())))
            return shown[qsizetype(i)];
    return word;
}

QString modeWordOf(const QString& text) {
    const auto words = workModeWords();
    const qsizetype entry = entries().indexOf(text);
    if (entry >= 0 && std::size_t(entry) < words.size())
        return QString::fromUtf8(words[std::size_t(entry)].data(),
                                 qsizetype(words[std::size_t(entry)].size()));
    return text;
}

QWidget* CommissionModeChoice::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex&) const {
    auto* choice = new QComboBox(parent);
    choice->setObjectName(QStringLiteral("CommissionModeChoice"));
    choice->setAccessibleName(WindowText::tr("Mode"));
    choice->setToolTip(WindowText::tr("The new work mode; the empty entry leaves it as it is"));
    choice->addItem(QString(), QString());
    for (const QString& entry : entries())
        choice->addItem(entry, modeWordOf(entry));
    // A choice is taken at once, as a typed value is on Enter.
    connect(choice, &QComboBox::activated, this, [this, choice] {
        // createEditor() is const and the signals are not, hence the cast. The data is committed
        // first, while the editor is still open.
        emit const_cast<CommissionModeChoice*>(this)->commitData(choice);
        emit const_cast<CommissionModeChoice*>(this)->closeEditor(choice);
    });
    return choice;
}

void CommissionModeChoice::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* choice = static_cast<QComboBox*>(editor);
    // findData() gives -1 for a word that is not in the list; the drop-down then opens on the
    // empty entry at 0.
    choice->setCurrentIndex(std::max(0, choice->findData(index.data(Qt::EditRole).toString())));
}

void CommissionModeChoice::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const {
    model->setData(index, static_cast<QComboBox*>(editor)->currentData(), Qt::EditRole);
}

} // namespace rmt
