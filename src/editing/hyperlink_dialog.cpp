/*
 * A one-field address dialog: callers prefill the address, run the dialog and read back the
 * trimmed text; OK accepts and Cancel rejects.
 */
#include "editing/hyperlink_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

HyperlinkDialog::HyperlinkDialog(QWidget* parent)
    : QDialog(parent)
    , m_address(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Hyperlink"));
    m_address->setObjectName(QStringLiteral("url"));
    m_address->setMinimumWidth(320);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(QStringLiteral("&URL:"), m_address);
    layout->addRow(buttons);
}

void HyperlinkDialog::setAddress(const QString& address)
{
    m_address->setText(address);
    // Selected so that typing replaces the prefilled address at once.
    m_address->selectAll();
}

QString HyperlinkDialog::address() const
{
    // Surrounding whitespace is dropped, and a field of spaces reads as empty.
    return m_address->text().trimmed();
}
