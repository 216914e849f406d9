// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFolder.h"
#include "DataTestSupport.h"

#include <QDirIterator>

#include <map>
#include <pwd.h>
#include <string>

using namespace Payquill;

namespace {

// Environment variables set for one test and put back after it.
class Environment
{
public:
    Environment() = default;
    Environment(const Environment &) = delete;
    Environment &operator=(const Environment &) = delete;
    ~Environment()
    {
        for (const auto &[name, value] : m_saved) {
            if (value)
                qputenv(name.c_str(), *value);
            else
                qunsetenv(name.c_str());
        }
    }
    void set(const char *name, const QString &value)
    {
        remember(name);
        qputenv(name, QFile::encodeName(value));
    }
    void unset(const char *name)
    {
        remember(name);
        qunsetenv(name);
    }

private:
    void remember(const char *name)
    {
        if (!m_saved.contains(name))
            m_saved[name]
                = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }
    std::map<std::string, std::optional<QByteArray>> m_saved;
};

constexpr uid_t Nobody = 65534;
constexpr auto OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The call's answer as another user sees it: root writes through any permission bits, so a root
// test asks as nobody (with the given user id, when one is given).
DataFolder inChild(const std::function<DataFolder()> &call, uid_t asUser = Nobody)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return { {}, QStringLiteral("no pipe") };
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe[0]);
        if (::geteuid() == 0 && (::setgid(asUser) != 0 || ::setuid(asUser) != 0))
            ::_exit(2);
        const DataFolder answer = call();
        const QByteArray bytes = (answer.path + u'\n' + answer.problem).toUtf8();
        const bool written = ::write(pipe[1], bytes.constData(), bytes.size()) == bytes.size();
        ::_exit(written ? 0 : 3);
    }
    ::close(pipe[1]);
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    ::close(pipe[0]);
    int status = -1;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0)
        return { {}, QStringLiteral("the child failed") };
    const QString text = QString::fromUtf8(bytes);
    return { text.section(u'\n', 0, 0), text.section(u'\n', 1) };
}

