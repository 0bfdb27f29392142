/*
 * Turns an account name into its folder name and reads `titlesupport` in the two ways the accounts
 * code uses.
 */
#include "core/account_details.h"

QString accountFolderName(const QString& account)
{
    QString folder = account;
    for (QChar& c : folder) {
        // "my blog.com" becomes "my_blog_com".
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(' ') ||
            c == QLatin1Char('.'))
            c = QLatin1Char('_');
    }
    return folder;
}

bool titleSupportFlag(const QString& value)
{
    return value == QLatin1String("1") ||
           value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

bool titleSupportNumber(const QString& value)
{
    bool number = false;
    // "2" and "-1" count as true here but not in titleSupportFlag, while "TRUE" is false here.
    const int n = value.toInt(&number);
    return number && n != 0;
}
