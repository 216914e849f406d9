// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <atomic>

namespace Payquill {

// Journals of printed checks as a user's disk may come to hold them, for the tests of what is
// done before checks are added to one. Each needs Qt's SQLite driver, so a QCoreApplication.

// Bytes SQLite does not take for a database at all.
inline const QByteArray NotADatabase
    = QByteArray("These are not the bytes of a database.\n").repeated(200);

// Overwrites the journal's last page: its first page, and so its layout, still reads, but not
// every page does. False when the file is too short to have such a page.
inline bool damageLastPage(const QString &path)
{
    constexpr qsizetype Page = 4096; // SQLite's page size unless told otherwise
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.size() < 3 * Page)
        return false;
    return file.seek(file.size() - Page) && file.write(QByteArray(Page, '\xff')) == Page;
}

// The journal held locked for writing by a connection of its own, as another program holding
// it would, until released or gone.
class JournalLock
{
public:
    explicit JournalLock(const QString &path)
        : m_name(QStringLiteral("journal-lock-%1").arg(++counter()))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        m_held = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    ~JournalLock()
    {
        release();
        QSqlDatabase::removeDatabase(m_name);
    }
    JournalLock(const JournalLock &) = delete;
    JournalLock &operator=(const JournalLock &) = delete;

    bool held() const { return m_held; }
    void release()
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (m_held)
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        db.close();
        m_held = false;
    }

private:
    static std::atomic<int> &counter()
    {
        static std::atomic<int> count = 0;
        return count;
    }

    QString m_name;
    bool m_held = false;
};

} // namespace Payquill
