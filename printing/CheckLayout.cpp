// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckLayout.h"

#include "Currency.h"
#include "MoneyConverter.h"
#include "NumberedError.h"
#include "PrintSetup.h"
#include "Printer.h"
#include "Regional.h"
#include "WholeNumbers.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Payquill {

namespace {

    constexpr float TwipsPerInch = 1440;

    // The tops of a check's lines at one slot, in inches from the top of the printable area. The
    // pre-printed forms put their lines there, so these are the form maker's measures, not ours
    // to tidy.
    struct SlotTops
    {
        float date;
        float payee;
        float words;
        float memo;
    };

    // A field's place on a form, in inches: the x its edge stands at, the slot's line its top
    // stands on, or so many lines of the printer's font under that line, and the width of a text
    // broken into lines.
    struct FieldPlace
    {
        CheckField field;
        FieldAnchor::Edge edge;
        float x;
        float SlotTops::*top;
        int linesBelow = 0;
        float wrapWidth = 0;
        float boxWidth = 0;
    };

    // A style's form sheet: its slots' tops, the checks' places (one under the other as the
    // slots step down the sheet, as wide as the layout reaches), and its fields in the order
    // they print.
    struct CheckForm
    {
        SlotTops tops[3];
        float placeHeight;
        float placeWidth;
        std::span<const FieldPlace> fields;
    };

    using enum CheckField;
    constexpr auto Left = FieldAnchor::Left;
    constexpr auto Right = FieldAnchor::Right;

    // The amount's box on both forms runs from 6.0 in to where the amount ends, well clear of
    // the longest payee the register holds.
    constexpr float AmountBox = 1.25f;

    constexpr FieldPlace ThreeOnAPageFields[] = {
        { Date, Right, 8.0f, &SlotTops::date },
        { Payee, Left, 1.0f, &SlotTops::payee },
        { Amount, Right, 7.25f, &SlotTops::payee, 0, 0, AmountBox },
        { Words, Left, 1.0f, &SlotTops::words, 0, 4.0f },
        { Memo, Left, 1.0f, &SlotTops::memo },
    };

    // The check's body, then the stub beside it, on the same slot's lines.
    constexpr FieldPlace WalletFields[] = {
        { Date, Right, 8.0f, &SlotTops::date },
        { Payee, Left, 2.8f, &SlotTops::payee },
        { Amount, Right, 7.25f, &SlotTops::payee, 0, 0, AmountBox },
        { Words, Left, 2.8f, &SlotTops::words, 0, 4.0f },
        { Memo, Left, 2.8f, &SlotTops::memo },
        { Date, Right, 1.0f, &SlotTops::date },
        { Payee, Left, 0.5f, &SlotTops::payee },
        { Memo, Left, 0.5f, &SlotTops::memo },
        { AccountNo, Left, 0.5f, &SlotTops::memo, 2 },
    };

    // By CheckStyle.
    constexpr CheckForm Forms[] = {
        { { { 0.75f, 1.25f, 1.75f, 2.5f }, { 4.25f, 4.75f, 5.25f, 6.0f },
              { 7.75f, 8.25f, 8.75f, 9.5f } },
            3.5f, 8.0f, ThreeOnAPageFields },
        { { { 0.4f, 0.75f, 1.0f, 1.9f }, { 3.25f, 3.65f, 3.9f, 4.75f },
              { 6.15f, 6.5f, 6.75f, 7.6f } },
            2.85f, 8.0f, WalletFields },
    };

    const CheckForm &formOf(CheckStyle style)
    {
        return Forms[size_t(style)];
    }

    // Kept free at the right of a box of wrapped text.
    constexpr qint16 WrapMargin = 20;

    const QString &textOf(CheckField field, const CheckTexts &texts, const QString &accountNo)
    {
        switch (field) {
        case Date:
            return texts.date;
        case Payee:
            return texts.payee;
        case Amount:
            return texts.amount;
        case Words:
            return texts.words;
        case Memo:
            return texts.memo;
        case AccountNo:
            break;
        }
        return accountNo;
    }

    // Twips rounded to a whole number, a half to the even neighbour.
    double wholeTwips(float twips)
    {
        return std::nearbyint(double(twips));
    }

    void printLines(Printer &printer, qint16 x, qint16 y, const QStringList &lines)
    {
        printer.currentY = y;
        for (const QString &line : lines) {
            printer.currentX = x;
            printer.print(line);
        }
    }

    void printField(
        Printer &printer, const FieldAnchor &field, const QString &text, bool protectAmounts)
    {
        if (field.wrapWidth > 0) {
            const qint16 width = toInteger(double(field.wrapWidth));
            QStringList lines = wrappedLines(printer, width, text);
            if (protectAmounts && field.field == Words && !lines.isEmpty())
                lines.last() = protectedWordsLine(printer, lines.last(), width);
            printLines(printer, toInteger(double(field.x)), toInteger(double(field.y)), lines);
            return;
        }
        const QString printed = protectAmounts && field.boxWidth > 0
            ? protectedFigures(printer, text, field.boxWidth)
            : text;
        printer.currentX = field.edge == Left ? field.x : field.x - printer.textWidth(printed);
        printer.currentY = field.y;
        printer.print(printed);
    }

