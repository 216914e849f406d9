// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckbookList.h"

#include "DataFiles.h"
#include "NumberedError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace Payquill {

namespace {

    const QByteArray Heading = "Payquill checkbooks";
    // The prefix of the second line; the rest of that line is read by folderNamed, so "." there
    // stands for the data folder itself.
    const QByteArray LastUsed = "Last used: ";
    // How the list names the data folder itself.
    const QString DataFolderItself = QStringLiteral(".");

    // "Checkbook 2" and on: the folders the program makes, which it finds again without a list.
    const QRegularExpression FurtherFolder(QStringLiteral("^Checkbook ([1-9][0-9]{0,8})$"));

    // Gives 0 for any name that is not a "Checkbook N" folder. The pattern allows no leading zero
    // and at most nine digits, so "Checkbook 0", "Checkbook 02" and "checkbook 2" all give 0. The
    // largest, 999999999, fits in qint64 with room, so newCheckbookFolder's +1 cannot overflow.
    qint64 furtherNumber(const QString &folder)
    {
        const QRegularExpressionMatch match = FurtherFolder.match(folder);
        return match.hasMatch() ? match.captured(1).toLongLong() : 0;
    }

    // Used for both folders and names. A tab, CR or LF is a control character and would break the
    // tab-separated, line-per-checkbook format of the list.
    bool hasControlCharacter(const QString &text)
    {
        return std::any_of(text.cbegin(), text.cend(),
            [](QChar c) { return c.category() == QChar::Other_Control; });
    }

    std::optional<QString> utf8(QByteArrayView bytes)
    {
        // Stateless decoding of one field on its own. Any invalid UTF-8 sets hasError, and the
        // field is refused rather than kept with replacement characters.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder(bytes);
        if (decoder.hasError())
            return std::nullopt;
        return text;
    }

    // The folder a line names; nothing when no checkbook can be there.
    std::optional<QString> folderNamed(QByteArrayView bytes)
    {
        const std::optional<QString> text = utf8(bytes);
        if (!text)
            return std::nullopt;
        // "." becomes the empty string, the data folder's name in memory. folderText turns it back
        // when writing, so the two round-trip.
        if (*text == DataFolderItself)
            return QString();
        // A folder that could leave the data folder, name Backup or break a line is refused, so
        // the list is damaged at that line.
        if (!isCheckbookFolderName(*text))
            return std::nullopt;
        return text;
    }

    QByteArray folderText(const QString &folder)
    {
        // The data folder's empty name is written as "." so that the folder field before the tab
        // is never empty.
        return (folder.isEmpty() ? DataFolderItself : folder).toUtf8();
    }

    QString folderPath(const DataFiles &files, const QString &folder)
    {
        // The path of the folder that holds the checkbook's settings file, that is, the
        // checkbook's folder. It is used in messages and to test whether that folder is still
        // there.
        return files.forCheckbook(folder).folderOf(SettingsFileName);
    }

    // A folder of the data folder that is one, not a link to one elsewhere.
    bool isRealFolder(const QString &path)
    {
        const QFileInfo info(path);
        // isDir follows links, so a link to a directory passes it; the isSymLink test turns such a
        // link away.
        return info.isDir() && !info.isSymLink();
    }

    // Whether the folder holds a checkbook: its settings, waiting checks or a print run's record,
    // as regular files.
    bool holdsCheckbook(const DataFiles &files, const QString &folder)
    {
        const DataFiles book = files.forCheckbook(folder);
        // Any one of the three files is enough, but only as a regular file. A folder holding
        // nothing but a link to a settings file counts as holding no checkbook.
        for (const QString &name : { SettingsFileName, RegisterFileName, PrintRunFileName }) {
            const QFileInfo info(book.fullPath(name));
            if (info.isFile() && !info.isSymLink())
                return true;
        }
        return false;
    }

