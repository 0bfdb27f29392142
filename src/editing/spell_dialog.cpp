/*
 * Shows the words of a SpellPass one after another. showWord reads the current word, its sentence
 * and the suggestions from the pass. Each button tells the pass how to answer that word, and
 * answered then either accepts the dialog when the pass is at its end or shows the next word.
 * Choosing a suggestion fills the Change-to field, and a double click acts like Change. The pass
 * holds the state of the walk; the dialog holds only its widgets.
 */
#include "editing/spell_dialog.h"

#include "editing/spell_pass.h"
#include "platform/prompter.h"
#include "shell/dialog_frame.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

SpellDialog::SpellDialog(SpellPass& pass, QWidget* parent)
    : QDialog(parent)
    , m_pass(pass)
    , m_sentence(new QTextEdit(this))
    , m_changeTo(new QLineEdit(this))
    , m_suggestions(new QListWidget(this))
    , m_buttons(new QWidget(this))
{
    setWindowTitle(QStringLiteral("Spell check"));
    m_sentence->setObjectName(QStringLiteral("sentence"));
    m_sentence->setReadOnly(true);
    m_sentence->setAcceptRichText(false);
    m_sentence->setMinimumSize(360, 70);
    m_changeTo->setObjectName(QStringLiteral("changeto"));
    m_suggestions->setObjectName(QStringLiteral("suggestions"));
    buildLayout();
    // Moving through the list copies the suggestion into the field, so Change and Change all act
    // on the field's text, which the user may also type.
    connect(m_suggestions, &QListWidget::currentTextChanged, m_changeTo, &QLineEdit::setText);
    connect(m_suggestions, &QListWidget::itemDoubleClicked, this, [this] {
        m_pass.change(m_changeTo->text());
        answered();
    });
    // The pass's constructor has already moved to the first misspelt word, so the dialog opens
    // showing it.
    showWord();
}

QPushButton* SpellDialog::addButton(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, m_buttons);
    button->setObjectName(QString::fromLatin1(name));
    // With auto-default off, only Change is the default button, so Enter in the Change-to field
    // triggers Change.
    button->setAutoDefault(false);
    m_buttons->layout()->addWidget(button);
    return button;
}

void SpellDialog::buildLayout()
{
    // The column layout must exist before addButton is used, because addButton adds through
    // m_buttons->layout().
    auto* column = new QVBoxLayout(m_buttons);
    column->setContentsMargins(0, 0, 0, 0);
    QPushButton* change = addButton("change", QStringLiteral("&Change"));
    change->setDefault(true);
    connect(change, &QPushButton::clicked, this, [this] {
        m_pass.change(m_changeTo->text());
        answered();
    });
    connect(addButton("changeall", QStringLiteral("Change a&ll")), &QPushButton::clicked, this,
            [this] {
                m_pass.changeAll(m_changeTo->text());
                answered();
            });
    connect(addButton("ignore", QStringLiteral("&Ignore")), &QPushButton::clicked, this, [this] {
        m_pass.ignore();
        answered();
    });
    connect(addButton("ignoreall", QStringLiteral("I&gnore all")), &QPushButton::clicked, this,
            [this] {
                m_pass.ignoreAll();
                answered();
            });
    connect(addButton("add", QStringLiteral("&Add")), &QPushButton::clicked, this,
            &SpellDialog::addWord);
    // The stretch sets Cancel apart at the bottom of the button column.
    column->addStretch();
    connect(addButton("cancel", QStringLiteral("Cancel")), &QPushButton::clicked, this,
            &QDialog::reject);

    auto* fields = new QWidget(this);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Not in dictionary:"), this), 0, 0);
    grid->addWidget(m_sentence, 1, 0);
    auto* changeToLabel = new QLabel(QStringLiteral("C&hange to:"), this);
    changeToLabel->setBuddy(m_changeTo);
    grid->addWidget(changeToLabel, 2, 0);
    grid->addWidget(m_changeTo, 3, 0);
    auto* suggestionsLabel = new QLabel(QStringLiteral("&Suggestions:"), this);
    suggestionsLabel->setBuddy(m_suggestions);
    grid->addWidget(suggestionsLabel, 4, 0);
    grid->addWidget(m_suggestions, 5, 0);
    // The button column spans rows 1 to 5 of the second column, beside the sentence, the field and
    // the list.
    grid->addWidget(m_buttons, 1, 1, 5, 1);
    const DialogFrame frame(this, QStringLiteral("Check the spelling of the entry"));
    frame.body()->addWidget(fields);
}

// The sentence is shown as text, whatever it holds; the word stands out.
void SpellDialog::showWord()
{
    const Sentence sentence = m_pass.sentence();
    m_sentence->setPlainText(sentence.text);
    QTextCursor cursor(m_sentence->document());
    // The selection covers the word within the sentence text; for example, wordAt 4 and the word
    // "teh" select positions 4 to 7.
    cursor.setPosition(int(sentence.wordAt));
    cursor.setPosition(int(sentence.wordAt + m_pass.word().size()), QTextCursor::KeepAnchor);
    QTextCharFormat highlight;
    highlight.setForeground(Qt::red);
    highlight.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(highlight);

    const QStringList suggestions = m_pass.suggestions();
    m_suggestions->clear();
    m_suggestions->addItems(suggestions);
    // With no suggestions the field holds the word itself, and Change with unchanged text records
    // no replacement in the pass.
    if (suggestions.isEmpty())
        m_changeTo->setText(m_pass.word());
    else
        m_suggestions->setCurrentRow(0);
    m_changeTo->setFocus();
}

void SpellDialog::answered()
{
    if (m_pass.atEnd())
        accept();
    else
        showWord();
}

void SpellDialog::addWord()
{
    // Even when writing fails, SpellPass::add has already marked the word correct and skipped it,
    // so the dialog moves on anyway.
    if (!m_pass.add()) {
        prompter().message(MessageIcon::Warning,
                           QStringLiteral("The word could not be added to your word list."));
    }
    answered();
}
