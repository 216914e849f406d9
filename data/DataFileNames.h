// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace Payquill {

// The names of the program's files in the data folder, in one place for everything that must
// know them all: the start that clears what an interrupted replacement left, and an export that
// never replaces one of them.

// The checkbook (SettingsFile.h).
inline const QString SettingsFileName = QStringLiteral("Payquill.txt");

// What the user chose for the checkbook beside its five settings (CheckbookOptions.h).
inline const QString CheckbookOptionsFileName = QStringLiteral("PayquillOptions.txt");

// The checks entered and not yet printed (CheckRegister.h), and beside them what must not be
// lost but cannot print: the bytes of an unfinished record, and checks the user set aside.
inline const QString RegisterFileName = QStringLiteral("TempRegister.txt");
inline const QString DamagedTailFileName = QStringLiteral("TempRegister.damaged");
inline const QString SetAsideFileName = QStringLiteral("TempRegister.setaside");

// What a print run leaves to be done (PrintRunRecord.h).
inline const QString PrintRunFileName = QStringLiteral("PrintRun.txt");

// The files of one checkbook, which live in its folder (CheckbookList.h): the first checkbook's in
// the data folder itself, as they always have, each further one's in a folder of its own inside
// it. Every other file is the data folder's, shared by the checkbooks.
inline const QStringList CheckbookFileNames = { SettingsFileName, CheckbookOptionsFileName,
    RegisterFileName, DamagedTailFileName, SetAsideFileName, PrintRunFileName };

// The list of the checkbooks and the one used last (CheckbookList.h).
inline const QString CheckbooksFileName = QStringLiteral("PayquillCheckbooks.txt");

// The journal of printed checks (CheckJournal.h); SQLite keeps its side files under this name
// with an ending added.
inline const QString JournalFileName = QStringLiteral("PayquillJournal.db");

// The printers' offsets (printing/PrinterOffsets.h).
inline const QString PrinterOffsetsFileName = QStringLiteral("PrinterOffsets.txt");

// The short-lived internet shortcut a web page is opened through (ui/toolkit/WebPages.h).
inline const QString ShortcutFileName = QStringLiteral("Temp.url");

} // namespace Payquill
