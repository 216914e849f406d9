// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace Payquill {

// Today's date and the regional forms the program writes on a check: the short date and the
// currency format. The system one reads the desktop's settings; tests use a fixed one.
class Regional
{
public:
    virtual ~Regional() = default;

    virtual QDate today() const = 0;
    // Today's date with the time of day, for telling when something happened.
    virtual QDateTime now() const = 0;
    virtual QLocale locale() const = 0;

    // The locale's short date, with the year always in four digits: a check dated "1/5/27"
    // would be ambiguous to a bank.
    QString shortDate(QDate date) const;
    // The format of that date, for a box where a date is typed.
    QString shortDateFormat() const;
    // Today's short date. A print run writes it on every check, so the text is kept until the
    // day or the locale changes.
    QString todayShortDate() const;
    // Currency symbol, digit grouping, two decimals: 1234.5 is "$1,234.50" in the US.
    QString currency(double amount) const;

private:
    mutable QDate m_shortDateDay;
    mutable QLocale m_shortDateLocale;
    mutable QString m_shortDateText;
};

// The desktop's clock and regional settings. The bare C/POSIX locale has no money or date forms
// of its own; the program writes US dollar checks, so it takes US English there.
class SystemRegional final : public Regional
{
public:
    SystemRegional();
    QDate today() const override;
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    QLocale locale() const override { return m_locale; }

private:
    QLocale m_locale;
};

// A fixed day in a fixed locale (US English unless told otherwise), for tests.
class FixedRegional final : public Regional
{
public:
    explicit FixedRegional(
        QDate today, QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates))
        : m_today(today)
        , m_locale(std::move(locale))
    { }
    QDate today() const override { return m_today; }
    QDateTime now() const override { return QDateTime(m_today, QTime(12, 0)); }
    QLocale locale() const override { return m_locale; }
    void setToday(QDate today) { m_today = today; }

private:
    QDate m_today;
    QLocale m_locale;
};

} // namespace Payquill
