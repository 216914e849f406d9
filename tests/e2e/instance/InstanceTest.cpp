// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <memory>

namespace {

const QString Probe = QStringLiteral(INSTANCE_PROBE);

// The environment every copy starts with: the test's own, with the system's messages in English.
QProcessEnvironment baseEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return env;
}

// One copy of the program, started on a data folder.
class Copy
{
public:
    explicit Copy(const QString &folder, const QStringList &options = {},
        const QProcessEnvironment &env = baseEnvironment())
    {
        m_process.setProgram(Probe);
        m_process.setArguments(QStringList { folder } + options);
        m_process.setProcessEnvironment(env);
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
            if (!m_process.waitForReadyRead(30000))
                break;
            m_output += m_process.readAllStandardOutput();
        }
        return QString::fromLocal8Bit(m_output);
    }
    int exitCode()
    {
        m_process.waitForFinished(30000);
        return m_process.state() == QProcess::NotRunning ? m_process.exitCode() : -1;
    }
    // The process id of the program this copy started with --start-child, 0 when none.
    pid_t child()
    {
        const QString said = outcome();
        const qsizetype at = said.indexOf(u"CHILD ");
        return at < 0 ? 0 : pid_t(said.mid(at + 6).section(u'\n', 0, 0).toLongLong());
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

bool alive(pid_t pid)
{
    return pid > 0 && ::kill(pid, 0) == 0;
}

// A copy's own runtime, temporary and home folders, so the two copies agree on nothing but the
// data folder.
QProcessEnvironment ownEnvironment(const QTemporaryDir &dir, const QString &name)
{
    QProcessEnvironment env = baseEnvironment();
    const std::pair<const char *, const char *> folders[]
        = { { "XDG_RUNTIME_DIR", "runtime" }, { "TMPDIR", "tmp" }, { "HOME", "home" } };
    for (const auto &[variable, folder] : folders) {
        const QString path = dir.filePath(name + u'-' + QLatin1String(folder));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QLatin1String(variable), path);
    }
    return env;
}

TEST(SingleInstance, OfTwoCopiesOnOneFolderExactlyOneRunsWhateverTheirEnvironments)
{
    for (int round = 0; round < 5; ++round) {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("data"));
        QDir().mkdir(data);
        Copy a(data, {}, ownEnvironment(dir, QStringLiteral("a")));
        Copy b(data, {}, ownEnvironment(dir, QStringLiteral("b")));
        a.start();
        b.start();
        const QString first = a.outcome();
        const QString second = b.outcome();
        EXPECT_TRUE((ran(first) && refused(second)) || (refused(first) && ran(second)))
            << "round " << round << ": " << first.toStdString() << " / " << second.toStdString();
        // Neither copy left a file in the data folder.
        EXPECT_TRUE(QDir(data).isEmpty()) << QDir(data).entryList().join(u' ').toStdString();
    }
}

TEST(SingleInstance, ASecondCopyIsRefusedOnTheSameFolderByAnyNameAndRunsOnAnother)
{
    const struct
    {
        const char *folder;
        bool runs;
    } cases[] = {
        { "data", false },
        { "link-to-data", false },
        { "data/", false },
        { "other", true },
    };
    QTemporaryDir dir;
    QDir().mkdir(dir.filePath(QStringLiteral("data")));
    QDir().mkdir(dir.filePath(QStringLiteral("other")));
    ASSERT_TRUE(QFile::link(
        dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("link-to-data"))));
    Copy first(dir.filePath(QStringLiteral("data")));
    first.start();
    ASSERT_TRUE(ran(first.outcome()));
    for (const auto &c : cases) {
        Copy second(dir.filePath(QString::fromLatin1(c.folder)));
        second.start();
        const QString said = second.outcome();
        EXPECT_TRUE(c.runs ? ran(said) : refused(said)) << c.folder << ": " << said.toStdString();
    }
}

TEST(SingleInstance, AKilledFirstCopyDoesNotStopTheNextStart)
{
    QTemporaryDir dir;
    auto first = std::make_unique<Copy>(dir.path());
    first->start();
    ASSERT_TRUE(ran(first->outcome()));
    {
        Copy refusedCopy(dir.path());
        refusedCopy.start();
        EXPECT_TRUE(refused(refusedCopy.outcome()));
    }
    first->killHard();
    first.reset();

    Copy next(dir.path());
    next.start();
    EXPECT_TRUE(ran(next.outcome()));
}

