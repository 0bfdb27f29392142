/*
 * Checks the frame shared by the program's dialogs: a heading bar across the top of the layout,
 * and in most of them a picture down the left side. Each data row holds a DialogMaker that builds
 * one dialog from an IdleWindow and a temporary folder. The test shows the dialog, reads its
 * visible heading texts top to bottom and compares rectangles in the dialog's own coordinates. The
 * prompter is installed once for all rows.
 */
#include "support/recording_commands.h"
#include "support/recording_document.h"
#include "support/scripted_prompter.h"

#include "accounts/ql_accounts.h"
#include "documents/ql_getposts.h"
#include "documents/ql_openfiles.h"
#include "documents/ql_postinfo.h"
#include "editing/ql_hyperlink.h"
#include "publishing/publish_context.h"
#include "publishing/ql_progr.h"
#include "publishing/ql_publish.h"
#include "publishing/ql_save_publish.h"
#include "shell/heading_bar.h"
#include "shell/ql_noconnection.h"
#include "shell/ql_oktoscan.h"
#include "shell/ql_setup.h"
#include "shell/session.h"
#include "shell/side_picture.h"

#include <QLabel>
#include <QLayout>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace {
// The window the dialogs that take one are given; none of them asks it for
// anything while it is only shown.
class IdleWindow : public RecordingCommands {
public:
    // The session and document handed to dialogs that need them, together with this window,
    // through context().
    Session session;
    RecordingDocument document;

    // Gathers this window, its session and its document for the publish dialogs.
    PublishContext context() { return {*this, session, document}; }
};

using DialogMaker = std::function<QWidget*(IdleWindow&, const QString& folder)>;

QRect areaIn(const QWidget* window, const QWidget* child)
{
    // Maps the child's origin into the window's coordinates and keeps the child's size, so widgets
    // under different parents can be compared directly.
    return QRect(child->mapTo(window, QPoint(0, 0)), child->size());
}

// The texts of the shown heading bars, top to bottom.
QStringList shownHeadings(const QWidget* dialog)
{
    QList<const HeadingBar*> bars;
    for (const HeadingBar* bar : dialog->findChildren<HeadingBar*>()) {
        // Hidden bars are skipped, so only headings the dialog actually shows are compared; post
        // information shows two.
        if (bar->isVisibleTo(dialog))
            bars << bar;
    }
    // Ordered by top edge in dialog coordinates, not by the order findChildren returns them.
    std::sort(bars.begin(), bars.end(), [dialog](const HeadingBar* a, const HeadingBar* b) {
        return areaIn(dialog, a).top() < areaIn(dialog, b).top();
    });
    QStringList texts;
    for (const HeadingBar* bar : bars)
        texts << bar->findChild<QLabel*>("heading")->text();
    return texts;
}
} // namespace

// Lets a QTest data column hold the maker function.
Q_DECLARE_METATYPE(DialogMaker)

class TestDialogFrames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ScriptedPrompter::install(); }
    void pictureBesideHeadingAndBody_data();
    void pictureBesideHeadingAndBody();
};

