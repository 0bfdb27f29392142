/*
 * Plays wave files through a QSoundEffect and decides when a sound has ended. start stops any
 * earlier sound and checks the file with waveDuration. It then sets a deadline of the playing time
 * plus endMargin. isPlaying turns false once the effect stops, fails or the deadline passes, and
 * playToEnd runs a local event loop that quits on the first of these.
 */
#include "platform/wave_sound_player.h"

#include "platform/wave_file.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace {
// Time allowed beyond the playing time for loading the file and opening the output.
constexpr std::chrono::milliseconds endMargin(1500);
} // namespace

WaveSoundPlayer::~WaveSoundPlayer()
{
    stopCurrent();
}

void WaveSoundPlayer::play(const QString& path)
{
    start(path);
}

void WaveSoundPlayer::playToEnd(const QString& path)
{
    if (!start(path))
        return;
    QEventLoop loop;
    // The loop quits only when isPlaying has turned false, because both signals can also fire
    // while the sound is still starting.
    auto quitWhenEnded = [this, &loop] {
        if (!isPlaying())
            loop.quit();
    };
    QObject::connect(m_effect, &QSoundEffect::playingChanged, &loop, quitWhenEnded);
    QObject::connect(m_effect, &QSoundEffect::statusChanged, &loop, quitWhenEnded);
    // The deadline raises no signal of its own, so this timer ends the wait when the output never
    // reports the end.
    QTimer::singleShot(int(m_givenUpAt.remainingTime()), &loop, &QEventLoop::quit);
    // A sound that already ended, for example one that failed at once, would otherwise leave exec
    // waiting for the timer.
    if (isPlaying())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool WaveSoundPlayer::isPlaying() const
{
    return m_effect && m_effect->isPlaying() && m_effect->status() != QSoundEffect::Error &&
           !m_givenUpAt.hasExpired();
}

bool WaveSoundPlayer::start(const QString& path)
{
    stopCurrent();
    const auto duration = waveDuration(path);
    if (!duration)
        return false;
    // A fresh effect per sound: one that failed keeps claiming to play.
    m_effect = new QSoundEffect(QCoreApplication::instance());
    m_effect->setSource(QUrl::fromLocalFile(path));
    m_givenUpAt = QDeadlineTimer(*duration + endMargin);
    m_effect->play();
    return true;
}

void WaveSoundPlayer::stopCurrent()
{
    if (!m_effect)
        return;
    m_effect->stop();
    m_effect->deleteLater();
    // m_effect is a QPointer, so it would also read null if the application object deleted the
    // effect first.
    m_effect = nullptr;
}
