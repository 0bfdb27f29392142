/*
 * Tests AccountsMenus, which fills a toolbar drop-down and an accounts menu from name/usable
 * pairs, the stored active account and a hide setting. Each test builds both menus through a Menus
 * value and calls rebuild. It then compares what shown() reports, or triggers entries and watches
 * accountChosen with a QSignalSpy. The cases pin the order in each menu, the fixed trailing
 * entries, check marks, how unusable accounts are disabled or hidden, icons and ampersand
 * handling.
 */
#include "ui/accounts_menus.h"
#include "ui/menu_entries.h"

#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Shown after the fixed entries whenever no account in the list is usable.
const QString noAccounts = "No Active accounts found, please use account manager to create one.";

struct Menus {
    QMenu dropDown;
    QMenu accounts;
    // Declared after the two QMenu members, so AccountsMenus is built after them and destroyed
    // before them.
    AccountsMenus menus{&dropDown, &accounts};
};
} // namespace

class TestAccountsMenus : public QObject {
    Q_OBJECT
private slots:
    void accountsAreSortedWithoutRegardToCase()
    {
        Menus m;
        // The drop-down lists names in descending case-insensitive order (gamma, Beta, alpha),
        // followed by a separator and the fixed entry. The accounts menu lists them ascending.
        m.menus.rebuild({{"gamma", true}, {"alpha", true}, {"Beta", true}}, "Beta", "no");
        QCOMPARE(shown(m.dropDown),
                 (QStringList{"gamma", "Beta *", "alpha", "-", "Add / Edit accounts"}));
        QCOMPARE(shown(m.accounts), (QStringList{"alpha", "Beta *", "gamma"}));
    }

    void rebuildingReplacesTheEntries()
    {
        Menus m;
        // After this first rebuild with no usable account, the second rebuild must leave no trace
        // of "old" or of the notice.
        m.menus.rebuild({{"old", false}}, "", "no");
        QCOMPARE(shown(m.dropDown),
                 (QStringList{"old (off)", "-", "Add / Edit accounts", noAccounts}));
        m.menus.rebuild({{"new", true}}, "new", "no");
        QCOMPARE(shown(m.dropDown), (QStringList{"new *", "-", "Add / Edit accounts"}));
        QCOMPARE(shown(m.accounts), (QStringList{"new *"}));
    }

    void unusableAccounts_data()
    {
        QTest::addColumn<QString>("hideServers");
        QTest::addColumn<QStringList>("dropDown");
        QTest::addColumn<QStringList>("accounts");
        const QStringList shownDisabled{"two (off)", "one (off)", "-", "Add / Edit accounts",
                                        noAccounts};
        QTest::newRow("shown disabled")
            << "no" << shownDisabled << QStringList{"one (off)", "two (off)"};
        // Only the exact lowercase "yes" hides unusable accounts; "YES" leaves them shown but
        // disabled.
        QTest::newRow("YES is not yes")
            << "YES" << shownDisabled << QStringList{"one (off)", "two (off)"};
        QTest::newRow("hidden") << "yes" << QStringList{"-", "Add / Edit accounts", noAccounts}
                                << QStringList{};
    }
    void unusableAccounts()
    {
        QFETCH(QString, hideServers);
        QFETCH(QStringList, dropDown);
        QFETCH(QStringList, accounts);
        Menus m;
        m.menus.rebuild({{"one", false}, {"two", false}}, "one", hideServers);
        // The check mark goes to the stored account even when it is unusable.
        QVERIFY(entry(m.dropDown, "one")->isChecked());
        // The marks are stripped so the data rows do not depend on which entry carries the check.
        QCOMPARE(shown(m.dropDown).replaceInStrings(" *", ""), dropDown);
        QCOMPARE(shown(m.accounts).replaceInStrings(" *", ""), accounts);
    }

    void noCatalogueLeavesOnlyTheFixedEntries()
    {
        Menus m;
        m.menus.rebuild({}, "gone", "no");
        QCOMPARE(shown(m.dropDown), (QStringList{"-", "Add / Edit accounts", noAccounts}));
        QVERIFY(m.accounts.actions().isEmpty());
        QSignalSpy chosen(&m.menus, &AccountsMenus::accountChosen);
        // The notice entry is not an account, so triggering it emits no choice.
        entry(m.dropDown, noAccounts)->trigger();
        QCOMPARE(chosen.count(), 0);
    }

    void picturesTellUsableFromUnusable()
    {
        Menus m;
        m.menus.rebuild({{"a", true}, {"b", false}, {"c", true}}, "", "no");
        // Usable accounts share one picture and an unusable one gets a different picture; entries
        // in the accounts menu have no icon.
        const QIcon usable = entry(m.dropDown, "a")->icon();
        QVERIFY(!usable.isNull());
        const QImage usableImage = usable.pixmap(16).toImage();
        QCOMPARE(entry(m.dropDown, "c")->icon().pixmap(16).toImage(), usableImage);
        QVERIFY(entry(m.dropDown, "b")->icon().pixmap(16).toImage() != usableImage);
        QVERIFY(entry(m.accounts, "a")->icon().isNull());
    }

    void ampersandsLeaveTheCaptionButNotTheName()
    {
        Menus m;
        m.menus.rebuild({{"Tom & Jerry's &blog", true}}, "", "no");
        QSignalSpy chosen(&m.menus, &AccountsMenus::accountChosen);
        // Every ampersand is dropped from the caption: "Tom & Jerry's &blog" shows as "Tom
        // Jerry's blog" with two spaces. The signal still carries the full name.
        QAction* shownEntry = entry(m.dropDown, "Tom  Jerry's blog");
        QVERIFY(shownEntry);
        shownEntry->trigger();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toString(), QString("Tom & Jerry's &blog"));
    }

    void choosingMovesTheCheckMarkToTheClickedEntry()
    {
        Menus m;
        m.menus.rebuild({{"alpha", true}, {"Beta", true}}, "alpha", "no");
        QSignalSpy chosen(&m.menus, &AccountsMenus::accountChosen);
        entry(m.dropDown, "Beta")->trigger();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toString(), QString("Beta"));
        // The clicked Beta moves to the front of the drop-down only because it now carries the
        // mark; the order stays descending.
        QCOMPARE(shown(m.dropDown), (QStringList{"Beta *", "alpha", "-", "Add / Edit accounts"}));
        // Only the clicked entry carries the mark; its twin in the other
        // menu gets it back at the next rebuild.
        QCOMPARE(shown(m.accounts), (QStringList{"alpha", "Beta"}));

        entry(m.accounts, "alpha")->trigger();
        QCOMPARE(shown(m.accounts), (QStringList{"alpha *", "Beta"}));
        QCOMPARE(shown(m.dropDown), (QStringList{"Beta", "alpha", "-", "Add / Edit accounts"}));
    }

    void disabledEntriesCannotBeChosen()
    {
        Menus m;
        m.menus.rebuild({{"closed", false}, {"open", true}}, "open", "no");
        QSignalSpy chosen(&m.menus, &AccountsMenus::accountChosen);
        // Triggering a disabled entry must neither emit a choice nor take the check mark from
        // "open".
        entry(m.dropDown, "closed")->trigger();
        QCOMPARE(chosen.count(), 0);
        QVERIFY(entry(m.dropDown, "open")->isChecked());
    }
};

QTEST_MAIN(TestAccountsMenus)
#include "tst_accounts_menus.moc"
