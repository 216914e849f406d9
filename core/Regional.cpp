// SPDX-License-Identifier: GPL-3.0-or-later
#include "Regional.h"

#include <QRegularExpression>

namespace Payquill {

QString Regional::shortDate(QDate date) const
{
    return locale().toString(date, shortDateFormat());
}

QString Regional::todayShortDate() const
{
    const QDate day = today();
    const QLocale here = locale();
    // The empty text forces the first computation, when the kept day and locale still hold their
    // defaults.
    if (day != m_shortDateDay || here != m_shortDateLocale || m_shortDateText.isEmpty()) {
        m_shortDateText = shortDate(day);
        m_shortDateDay = day;
        m_shortDateLocale = here;
    }
    return m_shortDateText;
}

QString Regional::shortDateFormat() const
{
    QString format = locale().dateFormat(QLocale::ShortFormat);
    // The lookarounds match only a lone "yy", so "M/d/yy" becomes "M/d/yyyy" while an existing
    // "yyyy" is left unchanged.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(twoDigitYear, QStringLiteral("yyyy"));
    return format;
}

QString Regional::currency(double amount) const
{
    // An empty symbol makes QLocale use the locale's own currency symbol, and 2 fixes the
    // decimals.
    return locale().toCurrencyString(amount, QString(), 2);
}

SystemRegional::SystemRegional()
    : m_locale(QLocale::system())
{
    if (m_locale.language() == QLocale::C)
        m_locale = QLocale(QLocale::English, QLocale::UnitedStates);
}

QDate SystemRegional::today() const
{
    return QDate::currentDate();
}

} // namespace Payquill
