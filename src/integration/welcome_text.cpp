/*
 * Holds the blog introduction as fixed lines and derives the short form by cutting the joined text
 * at the first "After".
 */
#include "integration/welcome_text.h"

QStringList welcomeLines()
{
    return {
        "",
        "A blog is basically a journal/diary that is available on the web. The activity ",
        "of  updating a blog is \"blogging\" and someone who keeps a blog is a ",
        "\"blogger.\" ",
        "Blogs are typically updated daily using software that allows people with ",
        "little or  no technical background to update and maintain the blog. Postings ",
        "on a ",
        "blog are almost always arranged in chronological order with the most recent ",
        "additions featured most prominently. ",
        "",
        "After you close this window you will be presented with an account setup ",
        "window.  Select the blog site you would like to use by selecting the signup ",
        "to select Blog Service at the bottom of the window.  If you already have an ",
        "account, select the site you are signed up with and click next page.",
        "",
        "Happy blogging.",
    };
}

QStringList shortWelcomeLines()
{
    const QString text = welcomeLines().join('\n');
    // Example: the part before "After" ends with "prominently. \n\n", and splitting it gives that
    // line followed by two empty strings. Dropping the last one leaves a single blank line before
    // "Happy Blogging". With no "After" at all, left(-1) keeps the whole text.
    QStringList lines = text.left(text.indexOf(QStringLiteral("After"))).split('\n');
    // What is left ends with a line break, which closes its last line rather
    // than opening another.
    if (lines.last().isEmpty())
        lines.removeLast();
    // The text already opens with an empty line, so these two give three blank lines before the
    // first sentence.
    lines.prepend(QString());
    lines.prepend(QString());
    lines.append(QStringLiteral("Happy Blogging"));
    return lines;
}
