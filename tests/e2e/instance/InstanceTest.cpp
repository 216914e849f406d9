// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

const QString Probe = QStringLiteral(INSTANCE_PROBE);

class Copy
{
public:
    Copy(const QString &lockFile, const QString &folder)
    {
        m_process.setProgram(Probe);
        m_process.setArguments({ lockFile, folder });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~Copy()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    void start() { m_process.start(); }
    // What the copy said once it either ran or was refused.
    QString outcome()
    {
        while (!m_output.contains("RUNNING") && !m_output.contains("REFUSED")) {
            if (!m_process.waitForReadyRead(10000))
                break;
            m_output += m_process.readAllStandardOutput();
        }
        return QString::fromLocal8Bit(m_output);
    }
    void killHard()
    {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

bool ran(const QString &outcome)
{
    return outcome.endsWith(u"RUNNING\n");
}
bool refused(const QString &outcome)
{
    return outcome == u"MESSAGE Payquill is already Running!\nREFUSED\n";
}

TEST(SingleInstance, OfTwoCopiesStartedAtTheSameMomentExactlyOneRuns)
{
    for (int round = 0; round < 5; ++round) {
        QTemporaryDir dir;
        const QString lock = dir.filePath(QStringLiteral("payquill.lock"));
        QDir().mkdir(dir.filePath(QStringLiteral("a")));
        QDir().mkdir(dir.filePath(QStringLiteral("b")));
        Copy a(lock, dir.filePath(QStringLiteral("a")));
        Copy b(lock, dir.filePath(QStringLiteral("b")));
        a.start();
        b.start();
        const QString first = a.outcome();
        const QString second = b.outcome();
        EXPECT_TRUE((ran(first) && refused(second)) || (refused(first) && ran(second)))
            << "round " << round << ": " << first.toStdString() << " / " << second.toStdString();
        // Neither copy touched its application folder.
        EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("a"))).isEmpty());
        EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("b"))).isEmpty());
    }
}

TEST(SingleInstance, AKilledFirstCopyDoesNotStopTheNextStart)
{
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("payquill.lock"));
    auto first = std::make_unique<Copy>(lock, dir.path());
    first->start();
    ASSERT_TRUE(ran(first->outcome()));
    {
        Copy refusedCopy(lock, dir.path());
        refusedCopy.start();
        EXPECT_TRUE(refused(refusedCopy.outcome()));
    }
    first->killHard();
    first.reset();

    Copy next(lock, dir.path());
    next.start();
    EXPECT_TRUE(ran(next.outcome()));
}

} // namespace
