/*
 * Drives confirmoffline, which asks through a Tfrm_noconnection window before a command goes on
 * without a connection, and checks both its result and the stored noconnectionask setting. Each
 * call is preceded by an answerer queued on the event loop. When the window opens modally, the
 * answerer fires inside the window's loop and answers it; when no window opens, it fires
 * afterwards and records that nothing was shown. init clears the setting so that no row sees
 * another row's stored answer.
 */
#include "shell/confirm_offline.h"
#include "shell/ql_noconnection.h"
#include "shell/settings_store.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

namespace {
// Answers the no-connection question if one is shown next: presses the named
// button, or closes the window ("close") or presses Escape ("escape"). The
// flag it returns tells whether a question was shown at all.
std::shared_ptr<bool> answerQuestion(const QString& answer)
{
    // The flag is shared because the queued lambda can run after this function has returned, and
    // the caller reads the flag later.
    auto shown = std::make_shared<bool>(false);
    // A zero-delay shot runs at the next pass of an event loop; while the question is open that
    // pass happens inside its modal loop, so the answer arrives while the window is up.
    QTimer::singleShot(0, qApp, [shown, answer] {
        auto* question = qobject_cast<Tfrm_noconnection*>(QApplication::activeModalWidget());
        // No modal question at that moment means none was shown, so the flag stays false.
        if (!question)
            return;
        *shown = true;
        if (answer == "close")
            question->close();
        else if (answer == "escape")
            QTest::keyClick(question, Qt::Key_Escape);
        else
            question->findChild<QPushButton*>(answer)->click();
    });
    return shown;
}

bool confirmAndAnswer(bool online, const QString& answer, bool* shown)
{
    // The answerer has to be queued before the call, because confirmoffline doesn't return while
    // its question is open.
    auto questionShown = answerQuestion(answer);
    const bool result = confirmoffline(online, nullptr);
    QCoreApplication::processEvents(); // lets the answerer run when nothing was shown
    *shown = *questionShown;
    return result;
}
} // namespace

class TestConfirmOffline : public QObject {
    Q_OBJECT
private slots:
    void init() { removeSetting("noconnectionask"); }

    void answersForTheCommand_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<QString>("storedAfter");
        // When online the command never asks and goes on. When offline it asks, and only btn_no
        // stops the command: closing the window or pressing Escape goes on, and btn_dontask goes
        // on and stores no.
        QTest::newRow("online") << true << ""
                                << "btn_no" << false << true << "";
        QTest::newRow("offline, yes") << false << ""
                                      << "btn_yes" << true << true << "";
        QTest::newRow("offline, no") << false << ""
                                     << "btn_no" << true << false << "";
        QTest::newRow("offline, don't ask") << false << ""
                                            << "btn_dontask" << true << true << "no";
        QTest::newRow("offline, close box") << false << ""
                                            << "close" << true << true << "";
        QTest::newRow("offline, escape") << false << ""
                                         << "escape" << true << true << "";
        // A stored no in any case skips the question and goes on, leaving the setting as it was;
        // other values such as yes still ask.
        QTest::newRow("switched off NO") << false << "NO"
                                         << "btn_no" << false << true << "NO";
        QTest::newRow("switched off no") << false << "no"
                                         << "btn_no" << false << true << "no";
        QTest::newRow("switched off No") << false << "No"
                                         << "btn_no" << false << true << "No";
        QTest::newRow("yes still asks") << false << "yes"
                                        << "btn_no" << true << false << "yes";
    }
    void answersForTheCommand()
    {
        QFETCH(bool, online);
        QFETCH(QString, stored);
        QFETCH(QString, answer);
        QFETCH(bool, asked);
        QFETCH(bool, goOn);
        QFETCH(QString, storedAfter);
        if (!stored.isEmpty())
            writeSetting("noconnectionask", stored);

        bool shown = false;
        QCOMPARE(confirmAndAnswer(online, answer, &shown), goOn);
        QCOMPARE(shown, asked);
        QCOMPARE(readSetting("noconnectionask"), storedAfter);
    }

    // The first call's don't-ask answer is stored in the setting, so the second call goes on
    // without a question even though btn_no is queued for it.
    void dontAskAgainIsNeverAskedAgain()
    {
        bool shown = false;
        QVERIFY(confirmAndAnswer(false, "btn_dontask", &shown));
        QVERIFY(shown);
        QVERIFY(confirmAndAnswer(false, "btn_no", &shown));
        QVERIFY(!shown);
    }
};

// A full application is used because a modal window is shown.
QTEST_MAIN(TestConfirmOffline)
#include "tst_confirm_offline.moc"
