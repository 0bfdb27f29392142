// The Insert Hyperlink dialog (Tfrm_hyperlink).
#pragma once

#include "editing/format_rules.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

// "Insert Hyperlink": the address, text, hoover text and target window of a
// new link.
class Tfrm_hyperlink : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_hyperlink(QWidget* parent = nullptr);

    // Address "http://", the given text, no hoover text, the default window.
    void offer(const QString& text);
    LinkFields fields() const;

private:
    QWidget* buildFields();

    QLineEdit* address;
    QLineEdit* desc_text;
    QLineEdit* hoover;
    QComboBox* browsercombo;
};
