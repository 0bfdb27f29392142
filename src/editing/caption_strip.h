#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The dark bar above the visual editor: a picture, the caption of the entry
// ("New post", "Editing : " + title) and the button that turns an edited post
// back into a new one (shown in edit-post mode only).
class CaptionStrip : public QWidget {
    Q_OBJECT
public:
    explicit CaptionStrip(QWidget* parent = nullptr);

    QLabel* caption() const { return captionlabel; }
    QToolButton* changeButton() const { return changebutton; }

private:
    QLabel* captionlabel;
    QToolButton* changebutton;
};