    // Adds asterisks at the position for as long as the text stays within the limit; the text as
    // it was when not one fits. A font that gives an asterisk no width still ends.
    QString filledWithAsterisks(Printer &printer, QString text, qsizetype at, double limit)
    {
        constexpr qsizetype Most = 200;
        QString longer = text;
        for (qsizetype added = 0; added < Most; ++added) {
            longer.insert(at, u'*');
            if (wholeTwips(printer.textWidth(longer)) > limit)
                break;
            text = longer;
        }
        return text;
    }

} // namespace

CheckTexts prepareCheck(
    const Regional &regional, const QString &payee, const QString &amount, const QString &memo)
{
    const Currency value = Currency::fromText(amount);
    return { regional.todayShortDate(), payee, regional.currency(value.toDouble()),
        convertAmountToWords(value), memo };
}

void printCheck(const CheckLayoutContext &context, const QString &payee, const QString &amount,
    const QString &memo, qint16 checkSlot)
{
    requireCheckSlot(checkSlot);
    const CheckTexts texts = prepareCheck(context.regional, payee, amount, memo);
    Printer &printer = context.printer;
    for (const FieldAnchor &field : checkFields(context.style, checkSlot, printer.textHeight()))
        printField(
            printer, field, textOf(field.field, texts, context.accountNo), context.protectAmounts);
}

void requireCheckSlot(qint16 checkSlot)
{
    if (checkSlot < 1 || checkSlot > 3)
        throw NumberedError(
            ErrorNumber::InvalidCall, QStringLiteral("check slot %1").arg(checkSlot));
}

std::vector<FieldAnchor> checkFields(CheckStyle style, qint16 checkSlot, float lineHeight)
{
    requireCheckSlot(checkSlot);
    const CheckForm &form = formOf(style);
    const SlotTops &tops = form.tops[checkSlot - 1];
    std::vector<FieldAnchor> fields;
    for (const FieldPlace &place : form.fields) {
        float y = tops.*place.top * TwipsPerInch;
        // A line at a time, as the printer's line ends step down.
        for (int line = 0; line < place.linesBelow; ++line)
            y += lineHeight;
        fields.push_back({ place.field, place.edge, place.x * TwipsPerInch, y,
            place.wrapWidth * TwipsPerInch, place.boxWidth * TwipsPerInch });
    }
    return fields;
}

std::array<CheckPlace, 3> checkPlaces(CheckStyle style)
{
    const CheckForm &form = formOf(style);
    const float height = form.placeHeight * TwipsPerInch;
    std::array<CheckPlace, 3> places {};
    for (size_t i = 0; i < places.size(); ++i)
        places[i] = { 0, float(i) * height, form.placeWidth * TwipsPerInch, height };
    return places;
}

void outlinePlace(Printer &printer, const CheckPlace &place)
{
    const float right = place.left + place.width;
    const float bottom = place.top + place.height;
    printer.line(place.left, place.top, right, place.top);
    printer.line(right, place.top, right, bottom);
    printer.line(right, bottom, place.left, bottom);
    printer.line(place.left, bottom, place.left, place.top);
}

void printWrapped(Printer &printer, qint16 x, qint16 y, qint16 width, const QString &text)
{
    printLines(printer, x, y, wrappedLines(printer, width, text));
}

QStringList wrappedLines(Printer &printer, qint16 width, const QString &text)
{
    const double limit = double(width) - WrapMargin;
    QStringList lines;
    QStringView rest(text);
    while (!rest.isEmpty()) {
        // Candidate lines end just after a space or at the end of the text; the first that is
        // too wide ends the search, and a first word too wide for the box stands alone.
        qsizetype lineLength = 0;
        qsizetype end = 0;
        while (end < rest.size()) {
            const qsizetype space = rest.indexOf(u' ', end);
            const qsizetype candidate = space < 0 ? rest.size() : space + 1;
            const bool fits
                = wholeTwips(printer.textWidth(rest.left(candidate).toString())) <= limit;
            if (!fits) {
                if (lineLength == 0)
                    lineLength = candidate;
                break;
            }
            lineLength = candidate;
            end = candidate;
        }
        lines << rest.left(lineLength).toString();
        rest = rest.mid(lineLength);
        while (!rest.isEmpty() && rest.front() == u' ')
            rest = rest.mid(1);
    }
    return lines;
}

QString protectedFigures(Printer &printer, const QString &figures, float width)
{
    const auto digit = std::find_if(
        figures.cbegin(), figures.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digit == figures.cend())
        return figures;
    return filledWithAsterisks(printer, figures, digit - figures.cbegin(), wholeTwips(width));
}

QString protectedWordsLine(Printer &printer, const QString &line, qint16 width)
{
    QString words = line;
    while (words.endsWith(u' '))
        words.chop(1);
    const QString filled
        = filledWithAsterisks(printer, words + u' ', words.size() + 1, double(width) - WrapMargin);
    return filled.endsWith(u'*') ? filled : line;
}

QString printedFigures(
    Printer &printer, CheckStyle style, const QString &figures, bool protectAmounts)
{
    if (!protectAmounts)
        return figures;
    setupPrinter(printer, QStringLiteral("Portrait"));
    for (const FieldAnchor &field : checkFields(style, 1, printer.textHeight())) {
        if (field.field == Amount)
            return protectedFigures(printer, figures, field.boxWidth);
    }
    return figures;
}

} // namespace Payquill
