// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckStyle.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace Payquill {

class Printer;
class Regional;

// What a check is drawn with: the printer, the day and regional forms, the form's style, the
// account number the wallet form's stub prints, and whether the amount prints protected
// (protectedFigures, protectedWordsLine).
struct CheckLayoutContext
{
    Printer &printer;
    const Regional &regional;
    CheckStyle style;
    QString accountNo;
    bool protectAmounts = false;
};

// The texts one check prints.
struct CheckTexts
{
    QString date;
    QString payee;
    QString amount;
    QString words;
    QString memo;
};

// The texts of a check from the register's fields as stored: today's date, the amount in the
// currency format and in words. Throws NumberedError when the amount does not read as a currency
// value or cannot be written in words; a run asks this of every check before it prints one.
CheckTexts prepareCheck(
    const Regional &regional, const QString &payee, const QString &amount, const QString &memo);

// Draws one check at slot 1, 2 or 3 (from the top) of the form sheet: every field of the style
// at its place, with today's date, the payee, the amount and the amount in words, the memo, and
// on the wallet form the stub's. The texts are the register's fields as stored. Throws
// NumberedError when the slot is not 1 to 3 or the amount does not read as a currency value,
// before anything is drawn.
void printCheck(const CheckLayoutContext &context, const QString &payee, const QString &amount,
    const QString &memo, qint16 checkSlot);

// Throws NumberedError InvalidCall, as printCheck does, for a slot that is not 1 to 3.
void requireCheckSlot(qint16 checkSlot);

enum class CheckField { Date, Payee, Amount, Words, Memo, AccountNo };

// Where a field of a check stands, in twips from the printable area's corner: the point its
// text starts from (Left) or ends at (Right), at the text's top. A field with a wrap width is
// broken into lines within it, each starting at x. The amount's box ends at its x and is
// boxWidth wide: protected figures fill it to its left edge.
struct FieldAnchor
{
    enum Edge { Left, Right };
    CheckField field;
    Edge edge;
    float x;
    float y;
    float wrapWidth;
    float boxWidth = 0;
};
// Every field printCheck draws at the slot, in the order it draws them (on the wallet form the
// body's, then the stub's), from the style's table. lineHeight is the printer's, for a field
// that stands lines under another (the stub's account number, two under its memo).
std::vector<FieldAnchor> checkFields(CheckStyle style, qint16 checkSlot, float lineHeight);

// A form sheet's place for one check, in twips from the printable area's corner.
struct CheckPlace
{
    float left;
    float top;
    float width;
    float height;
};
// The three check places of the style's form sheet, from the top.
std::array<CheckPlace, 3> checkPlaces(CheckStyle style);
// Outlines the place on the printer in its current colour.
void outlinePlace(Printer &printer, const CheckPlace &place);

// Prints the text from (x, y), in twips, broken after spaces into lines of at most width - 20
// twips; a word wider than that alone stands on its own line. Each line starts at x, one line
// height below the one before.
void printWrapped(Printer &printer, qint16 x, qint16 y, qint16 width, const QString &text);
// The lines printWrapped prints the text in.
QStringList wrappedLines(Printer &printer, qint16 width, const QString &text);

// Amount protection, so that nothing can be written in before or after a printed amount. Texts
// are measured as wrapping measures them: the printer's width in its current font, rounded to
// a whole twip.
// The figures with asterisks between the currency sign and the first digit ("$*****1,234.56"),
// as many as keep them within width twips; none when not one fits.
QString protectedFigures(Printer &printer, const QString &figures, float width);
// The last line of the words followed by a space and asterisks up to the end of the words' box
// of that width, keeping its margin as every line does; the line as it is when not even a space
// and one asterisk fit.
QString protectedWordsLine(Printer &printer, const QString &line, qint16 width);
// The amount's figures as a check of the style prints them: protected or not, with as many
// asterisks as the printer's check font fits in the style's amount box. Sets the printer up for
// checks, as a run does, to measure them.
QString printedFigures(
    Printer &printer, CheckStyle style, const QString &figures, bool protectAmounts);

} // namespace Payquill
