#include "editing/image_dialog.h"

#include "platform/prompter.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

ImageDialog::ImageDialog(QWidget* parent)
    : QDialog(parent)
    , m_source(new QLineEdit(this))
    , m_alternate(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Image"));
    m_source->setObjectName(QStringLiteral("source"));
    m_source->setMinimumWidth(320);
    m_alternate->setObjectName(QStringLiteral("alternate"));
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName(QStringLiteral("browse"));
    // Kept from becoming the default button, so Enter goes to OK and does not open the file
    // picker.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &ImageDialog::browse);
    auto* sourceRow = new QHBoxLayout;
    sourceRow->addWidget(m_source);
    sourceRow->addWidget(browse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    auto* sourceLabel = new QLabel(QStringLiteral("Picture &source:"), this);
    // Set by hand because the source row is a layout, not a widget, so addRow cannot give the
    // label a buddy; the mnemonic then focuses the field.
    sourceLabel->setBuddy(m_source);
    layout->addRow(sourceLabel, sourceRow);
    layout->addRow(QStringLiteral("&Alternate text:"), m_alternate);
    layout->addRow(buttons);
}

void ImageDialog::setSource(const QString& source)
{
    m_source->setText(source);
}

QString ImageDialog::source() const
{
    // Trimmed, unlike alternate(), which returns the text exactly as typed.
    return m_source->text().trimmed();
}

void ImageDialog::setAlternate(const QString& text)
{
    m_alternate->setText(text);
}

QString ImageDialog::alternate() const
{
    return m_alternate->text();
}

void ImageDialog::browse()
{
    const QString path = prompter().openFileName(
        {QStringLiteral("Picture"), QString(),
         QStringLiteral("Images (*.gif *.jpg *.jpeg *.png *.bmp);;All files (*)")});
    // An empty path leaves the field unchanged.
    if (!path.isEmpty())
        m_source->setText(QUrl::fromLocalFile(path).toString());
}
