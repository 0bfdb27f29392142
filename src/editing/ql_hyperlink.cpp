/*
 * Builds the fixed-size Insert Hyperlink dialog: three line edits and a target-window combo sit in
 * a form inside the shared dialog frame, with a Cancel/Ok row below. The constructor ends by
 * calling offer, which resets every field, so a new dialog and a reused one start from the same
 * state. fields reads the four values back, turning the combo into a flag that is true only when
 * the new-window entry is chosen.
 */
#include "editing/ql_hyperlink.h"

#include "editing/cancel_ok_row.h"
#include "shell/dialog_frame.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// The combo's only two entries. offer selects the default by this exact text and fields compares
// against newWindow, so renaming an entry must go through these constants.
const QString defaultWindow = QStringLiteral("Default Browser Window");
const QString newWindow = QStringLiteral("New Browser Window");

QLineEdit* makeField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMinimumWidth(260);
    return field;
}
} // namespace

Tfrm_hyperlink::Tfrm_hyperlink(QWidget* parent)
    : QDialog(parent)
    , address(makeField("address", this))
    , desc_text(makeField("desc_text", this))
    , hoover(makeField("hoover", this))
    , browsercombo(new QComboBox(this))
{
    setObjectName("frm_hyperlink");
    setWindowTitle("Insert Hyperlink");
    browsercombo->setObjectName("browsercombo");
    browsercombo->addItems({defaultWindow, newWindow});

    const DialogFrame frame(this, "Insert Hyperlink into document");
    frame.body()->addWidget(buildFields());
    frame.body()->addStretch();
    frame.layout()->addWidget(makeCancelOkRow(this));
    // A fixed-size dialog: the layout decides the size once.
    frame.layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Called last so that all four fields exist and the address field, which offer focuses, gets
    // the cursor when the dialog opens.
    offer(QString());
}

QWidget* Tfrm_hyperlink::buildFields()
{
    auto* fields = new QWidget(this);
    auto* form = new QFormLayout(fields);
    form->setContentsMargins(0, 4, 0, 0);
    form->addRow("Address", address);
    form->addRow("Descriptive text", desc_text);
    form->addRow("Hoover text", hoover);
    form->addRow("Target window", browsercombo);
    return fields;
}

void Tfrm_hyperlink::offer(const QString& text)
{
    address->setText(QStringLiteral("http://"));
    desc_text->setText(text);
    hoover->clear();
    // findText returns index 0 here because addItems put defaultWindow first; a changed caption
    // would make it -1 and leave nothing selected.
    browsercombo->setCurrentIndex(browsercombo->findText(defaultWindow));
    address->setFocus();
}

LinkFields Tfrm_hyperlink::fields() const
{
    return {address->text(), desc_text->text(), hoover->text(),
            browsercombo->currentText() == newWindow};
}
