/*
 * Tests Tfrm_setup, the configuration dialog. It loads check boxes, font and size lists and proxy
 * fields from the settings store and the credential store. On Save it writes everything back in a
 * fixed order; on Cancel it writes nothing. Before each slot, init wipes the whole native
 * user-scope store and installs a fresh in-session credential store, so no slot sees another
 * slot's values. The dialog is built from two lists, each paired with a starting index. The
 * private helpers find line edits by name and gather the proxy edits together with the labels
 * buddied to them.
 */
#include "platform/credential_store.h"
#include "platform/session_credential_store.h"
#include "shell/ql_setup.h"
#include "shell/settings_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

namespace {
// These are the lists handed to the dialog. In each constructor pair the second value is the index
// selected at start, so {fonts, 2} selects Georgia.
const QStringList fonts{"Arial", "Courier New", "Georgia", "Times New Roman"};
const QStringList sizes{"8",  "9",  "10", "12", "14", "16", "18", "20", "22",
                        "24", "28", "32", "36", "40", "42", "47", "55", "60"};

void clearStore()
{
    // Removes every key of this user-scope native store in one call. The temporary QSettings is
    // destroyed at the end of the statement.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, "ferrovane", "quillora").clear();
}
} // namespace

class TestSetupDialog : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        clearStore();
        // A fresh credential store for each slot means a password written in one slot is never
        // read in the next.
        installCredentialStore(std::make_unique<SessionCredentialStore>());
    }

    // Each box has its own loading rule. hideservers, advanced and useproxy are ticked only by the
    // exact lowercase "yes". sounds stays ticked unless the stored word is exactly "no", so "NO",
    // "off" and an absent value all tick it. nocaptions is ticked only by the exact "true".
    void checkBoxesLoadByTheirOwnRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored"); // null: absent
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("ticked");

        QTest::newRow("hideservers yes") << "hideservers"
                                         << "yes"
                                         << "chk_hideservers" << true;
        QTest::newRow("hideservers no") << "hideservers"
                                        << "no"
                                        << "chk_hideservers" << false;
        QTest::newRow("hideservers YES") << "hideservers"
                                         << "YES"
                                         << "chk_hideservers" << false;
        QTest::newRow("hideservers absent")
            << "hideservers" << QString() << "chk_hideservers" << false;
        QTest::newRow("sounds yes") << "sounds"
                                    << "yes"
                                    << "chk_sounds" << true;
        QTest::newRow("sounds no") << "sounds"
                                   << "no"
                                   << "chk_sounds" << false;
        QTest::newRow("sounds NO shows ticked") << "sounds"
                                                << "NO"
                                                << "chk_sounds" << true;
        QTest::newRow("sounds off") << "sounds"
                                    << "off"
                                    << "chk_sounds" << true;
        QTest::newRow("sounds absent") << "sounds" << QString() << "chk_sounds" << true;
        QTest::newRow("advanced yes") << "advanced"
                                      << "yes"
                                      << "chk_advanced" << true;
        QTest::newRow("advanced YES") << "advanced"
                                      << "YES"
                                      << "chk_advanced" << false;
        QTest::newRow("nocaptions true") << "nocaptions"
                                         << "true"
                                         << "chk_nocaptions" << true;
        QTest::newRow("nocaptions True") << "nocaptions"
                                         << "True"
                                         << "chk_nocaptions" << false;
        QTest::newRow("useproxy yes") << "useproxy"
                                      << "yes"
                                      << "chk_useproxy" << true;
        QTest::newRow("useproxy Yes shows cleared") << "useproxy"
                                                    << "Yes"
                                                    << "chk_useproxy" << false;
        QTest::newRow("useproxy absent") << "useproxy" << QString() << "chk_useproxy" << false;
    }
    void checkBoxesLoadByTheirOwnRules()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(QString, box);
        QFETCH(bool, ticked);
        // A null string leaves the name unwritten, which is not the same as writing an empty
        // value.
        if (!stored.isNull())
            writeSetting(name, stored);
        // Font index 1 and size index 0 play no part in how the boxes load.
        Tfrm_setup dialog({fonts, 1}, {sizes, 0});
        QCOMPARE(dialog.findChild<QCheckBox*>(box)->isChecked(), ticked);
    }

    void loadsTheListsAndProxyFields()
    {
        writeSetting("p_server", "proxy.example");
        writeSetting("p_port", "8080");
        writeSetting("p_username", "me");
        // The password is seeded in the credential store, not in the plain settings, and the
        // dialog must still show it.
        credentialStore().write("p_password", "kept");
        Tfrm_setup dialog({fonts, 2}, {sizes, 4});
        QCOMPARE(dialog.windowTitle(), QString("Configuration"));
        auto* font = dialog.findChild<QComboBox*>("cb_font");
        QCOMPARE(font->count(), fonts.size());
        QCOMPARE(font->currentText(), QString("Georgia"));
        // {sizes, 4} selects the fifth entry, "14".
        QCOMPARE(dialog.findChild<QComboBox*>("cb_size")->currentText(), QString("14"));
        QCOMPARE(edit(dialog, "ed_pserver")->text(), QString("proxy.example"));
        QCOMPARE(edit(dialog, "ed_pport")->text(), QString("8080"));
        QCOMPARE(edit(dialog, "ed_pusername")->text(), QString("me"));
        QCOMPARE(edit(dialog, "ed_ppassword")->text(), QString("kept"));
        QCOMPARE(edit(dialog, "ed_ppassword")->echoMode(), QLineEdit::Password);
    }

    void proxyFieldsFollowUseProxy()
    {
        writeSetting("useproxy", "no");
        Tfrm_setup dialog({fonts, 1}, {sizes, 0});
        // Four edits plus the four labels buddied to them make eight. A label that lost its buddy
        // would drop out of the list and change this count.
        const QList<QWidget*> fields = proxyFields(dialog);
        QCOMPARE(fields.size(), 8);
        for (QWidget* field : fields)
            QVERIFY(!field->isEnabled());
        // Clicking toggles the box, and the fields must follow it both when it is ticked and when
        // it is cleared.
        dialog.findChild<QCheckBox*>("chk_useproxy")->click();
        for (QWidget* field : fields)
            QVERIFY(field->isEnabled());
        dialog.findChild<QCheckBox*>("chk_useproxy")->click();
        for (QWidget* field : fields)
            QVERIFY(!field->isEnabled());
    }

    void saveWritesEverythingInOrder()
    {
        // "Yes" leaves useproxy unticked and "off" leaves sounds ticked. Saving therefore writes
        // them back as "no" and "yes", which shows that loading normalises them.
        writeSetting("useproxy", "Yes");
        writeSetting("sounds", "off");
        Tfrm_setup dialog({fonts, 1}, {sizes, 0});
        dialog.findChild<QComboBox*>("cb_font")->setCurrentIndex(3);
        dialog.findChild<QComboBox*>("cb_size")->setCurrentIndex(5);
        dialog.findChild<QCheckBox*>("chk_hideservers")->setChecked(true);
        dialog.findChild<QCheckBox*>("chk_advanced")->setChecked(true);
        dialog.findChild<QCheckBox*>("chk_nocaptions")->setChecked(true);
        // Typed while the proxy is off: kept all the same.
        edit(dialog, "ed_pserver")->setText("proxy.example");
        edit(dialog, "ed_pport")->setText("3128");
        edit(dialog, "ed_pusername")->setText("me");
        edit(dialog, "ed_ppassword")->setText("typed-secret");

        QStringList order;
        // configuration() lists the writes that Save performs. The names are compared in write
        // order, with p_password placed between p_server and p_port.
        for (const SettingWrite& write : dialog.configuration())
            order << write.name;
        QCOMPARE(order, (QStringList{"def_font", "def_size", "p_server", "p_password", "p_port",
                                     "p_username", "useproxy", "hideservers", "sounds", "advanced",
                                     "nocaptions"}));

        dialog.findChild<QPushButton*>("btn_save")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Font and size are saved as list indices, not as the visible texts.
        QCOMPARE(readSetting("def_font"), QString("3"));
        QCOMPARE(readSetting("def_size"), QString("5"));
        QCOMPARE(readSetting("p_server"), QString("proxy.example"));
        QCOMPARE(readSetting("p_port"), QString("3128"));
        QCOMPARE(readSetting("p_username"), QString("me"));
        QCOMPARE(readSetting("useproxy"), QString("no"));
        QCOMPARE(readSetting("hideservers"), QString("yes"));
        QCOMPARE(readSetting("sounds"), QString("yes"));
        QCOMPARE(readSetting("advanced"), QString("yes"));
        QCOMPARE(readSetting("nocaptions"), QString("true"));
        // The password goes only to the credential store; the plain setting of the same name stays
        // empty.
        QCOMPARE(credentialStore().read("p_password"), std::optional<QString>("typed-secret"));
        QCOMPARE(readSetting("p_password"), QString());
    }

    void noFontSelectedSavesMinusOne()
    {
        // Index -1 leaves the font box with nothing selected, and it is saved as "-1". The
        // untouched boxes save their defaults: nocaptions as "false" and sounds, ticked when
        // absent, as "yes".
        Tfrm_setup dialog({fonts, -1}, {sizes, 0});
        QCOMPARE(dialog.findChild<QComboBox*>("cb_font")->currentIndex(), -1);
        dialog.findChild<QPushButton*>("btn_save")->click();
        QCOMPARE(readSetting("def_font"), QString("-1"));
        QCOMPARE(readSetting("nocaptions"), QString("false"));
        QCOMPARE(readSetting("sounds"), QString("yes"));
    }

    void cancelWritesNothing()
    {
        // The stored "YES" shows as unticked, yet it must survive Cancel unchanged.
        writeSetting("advanced", "YES");
        Tfrm_setup dialog({fonts, 1}, {sizes, 0});
        dialog.findChild<QCheckBox*>("chk_sounds")->setChecked(false);
        edit(dialog, "ed_ppassword")->setText("never saved");
        dialog.findChild<QPushButton*>("btn_cancel")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(readSetting("advanced"), QString("YES"));
        // sounds and def_font were never written, so after Cancel they still read empty.
        QCOMPARE(readSetting("sounds"), QString());
        QCOMPARE(readSetting("def_font"), QString());
        QCOMPARE(credentialStore().read("p_password"), std::nullopt);
    }

private:
    static QLineEdit* edit(const Tfrm_setup& dialog, const char* name)
    {
        return dialog.findChild<QLineEdit*>(name);
    }

    // The four proxy edits and their labels.
    static QList<QWidget*> proxyFields(const Tfrm_setup& dialog)
    {
        QList<QWidget*> fields;
        for (const char* name : {"ed_pserver", "ed_pport", "ed_pusername", "ed_ppassword"})
            fields << edit(dialog, name);
        // findChildren searches the whole widget tree. A label joins the list when its buddy is
        // one of the four edits.
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (fields.contains(label->buddy()))
                fields << label;
        }
        return fields;
    }
};

QTEST_MAIN(TestSetupDialog)
#include "tst_ql_setup.moc"
