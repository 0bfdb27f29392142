/*
 * Converts a template between the text a server sent and the text to send back, and recognises
 * fault texts that mean the server has no template methods.
 */
#include "editing/template_text.h"

#include <QRegularExpression>

QString restoreTemplateBrackets(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    return text;
}

QString templateTextToSave(const QString& loaded, const QString& edited)
{
    QString shown = loaded;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // An unchanged text goes back exactly as loaded, and its brackets are left alone.
    if (edited == shown)
        return loaded;
    QString text = edited;
    // If the loaded text had any "\r\n", every "\n" of the edit becomes "\r\n".
    if (loaded.contains(QLatin1String("\r\n")))
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return restoreTemplateBrackets(text);
}

bool lacksTemplateCalls(const QString& faultText)
{
    static const QRegularExpression missingCall(
        QStringLiteral("blogger\\.(get|set)Template\\b.*\\b(does not exist|not found|"
                       "not supported|unknown)|\\b(unknown|unsupported) method\\b.*"
                       "blogger\\.(get|set)Template\\b|^method not found"),
        QRegularExpression::CaseInsensitiveOption);
    // Trimmed so that leading whitespace does not stop "^method not found" from matching.
    return missingCall.match(faultText.trimmed()).hasMatch();
}