    // The folders holding a checkbook: the data folder's own first, then the further ones by
    // their numbers.
    QStringList foldersHoldingCheckbooks(const DataFiles &files)
    {
        QStringList found;
        // The data folder's own checkbook comes first, under the empty name.
        if (holdsCheckbook(files, {}))
            found << QString();
        QStringList further;
        for (const QString &entry :
            QDir(files.folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
            // Only "Checkbook N" folders are searched, and NoSymLinks keeps linked folders out. A
            // folder with any other name is found only through the list.
            if (furtherNumber(entry) > 0 && holdsCheckbook(files, entry))
                further << entry;
        }
        // The sort is by number, not by text. "Checkbook 10" comes after "Checkbook 9", though as
        // strings it would sort before "Checkbook 2".
        std::sort(further.begin(), further.end(),
            [](const QString &a, const QString &b) { return furtherNumber(a) < furtherNumber(b); });
        return found + further;
    }

    // The settings as the folder holds them, for the checkbook's name; a look only, which
    // restores nothing and fails on nothing.
    std::optional<CheckbookSettings> settingsIn(const DataFiles &files, const QString &folder)
    {
        // Read and parse failures throw NumberedError, which is swallowed here. A checkbook whose
        // settings cannot be read then goes by its folder's name.
        try {
            if (const std::optional<QByteArray> bytes
                = files.forCheckbook(folder).readFile(SettingsFileName))
                return parseSettingsFileBytes(*bytes);
        } catch (const NumberedError &) { }
        return std::nullopt;
    }

} // namespace

qsizetype CheckbookList::indexOf(const QString &folder) const
{
    for (qsizetype i = 0; i < checkbooks.size(); ++i) {
        // The comparison is exact and case-sensitive; the empty string matches only the data
        // folder's entry.
        if (checkbooks[i].folder == folder)
            return i;
    }
    return -1;
}

bool isCheckbookFolderName(const QString &folder)
{
    // "." and ".." would name the data folder or its parent, and '/' a path deeper down. Only
    // "Backup" is compared case-insensitively, so "BACKUP" is refused as well.
    return !folder.isEmpty() && folder != u"." && folder != u".." && !folder.contains(u'/')
        && folder.compare(QStringLiteral("Backup"), Qt::CaseInsensitive) != 0
        && !hasControlCharacter(folder);
}

QByteArray checkbookListBytes(const CheckbookList &list)
{
    // For example, lastUsed "Checkbook 2" with entries {"", ""} and {"Checkbook 2", "Household"}
    // gives "Payquill checkbooks\r\nLast used: Checkbook 2\r\n.\t\r\nCheckbook 2\tHousehold\r\n".
    QByteArray bytes = Heading + "\r\n" + LastUsed + folderText(list.lastUsed) + "\r\n";
    for (const CheckbookEntry &entry : list.checkbooks)
        bytes += folderText(entry.folder) + '\t' + entry.name.toUtf8() + "\r\n";
    return bytes;
}

std::optional<CheckbookList> parseCheckbookList(
    QByteArrayView bytes, int *damagedLine, CheckbookList *readable)
{
    CheckbookList list;
    int number = 0;
    const auto damaged = [&] {
        if (damagedLine)
            *damagedLine = qMax(number, 1);
        if (readable)
            *readable = list;
        return std::nullopt;
    };
    while (!bytes.isEmpty()) {
        ++number;
        const QByteArrayView line = takeLine(bytes);
        if (number == 1) {
            if (line != Heading)
                return damaged();
            continue;
        }
        if (number == 2) {
            const std::optional<QString> folder = line.startsWith(LastUsed)
                ? folderNamed(line.sliced(LastUsed.size()))
                : std::nullopt;
            if (!folder)
                return damaged();
            list.lastUsed = *folder;
            continue;
        }
        // Only the first tab splits the line, so the name is everything after it.
        const qsizetype tab = line.indexOf('\t');
        const std::optional<QString> folder = tab < 0 ? std::nullopt : folderNamed(line.first(tab));
        const std::optional<QString> name = tab < 0 ? std::nullopt : utf8(line.sliced(tab + 1));
        if (!folder || !name || hasControlCharacter(*name) || list.indexOf(*folder) >= 0)
            return damaged();
        list.checkbooks.append({ *folder, *name });
    }
    if (number < 2)
        return damaged();
    return list;
}

QString checkbookName(const CheckbookEntry &entry, const std::optional<CheckbookSettings> &settings)
{
    // The user's own name always wins, whatever the settings hold.
    if (!entry.name.isEmpty())
        return entry.name;
    const QString bank = settings ? settings->bankName.trimmed() : QString();
    QString digits;
    if (settings) {
        // Only ASCII digits are kept, so "12-3456-789" gives "123456789".
        for (const QChar c : settings->accountNo) {
            if (c >= u'0' && c <= u'9')
                digits += c;
        }
    }
    // right(4) of fewer digits gives them all: "89" gives "...89".
    const QString account = digits.isEmpty() ? QString() : QStringLiteral("...") + digits.right(4);
    // A bank "Bank" and account "...6789" give "Bank ...6789". When only one of them is present,
    // it stands alone with no space.
    if (!bank.isEmpty() && !account.isEmpty())
        return bank + u' ' + account;
    if (!bank.isEmpty() || !account.isEmpty())
        return bank + account;
    // This is reached only when the checkbook has no settings, or they give neither bank nor
    // digits.
    return entry.folder.isEmpty() ? QStringLiteral("Checkbook 1") : entry.folder;
}

QString checkbookNameIn(const DataFiles &files, const CheckbookEntry &entry)
{
    return checkbookName(entry, settingsIn(files, entry.folder));
}

FoundCheckbooks findCheckbooks(const DataFiles &files)
{
    const QString path = files.fullPath(CheckbooksFileName);
    FoundCheckbooks found;
    CheckbookList &list = found.list;
    std::optional<CheckbookList> kept;
    QString problem; // why the file cannot be taken as it is; empty when it can, or is missing
    try {
        // No bytes means the file is missing: kept and problem both stay empty.
        if (const std::optional<QByteArray> bytes = files.readFile(CheckbooksFileName)) {
            int line = 0;
            // On damage, list still gets the lines before the bad one, so those checkbooks keep
            // the names the user gave them.
            kept = parseCheckbookList(*bytes, &line, &list);
            if (kept)
                list = *kept;
            else
                problem = QStringLiteral("The list of checkbooks %1 is damaged at line %2.")
                              .arg(path)
                              .arg(line);
        }
    } catch (const NumberedError &e) {
        problem
            = QStringLiteral("The list of checkbooks %1 cannot be read: %2.").arg(path, e.text());
    }
    // missing holds only when no file was read and reading it raised no error.
    const bool missing = !kept && problem.isEmpty();

    QStringList notes;
    // A folder that has gone took its checkbook with it: nothing is left to offer.
    for (qsizetype i = list.checkbooks.size() - 1; i >= 0; --i) {
        const CheckbookEntry &entry = list.checkbooks[i];
        // The data folder's own entry is never taken off here, whatever is in it.
        if (entry.folder.isEmpty() || isRealFolder(folderPath(files, entry.folder)))
            continue;
        notes.prepend(
            QStringLiteral("The list named the checkbook %1 in the folder %2, which is "
                           "gone or not a folder; it is taken off the list.")
                .arg(checkbookName(entry, std::nullopt), folderPath(files, entry.folder)));
        list.checkbooks.removeAt(i);
    }
    // Folders on disk but not on the list are appended in foldersHoldingCheckbooks's order. A note
    // per folder is added only when the list was read whole; for a damaged or missing one, the
    // single notice below lists everything.
    for (const QString &folder : foldersHoldingCheckbooks(files)) {
        if (list.indexOf(folder) >= 0)
            continue;
        list.checkbooks.append({ folder, {} });
        if (kept)
            notes << QStringLiteral("The checkbook %1 in %2 was not on the list; it is on it now.")
                         .arg(checkbookNameIn(files, list.checkbooks.last()),
                             folderPath(files, folder));
    }
    // The first checkbook alone is found as the settings load has always found it, restored
    // from Backup; the list is not needed for it.
    if (list.checkbooks.isEmpty()) {
        try {
            // This is tried only when nothing else was found. A failure here leaves the list empty
            // rather than stopping the search.
            if (files.forCheckbook({}).dataFileExists(SettingsFileName))
                list.checkbooks.append(CheckbookEntry {});
        } catch (const NumberedError &) {
            // The main menu's load says what is wrong with the settings file.
        }
    }
    // A last-used folder no longer on the list falls back to the first checkbook, or to empty when
    // none is left.
    if (list.indexOf(list.lastUsed) < 0)
        list.lastUsed = list.checkbooks.isEmpty() ? QString() : list.checkbooks.first().folder;

    const bool furtherOnes = std::any_of(list.checkbooks.cbegin(), list.checkbooks.cend(),
        [](const CheckbookEntry &entry) { return !entry.folder.isEmpty(); });
    // With a list read whole, changed is set only when corrections altered it. With none, a
    // damaged file is always rewritten, but a missing one only when further checkbooks exist. For
    // example, a missing file with only the data folder's checkbook gives changed false.
    found.changed = kept ? list != *kept : !missing || furtherOnes;
    // The notice of a list made again goes first, before the per-folder notes.
    if (!problem.isEmpty() || (missing && furtherOnes)) {
        QString text = problem.isEmpty()
            ? QStringLiteral("The list of checkbooks %1 is missing.").arg(path)
            : problem;
        text += QStringLiteral(" Payquill has made it again from the checkbooks' folders:");
        for (const CheckbookEntry &entry : list.checkbooks)
            text += QStringLiteral("\r\n%1, in %2")
                        .arg(checkbookNameIn(files, entry), folderPath(files, entry.folder));
        // Lines after the damage were never read, so those checkbooks' own names are not known
        // here.
        if (!problem.isEmpty())
            text += QStringLiteral("\r\nA checkbook given a name of its own on a line that "
                                   "could not be read goes by its bank and account again.");
        notes.prepend(text);
    }
    found.notice = notes.join(QStringLiteral("\r\n"));
    return found;
}

QStringList furtherCheckbookFolders(const QString &dataFolder)
{
    const DataFiles files(dataFolder);
    CheckbookList list;
    try {
        if (const std::optional<QByteArray> bytes = files.readFile(CheckbooksFileName)) {
            // A damaged list still gives the folders named before its bad line.
            if (const std::optional<CheckbookList> read
                = parseCheckbookList(*bytes, nullptr, &list))
                list = *read;
        }
    } catch (const NumberedError &) { }
    QStringList folders;
    for (const CheckbookEntry &entry : list.checkbooks) {
        // The data folder itself is left out; only further folders are listed.
        if (!entry.folder.isEmpty())
            folders << folderPath(files, entry.folder);
    }
    for (const QString &entry :
        QDir(dataFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        // Full paths are compared, so a folder both listed and found is given once. Any "Checkbook
        // N" folder counts, even an empty one.
        if (furtherNumber(entry) > 0 && !folders.contains(folderPath(files, entry)))
            folders << folderPath(files, entry);
    }
    return folders;
}

void writeCheckbookList(const DataFiles &files, const CheckbookList &list)
{
    // The whole list is written every time, never just the changed line.
    files.replaceFile(CheckbooksFileName, checkbookListBytes(list));
}

QString newCheckbookFolder(const DataFiles &files, const CheckbookList &list)
{
    // The first checkbook of all goes in the data folder itself: the list is empty and no
    // checkbook files are there.
    if (list.checkbooks.isEmpty() && !holdsCheckbook(files, {}))
        return {};
    // Numbering starts at 2, the data folder's checkbook being the first. Hidden entries, system
    // entries and links are counted, along with plain files.
    qint64 next = 2;
    // Files too: a name taken by anything cannot be made a folder.
    for (const QString &entry :
        QDir(files.folder())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        next = qMax(next, furtherNumber(entry) + 1);
    // Listed folders count too, even when they are gone from disk. For example, a file "Checkbook
    // 5" on disk and "Checkbook 3" on the list give "Checkbook 6".
    for (const CheckbookEntry &entry : list.checkbooks)
        next = qMax(next, furtherNumber(entry.folder) + 1);
    return QStringLiteral("Checkbook %1").arg(next);
}

} // namespace Payquill