// A program folder the user may write to keeps the files beside the program, as always; one the
// user may not write to sends them to the user's own data folder, made for the owner alone.
TEST(DataFolder, IsBesideTheProgramWhenItMayWriteThereElseTheUsersOwn)
{
    QTemporaryDir program;
    QTemporaryDir home;
    QFile::setPermissions(home.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    Environment environment;
    environment.set("XDG_DATA_HOME", home.path());
    const QString perUser = home.filePath(QStringLiteral("Payquill"));
    ASSERT_EQ(perUserDataFolder().toStdString(), perUser.toStdString());

    EXPECT_EQ(chooseDataFolder(program.path(), Installation::OwnFolder).path.toStdString(),
        program.path().toStdString());
    EXPECT_FALSE(QFileInfo::exists(perUser)) << "the user's folder is made only when needed";

    // The same program folder, for a user who may not write there.
    QFile::setPermissions(program.path(),
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
            | QFileDevice::ExeOther);
    const DataFolder chosen
        = inChild([&] { return chooseDataFolder(program.path(), Installation::OwnFolder); });
    EXPECT_EQ(chosen.path.toStdString(), perUser.toStdString());
    EXPECT_EQ(chosen.problem.toStdString(), "");
    EXPECT_TRUE(QFileInfo(perUser).isDir());
    EXPECT_EQ(permissionBits(perUser), 0700u);
    QFile::setPermissions(program.path(), OwnerOnly);
}

// The system's package puts the program where root may write too: its files are in the user's
// own data folder whoever runs it, and nothing is ever made beside the program.
TEST(DataFolder, ThePackagesProgramAlwaysKeepsItsFilesInTheUsersOwn)
{
    const struct
    {
        const char *name;
        Installation installation;
        bool besideTheProgram;
    } cases[] = {
        { "a folder of its own", Installation::OwnFolder, true },
        { "the system's package", Installation::SystemPackage, false },
    };
    for (const auto &c : cases) {
        QTemporaryDir program;
        QTemporaryDir home;
        Environment environment;
        environment.set("XDG_DATA_HOME", home.path());
        const QString perUser = home.filePath(QStringLiteral("Payquill"));
        const QString expected = c.besideTheProgram ? program.path() : perUser;

        const DataFolder seen = dataFolderFor(program.path(), c.installation);
        EXPECT_EQ(seen.path.toStdString(), expected.toStdString()) << c.name;
        EXPECT_EQ(seen.problem.toStdString(), "") << c.name;
        EXPECT_FALSE(QFileInfo::exists(perUser)) << c.name << ": made without being asked";

        const DataFolder chosen = chooseDataFolder(program.path(), c.installation);
        EXPECT_EQ(chosen.path.toStdString(), expected.toStdString()) << c.name;
        EXPECT_EQ(chosen.problem.toStdString(), "") << c.name;
        EXPECT_EQ(QFileInfo(perUser).isDir(), !c.besideTheProgram) << c.name;
        EXPECT_TRUE(QDir(program.path()).isEmpty()) << c.name;
    }
}

// XDG_DATA_HOME counts only as a full path; else the folder is under the home folder, which is
// HOME when that is a full path and else the one the password database gives; with none of them
// there is no folder rather than one made up.
TEST(DataFolder, PerUserFolderFollowsTheXdgRules)
{
    const struct
    {
        const char *name;
        QString xdgDataHome;
        QString home;
        QString passwordHome;
        QString expected;
        bool databaseAsked;
    } cases[] = {
        { "XDG_DATA_HOME", "/data", "/home/ann", "/home/pw", "/data/Payquill", false },
        { "XDG_DATA_HOME ending in a slash", "/data/", "/home/ann", "/home/pw", "/data/Payquill",
            false },
        { "XDG_DATA_HOME without a home", "/data", "", "", "/data/Payquill", false },
        { "no XDG_DATA_HOME", "", "/home/ann", "/home/pw", "/home/ann/.local/share/Payquill",
            false },
        { "a relative XDG_DATA_HOME", "data", "/home/ann", "/home/pw",
            "/home/ann/.local/share/Payquill", false },
        { "HOME the root folder", "", "/", "/home/pw", "/.local/share/Payquill", false },
        { "no HOME", "", "", "/home/pw", "/home/pw/.local/share/Payquill", true },
        { "a relative HOME", "", "ann", "/home/pw", "/home/pw/.local/share/Payquill", true },
        { "both relative", "data", "ann", "/home/pw", "/home/pw/.local/share/Payquill", true },
        { "no home anywhere", "", "", "", "", true },
        { "a relative home in the database", "", "", "pw", "", true },
    };
    for (const auto &c : cases) {
        bool asked = false;
        const QString folder = perUserDataFolder(c.xdgDataHome, c.home, [&] {
            asked = true;
            return c.passwordHome;
        });
        EXPECT_EQ(folder.toStdString(), c.expected.toStdString()) << c.name;
        EXPECT_EQ(asked, c.databaseAsked) << c.name;
    }
}

// Without HOME the folder is under the home the password database gives this user; a user it
// does not know is told there is no folder, in words, and nothing is made.
TEST(DataFolder, WithoutHomeThePasswordDatabaseSaysOrTheUserIsTold)
{
    Environment environment;
    environment.unset("HOME");
    environment.unset("XDG_DATA_HOME");
    QTemporaryDir program;
    const passwd *entry = ::getpwuid(::getuid());
    if (entry && entry->pw_dir && entry->pw_dir[0] == '/') {
        EXPECT_EQ(perUserDataFolder().toStdString(),
            QDir::cleanPath(QFile::decodeName(entry->pw_dir) + "/.local/share/Payquill")
                .toStdString());
    }

    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can become a user the password database does not know";
    uid_t unknown = 54321;
    while (::getpwuid(unknown))
        ++unknown;
    QFile::setPermissions(program.path(), OwnerOnly);
    for (const Installation installation :
        { Installation::OwnFolder, Installation::SystemPackage }) {
        const DataFolder chosen
            = inChild([&] { return chooseDataFolder(program.path(), installation); }, unknown);
        EXPECT_EQ(chosen.path.toStdString(), "");
        EXPECT_EQ(chosen.problem.toStdString(),
            "Payquill cannot tell where to keep your checkbook files: HOME does not name your "
            "home folder by its full path, and the system's list of users gives none for you.");
        EXPECT_EQ(inChild([&] { return dataFolderFor(program.path(), installation); }, unknown)
                      .problem.toStdString(),
            chosen.problem.toStdString());
    }
    EXPECT_TRUE(QDir(program.path()).isEmpty());
}

// A folder that cannot serve is named with what is wrong and where, in sentences, at the start
// of the window and, when it can be told without making anything, on the command line.
TEST(DataFolder, AFolderThatCannotServeIsNamedWithWhatIsWrongAndWhere)
{
    const bool root = ::geteuid() == 0;
    const auto closed = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    const auto open = OwnerOnly | QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
        | QFileDevice::ExeOther;
    const struct
    {
        const char *name;
        const char *dataHome; // XDG_DATA_HOME, in the test's folder
        std::function<void(const QDir &dir)> make;
        const char *problem; // %1 the data folder, %2 the test's folder
        bool toldWithoutMaking;
        bool anotherUsers; // the data folder is root's; the user is nobody
    } cases[] = {
        { "missing: made for its owner alone", "share", [](const QDir &) {}, "", false, false },
        { "a file in its place", "share",
            [](const QDir &dir) {
                dir.mkdir(QStringLiteral("share"));
                writeBytes(dir.filePath(QStringLiteral("share/Payquill")), "x");
            },
            "Payquill cannot keep your checkbook files in \"%1\": it is not a folder.", true,
            false },
        { "a file above it", "share",
            [](const QDir &dir) { writeBytes(dir.filePath(QStringLiteral("share")), "x"); },
            "Payquill cannot keep your checkbook files in \"%1\": it cannot be made, as "
            "\"%2/share\" is not a folder.",
            false, false },
        { "the folder above it closed", "share",
            [&](const QDir &dir) {
                dir.mkdir(QStringLiteral("share"));
                QFile::setPermissions(dir.filePath(QStringLiteral("share")), closed);
            },
            "Payquill cannot keep your checkbook files in \"%1\": it cannot be made (Permission "
            "denied).",
            false, false },
        { "a missing folder above it, in a closed one", "share/deeper",
            [&](const QDir &dir) {
                dir.mkdir(QStringLiteral("share"));
                QFile::setPermissions(dir.filePath(QStringLiteral("share")), closed);
            },
            "Payquill cannot keep your checkbook files in \"%1\": the folder "
            "\"%2/share/deeper\" above it cannot be made (Permission denied).",
            false, false },
        { "closed to writing", "share",
            [&](const QDir &dir) {
                dir.mkpath(QStringLiteral("share/Payquill"));
                QFile::setPermissions(dir.filePath(QStringLiteral("share/Payquill")), closed);
            },
            "Payquill cannot keep your checkbook files in \"%1\": it cannot be written to.", true,
            false },
        { "another user's, open to all", "share",
            [&](const QDir &dir) {
                dir.mkpath(QStringLiteral("share/Payquill"));
                QFile::setPermissions(dir.filePath(QStringLiteral("share/Payquill")), open);
            },
            "Payquill cannot keep your checkbook files in \"%1\": it belongs to another user, "
            "root.",
            true, true },
    };
    for (const auto &c : cases) {
        if (c.anotherUsers && !root)
            continue; // only root can give the test's user a folder of someone else's
        QTemporaryDir temporary;
        const QDir dir(temporary.path());
        const QString dataHome = dir.filePath(QString::fromLatin1(c.dataHome));
        const QString folder = dataHome + QStringLiteral("/Payquill");
        c.make(dir);
        // As root, the user is nobody, and what the test made is nobody's but for the row's.
        if (root) {
            QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                QDirIterator::Subdirectories);
            QStringList paths { dir.path() };
            while (it.hasNext())
                paths << it.next();
            for (const QString &path : paths) {
                if (!(c.anotherUsers && path == folder)) {
                    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);
                }
            }
        }
        Environment environment;
        environment.set("XDG_DATA_HOME", dataHome);
        const QString expected = QString::fromUtf8(c.problem).arg(folder, dir.path());

        const DataFolder seen
            = inChild([&] { return dataFolderFor(dir.path(), Installation::SystemPackage); });
        EXPECT_EQ(seen.path.toStdString(), folder.toStdString()) << c.name;
        EXPECT_EQ(seen.problem.toStdString(), c.toldWithoutMaking ? expected.toStdString() : "")
            << c.name;

        const DataFolder chosen
            = inChild([&] { return chooseDataFolder(dir.path(), Installation::SystemPackage); });
        EXPECT_EQ(chosen.path.toStdString(), folder.toStdString()) << c.name;
        EXPECT_EQ(chosen.problem.toStdString(), expected.toStdString()) << c.name;
        if (chosen.problem.isEmpty()) {
            EXPECT_TRUE(QFileInfo(folder).isDir()) << c.name;
            EXPECT_EQ(permissionBits(folder), 0700u) << c.name;
        }
        QFile::setPermissions(dir.filePath(QStringLiteral("share")), OwnerOnly);
    }
}

} // namespace