TEST(SingleInstance, AProgramACopyStartedDoesNotHoldTheFolderOnceTheCopyIsGone)
{
    QTemporaryDir dir;
    auto first
        = std::make_unique<Copy>(dir.path(), QStringList { QStringLiteral("--start-child") });
    first->start();
    ASSERT_TRUE(ran(first->outcome()));
    const pid_t child = first->child();
    ASSERT_TRUE(alive(child));
    first->killHard();
    first.reset();

    Copy next(dir.path());
    next.start();
    const QString said = next.outcome();
    EXPECT_TRUE(alive(child)); // it outlived the copy, and still the folder was free
    ::kill(child, SIGKILL);
    EXPECT_TRUE(ran(said)) << said.toStdString();
}

TEST(SingleInstance, AFolderThatCannotBeOpenedIsNamedWithTheSystemsReason)
{
    const struct
    {
        const char *folder;
        int error;
    } cases[] = {
        { "missing", ENOENT },
        { "a-file", ENOTDIR },
    };
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("a-file")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const auto &c : cases) {
        const QString folder = dir.filePath(QString::fromLatin1(c.folder));
        Copy copy(folder);
        copy.start();
        EXPECT_EQ(copy.outcome(),
            QStringLiteral("MESSAGE Cannot open the data folder \"%1\" to check that no other copy "
                           "of Payquill uses it: %2.\nREFUSED\n")
                .arg(folder, qt_error_string(c.error)))
            << c.folder;
        EXPECT_EQ(copy.exitCode(), 1) << c.folder;
    }
    // Nothing was made in place of the missing folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { QStringLiteral("a-file") });
}

// What a copy ended between writing a replacement file and renaming it left in the folder.
const QStringList Leftovers { QStringLiteral("Payquill.txt.AbCdEf"),
    QStringLiteral("TempRegister.txt.GhIjKl"), QStringLiteral("PrintRun.txt.MnOpQr"),
    QStringLiteral("PrinterOffsets.txt.StUvWx"), QStringLiteral("Temp.url.YzAbCd") };
// Files of the folder that are no leftovers, however like one.
const QStringList NoLeftovers { QStringLiteral("Payquill.txt"), QStringLiteral("Notes.txt.AbCdEf"),
    QStringLiteral("Payquill.txt.AbCd12") };

void plant(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        QFile file(folder + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
        file.write("left");
    }
}

// Names in order, as one text a failure shows whole.
std::string listed(QStringList names)
{
    names.sort();
    return names.join(u' ').toStdString();
}

std::string entries(const QString &folder)
{
    return listed(QDir(folder).entryList(QDir::Files | QDir::Hidden));
}

// The copy that holds the folder removes what a killed copy left; a copy refused at start
// touches nothing, since a running copy's replacement could be on its way.
TEST(SingleInstance, OnlyTheCopyHoldingTheFolderRemovesWhatAKilledCopyLeft)
{
    QTemporaryDir dir;
    plant(dir.path(), Leftovers + NoLeftovers);
    Copy first(dir.path());
    first.start();
    ASSERT_TRUE(ran(first.outcome()));
    EXPECT_EQ(entries(dir.path()), listed(NoLeftovers));

    plant(dir.path(), Leftovers);
    Copy second(dir.path());
    second.start();
    EXPECT_TRUE(refused(second.outcome()));
    EXPECT_EQ(entries(dir.path()), listed(Leftovers + NoLeftovers));
}

// The real program, in a folder of its own, does the same when it starts.
TEST(SingleInstance, TheProgramRemovesWhatAKilledCopyLeftWhenItStarts)
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("payquill"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PAYQUILL_EXE), program));
    plant(dir.path(), Leftovers + NoLeftovers);
    QProcess process;
    QProcessEnvironment env = ownEnvironment(dir, QStringLiteral("program"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted());
    const std::string expected = listed(NoLeftovers + QStringList { QStringLiteral("payquill") });
    // Polled, as the program says nothing on starting; a fault shows as the whole wait.
    for (int i = 0; i < 300 && entries(dir.path()) != expected; ++i)
        QThread::msleep(100);
    EXPECT_EQ(entries(dir.path()), expected);
    EXPECT_EQ(process.state(), QProcess::Running);
    process.kill();
    process.waitForFinished(5000);
}

} // namespace
