#pragma once

#include "documents/editor_document.h"
#include "editing/editor_host.h"
#include "editing/font_lists.h"
#include "shell/settings_store.h"
#include "support/recording_commands.h"
#include "ui/main_timers.h"
#include "ui/startup_sequence.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <functional>

using RecordStep = std::function<void(const QString&)>;

// The main window's commands as the start-up calls them, each written down
// as a step; readconfig does the start-up's part of the real one.
class StartupCommands : public RecordingCommands {
public:
    explicit StartupCommands(RecordStep record)
        : m_record(std::move(record))
    {
    }

    void scanarticles() override { m_record("scanarticles"); }
    void refreshremote() override { m_record("refreshremote"); }
    void setuserdetails(const QString& account) override { m_record("setuserdetails " + account); }
    void accountManager() override { m_record("accountManager"); }
    void playeventsound(const QString& event, SoundMode) override { m_record("sound " + event); }
    void readconfig() override { onReadconfig(); }

    std::function<void()> onReadconfig;

private:
    RecordStep m_record;
};

// The entry in the editor as the start-up changes it, each change written
// down as a step.
class StartupDocument : public EditorDocument {
public:
    explicit StartupDocument(RecordStep record)
        : m_record(std::move(record))
    {
    }

    bool isDirty() override { return false; }
    void clearDirty() override {}
    void newDocument() override { m_record("newEmptyDocument"); }
    void loadFromFile(const QString& path) override { m_record("loadFromFile " + path); }
    void loadFromAddress(const QString& address) override { m_record("load " + address); }
    QString documentHtml() override { return html; }
    void setDocumentHtml(const QString& text) override
    {
        html = text;
        m_record("setDocumentHtml " + text);
    }
    QString bodyContent() override { return html; }
    bool saveToFile(const QString& path) override
    {
        m_record("saveToFile " + path);
        return false;
    }
    void setDocumentTitle(const QString& title) override { m_record("documentTitle " + title); }
    QString titleText() override { return title; }
    void setTitleText(const QString& text) override
    {
        title = text;
        m_record("title " + text);
    }
    // The hidden scratch buffer `txt_editor`.
    void setSourceText(const QString& text) override { sourceText = text; }
    QStringList imageAddresses() override { return {}; }
    void markDirty() override {}

    QString html;
    QString title;
    QString sourceText;

private:
    RecordStep m_record;
};

// A start-up sequence on a plain window with a real editing area (for its
// font lists), writing down which step asked for what, and when
// (milliseconds since the window was "shown").
class StartupFixture {
public:
    struct Call {
        QString what;
        qint64 at;
        bool startupPhase;
        QString firstRunFlag;
    };

    explicit StartupFixture(const QStringList& arguments = {"/NOSPLASH"})
        : commands([this](const QString& what) { record(what); })
        , document([this](const QString& what) { record(what); })
        , window(commands.window)
        , editing(&window, new QWidget(&window))
        , timers(&window)
        , sequence(commands, document, editing, timers, arguments)
    {
        commands.onReadconfig = [this] { readconfig(); };
        clock.start();
    }

    void show()
    {
        clock.restart();
        sequence.runFirstShownSteps();
    }

    // Runs the event loop for `ms`, letting the timers fire.
    static void runFor(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    QStringList names() const
    {
        QStringList list;
        for (const Call& call : calls)
            list << call.what;
        return list;
    }

    const Call* find(const QString& what) const
    {
        for (const Call& call : calls) {
            if (call.what == what)
                return &call;
        }
        return nullptr;
    }

    void record(const QString& what)
    {
        calls.append({what, clock.elapsed(), sequence.startupPhase(), sequence.firstRunFlag()});
    }

    QList<Call> calls;
    StartupCommands commands;
    StartupDocument document;
    QWidget& window;
    EditorHost editing;
    MainTimers timers;
    StartupSequence sequence;
    QElapsedTimer clock;

private:
    // The window's readconfig selects positions in the font lists, so they
    // must be filled by then.
    void readconfig()
    {
        const bool fontsFilled = editing.fontLists()->fontList()->count() > 0;
        record(QString("readconfig fonts=%1 Timer1=%2 Timer2=%3 Timer3=%4")
                   .arg(fontsFilled)
                   .arg(timers.Timer1->isActive())
                   .arg(timers.Timer2->isActive())
                   .arg(timers.Timer3->isActive()));
        sequence.setFirstRunFlag(readSetting("1stinstall"));
        sequence.configRead();
    }
};
