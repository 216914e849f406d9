// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The data files hold one byte per character in Windows-1252, the single-byte set they were
// always written in. Every byte decodes to one character and encodes back to itself; the five
// bytes the code page leaves undefined stand for the C1 controls of the same value, as Windows
// reads them.

// One byte per character. A character the code page cannot hold becomes one "?", a character
// outside the Basic Multilingual Plane (a surrogate pair) included. Texts are composed first, so
// "e" followed by a combining acute accent is stored as the single byte for "é".
QByteArray toWindows1252(QStringView text);
QString fromWindows1252(QByteArrayView bytes);