void TestDialogFrames::pictureBesideHeadingAndBody_data()
{
    QTest::addColumn<DialogMaker>("make");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<bool>("picture");
    // The third column tells whether a SidePicture is expected; open files, no connection and no
    // documents have none.
    QTest::newRow("configuration") << DialogMaker([](IdleWindow&, const QString&) {
        return new Tfrm_setup({{"Arial"}, 0}, {{"10"}, 0});
    }) << QStringList{"Configuration"}
                                   << true;
    QTest::newRow("publish entry") << DialogMaker([](IdleWindow& window, const QString&) {
        return new Tfrm_publish(window.context(), PublishMode::SingleEntry);
    }) << QStringList{"Publish post to selected server"}
                                   << true;
    QTest::newRow("publish drafts") << DialogMaker([](IdleWindow& window, const QString&) {
        return new Tfrm_publish(window.context(), PublishMode::Drafts);
    }) << QStringList{"Publish post to selected server"}
                                    << true;
    QTest::newRow("retrieve posts") << DialogMaker([](IdleWindow& window, const QString&) {
        return new Tfrm_getposts(window, window.session);
    }) << QStringList{"Retrieve posts from server"}
                                    << true;
    QTest::newRow("post information") << DialogMaker([](IdleWindow&, const QString& folder) {
        // Post information shows two heading bars; the geometry checks use the first, "Account
        // information".
        return new Tfrm_postinfo(PostInfoSource{"Sandbox", folder, 1, 0, {}});
    }) << QStringList{"Account information", "Post information"}
                                      << true;
    QTest::newRow("progress") << DialogMaker([](IdleWindow&, const QString&) {
        return new Tql_progress;
    }) << QStringList{"Retrieving information, one moment please...."}
                              << true;
    QTest::newRow("open files") << DialogMaker([](IdleWindow&, const QString& folder) {
        return new Tfrm_openfile("Sandbox", folder);
    }) << QStringList{"Open files stored for current active blog"}
                                << false;
    QTest::newRow("hyperlink") << DialogMaker([](IdleWindow&, const QString&) {
        return new Tfrm_hyperlink;
    }) << QStringList{"Insert Hyperlink into document"}
                               << true;
    QTest::newRow("account manager")
        << DialogMaker([](IdleWindow&, const QString&) { return new Tfrm_accounts(false); })
        << QStringList{"Account selection"} << true;
    QTest::newRow("save confirmation")
        << DialogMaker([](IdleWindow&, const QString&) { return new Tfrm_save_publish; })
        << QStringList{"Confirmation"} << true;
    QTest::newRow("no connection")
        << DialogMaker([](IdleWindow&, const QString&) { return new Tfrm_noconnection; })
        << QStringList{"Warning!, No internet connection found"} << false;
    QTest::newRow("no documents") << DialogMaker([](IdleWindow&, const QString&) {
        return new Tfrm_oktoscan;
    }) << QStringList{"WARNING, could not find any documents"}
                                  << false;
}

// The heading tops its column and reaches the right edge of the window's
// layout; where there is a picture, it runs down the left side beside them.
void TestDialogFrames::pictureBesideHeadingAndBody()
{
    QFETCH(DialogMaker, make);
    QFETCH(QStringList, headings);
    QFETCH(bool, picture);
    QTemporaryDir folder;
    IdleWindow window;
    // The dialog is declared after the window and the folder, so it is deleted before either of
    // them.
    const std::unique_ptr<QWidget> dialog(make(window, folder.path()));
    dialog->show();
    // Waits until the dialog is exposed so its layout has set the final geometry before anything
    // is measured.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    QCOMPARE(shownHeadings(dialog.get()), headings);
    const QList<SidePicture*> pictures = dialog->findChildren<SidePicture*>();
    QCOMPARE(pictures.size(), picture ? 1 : 0);
    const HeadingBar* heading = nullptr;
    // Picks the visible bar whose text matches the first expected heading.
    for (const HeadingBar* bar : dialog->findChildren<HeadingBar*>()) {
        if (bar->isVisibleTo(dialog.get()) &&
            bar->findChild<QLabel*>("heading")->text() == headings.first())
            heading = bar;
    }
    const QRect headingArea = areaIn(dialog.get(), heading);
    const QWidget* owner = heading->parentWidget();
    const QMargins margins = owner->layout()->contentsMargins();
    // The heading ends where the layout's content area ends on the right, inside the right margin.
    QCOMPARE(areaIn(dialog.get(), owner).right() - margins.right(), headingArea.right());
    // Without a picture, the heading starts at the top-left corner of the content area.
    if (!picture) {
        QCOMPARE(headingArea.left(), areaIn(dialog.get(), owner).left() + margins.left());
        QCOMPARE(headingArea.top(), areaIn(dialog.get(), owner).top() + margins.top());
        return;
    }
    const QRect pictureArea = areaIn(dialog.get(), pictures.first());
    // The picture lies entirely left of the heading, starts at or above its top and is more than
    // three headings tall, so it reaches down beside the body.
    QVERIFY(pictureArea.right() < headingArea.left());
    QVERIFY(pictureArea.top() <= headingArea.top());
    QVERIFY(pictureArea.height() > 3 * headingArea.height());
}

// A plain QTest entry point; none of these dialogs is run through the editor test main.
QTEST_MAIN(TestDialogFrames)
#include "tst_dialog_frames.moc"
