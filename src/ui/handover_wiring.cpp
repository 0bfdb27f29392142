#include "ui/handover_wiring.h"

#include "documents/document_commands.h"
#include "documents/editor_document.h"
#include "platform/handover_listener.h"
#include "platform/instance_lock.h"
#include "ui/close_question.h"
#include "ui/startup_sequence.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {
const QString kInstanceName = QStringLiteral("QuilloraMutex_QL");
// How often a hand-over that arrived under an open dialog looks again.
constexpr int kDialogRecheck = 250;
} // namespace

HandoverWiring::HandoverWiring(QWidget& window, DocumentCommands& documents,
                               EditorDocument& document, StartupSequence& startup)
    : QObject(&window)
    , m_window(window)
    , m_documents(documents)
    , m_document(document)
    , m_startup(startup)
{
    if (!InstanceLock::isHeldByThisProcess(kInstanceName))
        return;
    auto* listener = new HandoverListener(this);
    connect(listener, &HandoverListener::argumentsHandedOver, this, &HandoverWiring::takeArguments);
    listener->listen(InstanceLock::socketFileName(kInstanceName));
}

void HandoverWiring::takeArguments(const QStringList& arguments)
{
    bringWindowToFront();
    if (arguments.isEmpty())
        return;
    const bool waiting = !m_pending.isEmpty();
    m_pending = arguments;
    if (!waiting)
        startEntry();
}

// A dialog the user is working in (publishing, the Account manager, a
// question) is finished first; the entry it works on is not pulled away under
// it.
void HandoverWiring::startEntry()
{
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kDialogRecheck, this, &HandoverWiring::startEntry);
        return;
    }
    if (!confirmClose(m_document.isDirty(), [this] { return m_documents.savedocument(); })) {
        m_pending.clear();
        return;
    }
    // The answer is given: the New document command must not ask again.
    m_document.clearDirty();
    connect(
        &m_documents, &DocumentCommands::newDocumentReady, this,
        [this] {
            const QStringList arguments = std::exchange(m_pending, {});
            m_startup.startEntryFrom(arguments);
        },
        Qt::SingleShotConnection);
    m_documents.newdocument();
}

void HandoverWiring::bringWindowToFront()
{
    m_window.setWindowState(m_window.windowState() & ~Qt::WindowMinimized);
    m_window.show();
    m_window.raise();
    m_window.activateWindow();
}
