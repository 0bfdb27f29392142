// The start-up picture (Tfrm_splash).
#pragma once

#include <QDialog>
#include <QPixmap>

class QProgressBar;
class QTimer;

// The borderless picture shown while the program starts. After start() it
// stays for three seconds, then runs its (invisible) progress bar through
// a hundred steps of 5 ms and closes itself.
class Tfrm_splash : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 597;
    static constexpr int kHeight = 304;
    static constexpr int kHoldMs = 3000;
    static constexpr int kStepMs = 5;

    explicit Tfrm_splash(QWidget* parent = nullptr);

    // Arms the splash timer; exec() then shows the window until it closes.
    void start();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void holdElapsed();
    void advanceProgress();
    void centreOnDesktop();

    QPixmap m_picture;
    QTimer* m_hold;
    QTimer* m_step;
    QProgressBar* m_progress;
};
