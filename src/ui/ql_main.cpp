#include "ui/ql_main.h"

#include "shell/settings_store.h"
#include "ui/close_question.h"
#include "ui/startup_sequence.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QTimer>

Tfrm_main::Tfrm_main(const QStringList& arguments, QWidget* parent)
    : QMainWindow(parent)
    , m_timers(this)
    , txt_editor(new QPlainTextEdit(this))
    , m_startup(new StartupSequence(*this, m_timers, arguments, this))
{
    setObjectName("frm_main");
    setWindowTitle("Quillora");
    resize(799, 599);
    txt_editor->setObjectName("txt_editor");
    txt_editor->hide();
    m_startup->runCreationSteps();
}

Tfrm_main::~Tfrm_main() = default;

void Tfrm_main::readconfig()
{
    m_startup->setFirstRunFlag(readSetting("1stinstall"));
    m_startup->configRead();
}

void Tfrm_main::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    m_startup->runFirstShownSteps();
}

void Tfrm_main::closeEvent(QCloseEvent* event)
{
    if (!confirmClose(documentModified(), *this)) {
        event->ignore();
        return;
    }
    playeventsound("exitsound", SoundMode::Wait);
    m_timers.Timer3->stop();
    event->accept();
}
