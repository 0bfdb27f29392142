// Blog names, post titles, account names and fault texts come from servers
// and files: every label that shows them shows their markup as text.
#include "publishing/publish_test_host.h"
#include "support/recording_commands.h"

#include "documents/ql_getposts.h"
#include "documents/ql_openfiles.h"
#include "editing/caption_strip.h"
#include "editing/editor_test_main.h"
#include "publishing/ql_progr.h"
#include "publishing/ql_publish.h"
#include "shell/session.h"
#include "shell/notification_popup.h"
#include "ui/main_status_bar.h"

#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>

namespace {
// A tag plus an image with a local file address, so a label that still reads rich text would try
// to render both instead of showing the characters.
const QString Markup = R"(<b>x</b><img src="file:///nowhere/picture.png" width="1">)";

// Which widget owns the label under test; only the Popup case is not owned by the test through a
// unique_ptr.
enum class Holder { StatusBar, Caption, Progress, Publish, RetrievePosts, OpenFiles, Popup };
} // namespace

class TestServerTextPlain : public QObject {
    Q_OBJECT
private slots:
    void labelsShowMarkupAsText_data()
    {
        QTest::addColumn<Holder>("holder");
        QTest::addColumn<QString>("label");
        // Each row names a holder and the object name of one of its labels; the status bar appears
        // twice, once per panel.
        QTest::newRow("main status bar: account") << Holder::StatusBar << "statuspanel3";
        QTest::newRow("main status bar: last message") << Holder::StatusBar << "statuspanel5";
        QTest::newRow("entry caption") << Holder::Caption << "captionlabel";
        QTest::newRow("progress window status") << Holder::Progress << "status";
        QTest::newRow("publish dialog status") << Holder::Publish << "statuslabel";
        QTest::newRow("retrieve posts status") << Holder::RetrievePosts << "status";
        QTest::newRow("open files account") << Holder::OpenFiles << "accountpanel";
        QTest::newRow("notification") << Holder::Popup << "popuptext";
    }

    void labelsShowMarkupAsText()
    {
        QFETCH(Holder, holder);
        QFETCH(QString, label);
        RecordingCommands commands;
        Session session;
        PublishTestHost host;
        QTemporaryDir folder;
        std::unique_ptr<QWidget> made;
        // QPointer becomes null if the popup is deleted elsewhere, so the delete at the end stays
        // harmless either way.
        QPointer<QWidget> popup;
        switch (holder) {
        case Holder::StatusBar:
            made = std::make_unique<MainStatusBar>();
            break;
        case Holder::Caption:
            made = std::make_unique<CaptionStrip>();
            break;
        case Holder::Progress:
            made = std::make_unique<Tql_progress>();
            break;
        case Holder::Publish:
            made = std::make_unique<Tfrm_publish>(host.context(), PublishMode::SingleEntry);
            break;
        case Holder::RetrievePosts:
            made = std::make_unique<Tfrm_getposts>(commands, session);
            break;
        case Holder::OpenFiles:
            // The markup is also passed to the open-files dialog when it is built.
            made = std::make_unique<Tfrm_openfile>(Markup, folder.path());
            break;
        case Holder::Popup:
            popup = NotificationPopup::notify(Markup);
            break;
        }
        // Exactly one of made and popup is set by the switch; the other stays null.
        QWidget* holderWidget = made ? made.get() : popup.data();
        QVERIFY(holderWidget);
        auto* shown = holderWidget->findChild<QLabel*>(label);
        QVERIFY(shown);
        // Setting the text here tests the label's own format, whatever text its holder put there
        // first.
        shown->setText(Markup);

        // A label left at AutoText or RichText fails here even before the width check.
        QCOMPARE(shown->textFormat(), Qt::PlainText);
        // Drawn as rich text, the markup would shrink to one bold letter.
        QVERIFY(shown->sizeHint().width() >= shown->fontMetrics().horizontalAdvance(Markup));
        // Deleting the popup stops it from living on into the next data row.
        delete popup;
    }
};

QUILLORA_EDITOR_TEST_MAIN(TestServerTextPlain)
#include "tst_server_text_plain.moc"
