/*
 * Builds the Cancel/Ok row as a child widget of the dialog; the caller places it in the dialog's
 * layout.
 */
#include "editing/cancel_ok_row.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

QWidget* makeCancelOkRow(QDialog* dialog)
{
    auto* buttons = new QWidget(dialog);
    auto* layout = new QHBoxLayout(buttons);
    // Zero margins line the buttons up with the edges of the dialog's own layout.
    layout->setContentsMargins(0, 0, 0, 0);
    auto* cancel = new QPushButton("&Cancel", buttons);
    cancel->setObjectName("btn_cancel");
    auto* ok = new QPushButton("&Ok", buttons);
    ok->setObjectName("btn_ok");
    // Default: pressing Enter in the dialog clicks Ok.
    ok->setDefault(true);
    // The stretch pushes both buttons to the right.
    layout->addStretch();
    layout->addWidget(cancel);
    layout->addWidget(ok);
    // accept() is virtual: a dialog that checks its fields first gets the call.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    return buttons;
}
