// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <vector>

namespace Payquill {

class Printer;
class Regional;

// What a check is drawn with: the printer, the day and regional forms, and the two checkbook
// values the layout prints from, as the main menu holds them.
struct CheckLayoutContext
{
    Printer &printer;
    const Regional &regional;
    QString checkStyle; // "Deluxe 3-On-A-Page" exactly, or any other text for the wallet form
    QString accountNo; // printed on the wallet form's stub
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

// Draws one check at slot 1, 2 or 3 (from the top) of the form sheet: today's date, the payee,
// the amount and the amount in words, and the memo; on the wallet form also its stub. The
// texts are the register's fields as stored. Throws NumberedError when the slot is not 1 to 3
// or the amount does not read as a currency value, before anything is drawn.
void PrintCheck(const CheckLayoutContext &context, const QString &payee, const QString &amount,
    const QString &memo, qint16 CheckSlot);

// Throws NumberedError InvalidCall, as PrintCheck does, for a slot that is not 1 to 3.
void requireCheckSlot(qint16 CheckSlot);

// Where a field of a check stands, in twips from the printable area's corner: the point its
// text starts from (Left) or ends at (Right), at the text's top.
struct FieldAnchor
{
    enum Edge { Left, Right };
    const char *field; // "date", "payee", "amount", "words", "memo", "account number"
    Edge edge;
    float x;
    float y;
};
// Every field PrintCheck draws at the slot, in the style's form (the body's, then on the wallet
// form the stub's); the account number stands two lines of lineHeight under the stub's memo.
std::vector<FieldAnchor> checkFields(const QString &checkStyle, qint16 CheckSlot, float lineHeight);

// A form sheet's place for one check, in twips from the printable area's corner.
struct CheckPlace
{
    float left;
    float top;
    float width;
    float height;
};
// The three check places of the style's form sheet, from the top.
std::array<CheckPlace, 3> checkPlaces(const QString &checkStyle);
// Outlines the place on the printer in its current colour.
void outlinePlace(Printer &printer, const CheckPlace &place);

// Prints the text from (x, y), in twips, broken after spaces into lines of at most width - 20
// twips; a word wider than that alone stands on its own line. Each line starts at x, one line
// height below the one before.
void PrintWrapped(Printer &printer, qint16 x, qint16 y, qint16 width, const QString &text);

} // namespace Payquill
