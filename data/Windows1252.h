// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace Payquill {

// The data files hold one byte per character in Windows-1252, the single-byte set they were
// always written in. Every byte decodes to one character and encodes back to itself; the five
// bytes the code page leaves undefined stand for the C1 controls of the same value, as Windows
// reads them.

// One byte per character. A character the code page cannot hold becomes one "?", a character
// outside the Basic Multilingual Plane (a surrogate pair) included. Texts are composed first, so
// "e" followed by a combining acute accent is stored as the single byte for "é".
QByteArray toWindows1252(QStringView text);
QString fromWindows1252(QByteArrayView bytes);

// Whether a text can go into a data file as it is and read back the same: every character has
// its byte in the code page, and none is a control character (a line break would end a
// settings line early). Decomposed accents count as the composed letter they make.
bool isStorableText(QStringView text);
// The characters that keep a text from being storable, each once, in the order they come.
QList<char32_t> unstorableCharacters(QStringView text);
// The same, named for the user: "a line break" (CR and LF alike), "a tab", "the control
// character U+0007", or the character itself in double quotes; each name once.
QStringList unstorableCharacterNames(QStringView text);

} // namespace Payquill
