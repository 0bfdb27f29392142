/*
 * Answers each dialog request from a first-in, first-out queue that the test fills through the
 * expect methods. Every request is first logged in m_asked. Then take pops the front of the queue
 * and checks its kind and text. An empty queue or a mismatch adds a line to m_problems, and the
 * caller gets a fallback answer: Closed, nullopt or an empty string. problems() also reports each
 * answer still queued, so it is meant to be read after the code under test has raised all its
 * prompts.
 */
#include "support/scripted_prompter.h"

ScriptedPrompter& ScriptedPrompter::install()
{
    // The reference is taken before the move, because after std::move the unique_ptr no longer
    // points at the object.
    auto scripted = std::make_unique<ScriptedPrompter>();
    ScriptedPrompter& ref = *scripted;
    installPrompter(std::move(scripted));
    return ref;
}

void ScriptedPrompter::expectMessage(const QString& text, Answer answer)
{
    m_queue.append({"message", text, answer});
}

void ScriptedPrompter::expectInput(const QString& label, std::optional<QString> answer)
{
    m_queue.append({"input", label, std::move(answer)});
}

void ScriptedPrompter::expectSaveFile(QString answer)
{
    // The file name is wrapped in an optional so it lands in the same variant alternative as input
    // answers. The empty text makes take skip the text check.
    m_queue.append({"save", QString(), std::optional<QString>(std::move(answer))});
}

void ScriptedPrompter::expectOpenFile(QString answer)
{
    m_queue.append({"open", QString(), std::optional<QString>(std::move(answer))});
}

void ScriptedPrompter::expectColor(std::optional<QColor> answer)
{
    // Stored in the optional<QColor> alternative, which is the one color() reads back with
    // std::get.
    m_queue.append({"color", QString(), answer});
}

// The front entry is popped even when it does not match, so a wrong question uses up one
// expectation. For example, with a message "Save?" queued and an input "Name" asked, the queue
// shrinks by one and the problem reads: expected a message but got a input: "Name". The returned
// pointer refers to m_current, so it stays valid only until the next take.
const ScriptedPrompter::Expected* ScriptedPrompter::take(const QString& kind, const QString& text)
{
    if (m_queue.isEmpty()) {
        m_problems << QString("unexpected %1: \"%2\"").arg(kind, text);
        return nullptr;
    }
    m_current = m_queue.takeFirst();
    if (m_current.kind != kind) {
        m_problems << QString("expected a %1 but got a %2: \"%3\"").arg(m_current.kind, kind, text);
        return nullptr;
    }
    // A queued text that is empty works as a wildcard and matches any asked text.
    if (!m_current.text.isEmpty() && m_current.text != text) {
        m_problems << QString("expected %1 \"%2\" but got \"%3\"").arg(kind, m_current.text, text);
        return nullptr;
    }
    return &m_current;
}

Answer ScriptedPrompter::message(const MessageRequest& request)
{
    m_asked.append({"message", request, {}, {}, {}});
    const Expected* expected = take("message", request.text);
    // The std::get is sound because a matching kind "message" was queued only by expectMessage,
    // which always stores an Answer.
    return expected ? std::get<Answer>(expected->answer) : Answer::Closed;
}

std::optional<QString> ScriptedPrompter::input(const InputRequest& request)
{
    m_asked.append({"input", {}, request, {}, {}});
    const Expected* expected = take("input", request.label);
    return expected ? std::get<std::optional<QString>>(expected->answer) : std::nullopt;
}

QString ScriptedPrompter::saveFileName(const FileRequest& request)
{
    m_asked.append({"save", {}, {}, request, {}});
    const Expected* expected = take("save", QString());
    // value_or covers the empty optional. An unmatched request yields an empty file name, which
    // callers usually treat as a cancelled dialog.
    return expected ? std::get<std::optional<QString>>(expected->answer).value_or(QString())
                    : QString();
}

QString ScriptedPrompter::openFileName(const FileRequest& request)
{
    m_asked.append({"open", {}, {}, request, {}});
    const Expected* expected = take("open", QString());
    return expected ? std::get<std::optional<QString>>(expected->answer).value_or(QString())
                    : QString();
}

std::optional<QColor> ScriptedPrompter::color(const QColor& initial)
{
    m_asked.append({"color", {}, {}, {}, initial});
    const Expected* expected = take("color", QString());
    return expected ? std::get<std::optional<QColor>>(expected->answer) : std::nullopt;
}

QStringList ScriptedPrompter::problems() const
{
    // Leftovers are counted at call time rather than stored, so calling this before the prompts
    // run lists every queued answer.
    QStringList all = m_problems;
    for (const Expected& left : m_queue)
        all << QString("queued %1 never asked: \"%2\"").arg(left.kind, left.text);
    return all;
}

void ScriptedPrompter::reset()
{
    m_queue.clear();
    m_asked.clear();
    m_problems.clear();
}
