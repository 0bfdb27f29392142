/*
 * Builds the find dialog: a text field seeded with the given text and fully selected, a match-case
 * box, and a default Find Next button that stays disabled while the field is empty. Each Find Next
 * click emits findNext with the current text and case flag and leaves the dialog open. Only Cancel
 * rejects it.
 */
#include "editing/find_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

FindDialog::FindDialog(const QString& text, QWidget* parent)
    : QDialog(parent)
    , m_text(new QLineEdit(text, this))
    , m_matchCase(new QCheckBox(QStringLiteral("Match &case"), this))
{
    setWindowTitle(QStringLiteral("Find"));
    m_text->setObjectName(QStringLiteral("findwhat"));
    m_text->setMinimumWidth(260);
    m_text->selectAll();
    m_matchCase->setObjectName(QStringLiteral("matchcase"));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* next =
        buttons->addButton(QStringLiteral("&Find Next"), QDialogButtonBox::ActionRole);
    next->setObjectName(QStringLiteral("findnext"));
    next->setDefault(true);
    // The enabled state follows the seed text here and the typed text afterwards.
    next->setEnabled(!text.isEmpty());
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(m_text, &QLineEdit::textChanged, next,
            [next](const QString& typed) { next->setEnabled(!typed.isEmpty()); });
    connect(next, &QPushButton::clicked, this,
            [this] { emit findNext(m_text->text(), m_matchCase->isChecked()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("Fi&nd what:"), m_text);
    layout->addRow(m_matchCase);
    layout->addRow(buttons);
}

QString FindDialog::text() const
{
    return m_text->text();
}
