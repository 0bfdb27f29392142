/*
 * Formats a byte total as MB, KB and bytes. hundredths divides in exact integers with half-to-even
 * rounding, and shortestDecimal prints the result without trailing zeros.
 */
#include "documents/size_text.h"

#include <QLocale>

namespace {

// total / divisor in hundredths, rounded half to even, in exact integers.
qint64 hundredths(qint64 total, qint64 divisor)
{
    const qint64 scaled = total * 100;
    qint64 quotient = scaled / divisor;
    const qint64 twiceRemainder = (scaled % divisor) * 2;
    // Rounds up past the half, or at exactly half when the quotient is odd. Example: 1536 bytes
    // over 1024 gives 153600 / 1024 = 150 with no remainder, so 150.
    if (twiceRemainder > divisor || (twiceRemainder == divisor && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

QString shortestDecimal(qint64 hundredthsValue)
{
    QString text = QString::number(hundredthsValue / 100);
    qint64 fraction = hundredthsValue % 100;
    if (fraction == 0)
        return text;
    QString digits = QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
    // "50" becomes "5", so 150 hundredths prints as "1.5". "05" keeps its zero.
    if (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return text + QLocale().decimalPoint() + digits;
}

} // namespace

QString sizetext(qint64 total)
{
    qint64 mb = 0;
    // Totals of 1024 or less skip the division: 1024 shows as "0 MB / 1 KB / 1024 Bytes".
    qint64 kb = 100;
    if (total > 1024) {
        mb = hundredths(total, 1048576);
        kb = hundredths(total, 1024);
    }
    return shortestDecimal(mb) + QStringLiteral(" MB / ") + shortestDecimal(kb) +
           QStringLiteral(" KB / ") + QString::number(total) + QStringLiteral(" Bytes");
}
