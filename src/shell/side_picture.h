#pragma once

#include <QWidget>

// The product picture on the left of the program's dialogs, as tall as what
// the dialog puts beside it.
class SidePicture : public QWidget {
    Q_OBJECT
public:
    explicit SidePicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
