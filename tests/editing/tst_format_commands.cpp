#include "editor_test_main.h"
#include "editor_test_support.h"

#include "editing/editor_context_menu.h"
#include "editing/font_lists.h"
#include "editing/format_commands.h"
#include "editing/html_editor.h"
#include "editing/hyperlink_dialog.h"
#include "editing/ql_hyperlink.h"
#include "publishing/modal_driver.h"
#include "support/scripted_prompter.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

// The formatting and insertion commands on a real editor running offscreen.
class TestFormatCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_owner = std::make_unique<QWidget>();
        m_lists = new FontLists(m_owner.get());
        QMenu fontMenu;
        QMenu sizeMenu;
        m_lists->fill(&fontMenu, &sizeMenu);
        m_editor = std::make_unique<HtmlEditor>();
        m_editor->resize(640, 480);
        m_editor->show();
        m_commands = std::make_unique<FormatCommands>(*m_editor, *m_lists);
    }
    void init() { m_prompter = &ScriptedPrompter::install(); }
    void cleanup() { QUILLORA_VERIFY_PROMPTER(*m_prompter); }

    void headingReplacesTheSelectedText_data()
    {
        QTest::addColumn<QString>("html");
        QTest::newRow("plain") << "<p>It was Summer</p>";
        QTest::newRow("formatting dropped") << "<p>It was <b>Sum</b>mer</p>";
    }
    void headingReplacesTheSelectedText()
    {
        QFETCH(QString, html);
        m_editor->setDocumentHtml(html);
        QVERIFY(selectText(*m_editor, "Summer"));
        m_commands->heading(3);
        const QString body = m_editor->bodyContent();
        // The editor may leave an emptied element where the selection began.
        QVERIFY2(body.startsWith("It was ") && body.endsWith("<h3>Summer</h3>") &&
                     body.count("Sum") == 1,
                 qPrintable(body));
    }

    void headingWithoutSelectionDoesNothing()
    {
        m_editor->setDocumentHtml("<p>It was Summer</p>");
        caretAtEnd(*m_editor);
        m_commands->heading(3);
        QCOMPARE(m_editor->bodyContent(), QString("It was Summer"));
        QVERIFY(!m_editor->isDirty());
    }

    void sizeChoiceAppliesTheHtmlSize_data()
    {
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("htmlSize");
        QTest::newRow("8") << "8" << "1";
        QTest::newRow("24") << "24" << "6";
        QTest::newRow("28") << "28" << "7";
    }
    void sizeChoiceAppliesTheHtmlSize()
    {
        QFETCH(QString, points);
        QFETCH(QString, htmlSize);
        m_editor->setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(*m_editor, "world"));
        m_commands->chooseSize(points);
        QCOMPARE(m_editor->bodyContent(),
                 QString("Hello <font size=\"%1\">world</font>").arg(htmlSize));
        QCOMPARE(m_lists->sizeList()->currentText(), points);
    }

    void fontChoiceAppliesFontAndListedSize()
    {
        // A family the page can take as a CSS font name.
        const QStringList families = QFontDatabase::families().filter(
            QRegularExpression("^[A-Za-z][A-Za-z ]*$"));
        if (families.isEmpty())
            QSKIP("no plainly named fonts installed");
        const QString family = families.first();
        m_lists->selectSize(m_lists->sizeList()->findText("10"));
        m_editor->setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(*m_editor, "world"));
        m_commands->chooseFont(family);
        const QString body = m_editor->bodyContent();
        QVERIFY2(body.contains(QString("face=\"%1\"").arg(family)), qPrintable(body));
        QVERIFY2(body.contains("size=\"2\""), qPrintable(body));
        QCOMPARE(m_lists->fontList()->currentText(), family);
        QCOMPARE(m_lists->sizeList()->currentText(), QString("10"));
    }

    void colourChoice_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("attribute");
        QTest::newRow("text") << int(EditCommand::SetForeColor) << "color";
        QTest::newRow("background") << int(EditCommand::SetBackColor) << "background-color";
    }
    void colourChoice()
    {
        QFETCH(int, kind);
        QFETCH(QString, attribute);
        const auto command = EditCommand(kind);
        m_editor->setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(*m_editor, "world"));
        m_prompter->expectColor(std::nullopt);
        m_commands->chooseColor(command);
        QCOMPARE(m_editor->bodyContent(), QString("Hello world"));
        QVERIFY(!m_editor->isDirty());

        const QColor chosen = kind == int(EditCommand::SetForeColor) ? QColor(200, 0, 0)
                                                                     : QColor(0, 0, 200);
        m_prompter->expectColor(chosen);
        m_commands->chooseColor(command);
        const QString body = m_editor->bodyContent();
        QVERIFY2(body.contains(attribute) && body.contains("world"), qPrintable(body));
        QVERIFY2(body.contains(QString("rgb(%1, %2, %3)")
                                   .arg(chosen.red())
                                   .arg(chosen.green())
                                   .arg(chosen.blue())) ||
                     body.contains(chosen.name()),
                 qPrintable(body));
        // The dialog of this kind starts from its last choice next time.
        m_prompter->expectColor(std::nullopt);
        m_commands->chooseColor(command);
        QCOMPARE(m_prompter->asked().last().initialColor, chosen);
    }

    void colourDialogsRememberTheirOwnColour()
    {
        m_editor->setDocumentHtml("<p>Hello world</p>");
        QVERIFY(selectText(*m_editor, "world"));
        FormatCommands commands(*m_editor, *m_lists);
        m_prompter->expectColor(QColor(Qt::red));
        commands.chooseColor(EditCommand::SetForeColor);
        m_prompter->expectColor(std::nullopt);
        commands.chooseColor(EditCommand::SetBackColor);
        QCOMPARE(m_prompter->asked().last().initialColor, QColor(Qt::black));
        m_prompter->expectColor(std::nullopt);
        commands.chooseColor(EditCommand::SetForeColor);
        QCOMPARE(m_prompter->asked().last().initialColor, QColor(Qt::red));
    }

private:
    std::unique_ptr<QWidget> m_owner;
    FontLists* m_lists = nullptr;
    std::unique_ptr<HtmlEditor> m_editor;
    std::unique_ptr<FormatCommands> m_commands;
    ScriptedPrompter* m_prompter = nullptr;
};

QUILLORA_EDITOR_TEST_MAIN(TestFormatCommands)
#include "tst_format_commands.moc"
