// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckLayout.h"

#include "PrintSetup.h"
#include "Printer.h"
#include "core/Currency.h"
#include "core/NumberedError.h"
#include "core/Regional.h"
#include "core/WholeNumbers.h"
#include "data/CheckStyle.h"
#include "words/MoneyConverter.h"

#include <cmath>

namespace Payquill {

namespace {

    // Where a check's texts start, in inches from the top of the printable area. The pre-printed
    // forms put their lines there, so these are the form maker's measures, not ours to tidy.
    struct SlotTops
    {
        float date;
        float payee;
        float words;
        float memo;
    };

    constexpr SlotTops ThreeOnAPageTops[] = {
        { 0.75f, 1.25f, 1.75f, 2.5f },
        { 4.25f, 4.75f, 5.25f, 6.0f },
        { 7.75f, 8.25f, 8.75f, 9.5f },
    };
    constexpr SlotTops WalletTops[] = {
        { 0.4f, 0.75f, 1.0f, 1.9f },
        { 3.25f, 3.65f, 3.9f, 4.75f },
        { 6.15f, 6.5f, 6.75f, 7.6f },
    };

    constexpr float ThreeOnAPageLeft = 1.0f;
    constexpr float WalletBodyLeft = 2.8f;
    constexpr float WalletStubLeft = 0.5f;

    // Twips.
    constexpr float BodyDateRight = 11520;
    constexpr float StubDateRight = 1440;
    constexpr float AmountRight = 10440;
    constexpr qint16 WordsBoxWidth = 5760;
    constexpr qint16 WordsBoxMargin = 20;

    // The check places of the forms, one under the other as the slots step down the sheet:
    // business checks 3.5 in apart, wallet checks 2.85 in; as wide as the layout reaches.
    constexpr float ThreeOnAPagePlace = 3.5f;
    constexpr float WalletPlace = 2.85f;
    constexpr float PlaceWidth = 8.0f;

    enum class Pass { Body, Stub };

    void printPass(
        Printer &printer, Pass pass, float left, const SlotTops &tops, const CheckTexts &texts)
    {
        const float dateRight = pass == Pass::Body ? BodyDateRight : StubDateRight;
        printer.CurrentX = dateRight - printer.TextWidth(texts.date);
        MoveTo(printer, 0, tops.date);
        printer.Print(texts.date);

        MoveTo(printer, left, tops.payee);
        printer.Print(texts.payee, false);

        if (pass == Pass::Body) {
            // Right-aligned on the payee's line.
            printer.CurrentX = AmountRight - printer.TextWidth(texts.amount);
            printer.Print(texts.amount);

            MoveTo(printer, left, tops.words);
            const qint16 x = toInteger(double(left * 1440.0f));
            const qint16 y = toInteger(double(printer.CurrentY));
            PrintWrapped(printer, x, y, WordsBoxWidth, texts.words);
        }

        MoveTo(printer, left, tops.memo);
        printer.Print(texts.memo);
    }

    // Twips rounded to a whole number, a half to the even neighbour.
    double wholeTwips(float twips)
    {
        return std::nearbyint(double(twips));
    }

} // namespace

CheckTexts prepareCheck(
    const Regional &regional, const QString &payee, const QString &amount, const QString &memo)
{
    const Currency value = Currency::fromText(amount);
    return { regional.todayShortDate(), payee, regional.currency(value.toDouble()),
        ConvertAmountToWords(value), memo };
}

void PrintCheck(const CheckLayoutContext &context, const QString &payee, const QString &amount,
    const QString &memo, qint16 CheckSlot)
{
    requireCheckSlot(CheckSlot);
    const bool threeOnAPage = checkStyleNamed(context.checkStyle) == CheckStyle::ThreeOnAPage;
    const CheckTexts texts = prepareCheck(context.regional, payee, amount, memo);

    Printer &printer = context.printer;
    const qsizetype slot = CheckSlot - 1;
    if (threeOnAPage) {
        printPass(printer, Pass::Body, ThreeOnAPageLeft, ThreeOnAPageTops[slot], texts);
        return;
    }
    printPass(printer, Pass::Body, WalletBodyLeft, WalletTops[slot], texts);
    printPass(printer, Pass::Stub, WalletStubLeft, WalletTops[slot], texts);
    // The account number goes two lines under the stub's memo.
    printer.Print();
    MoveTo(printer, WalletStubLeft, 0);
    printer.Print(context.accountNo);
}

void requireCheckSlot(qint16 CheckSlot)
{
    if (CheckSlot < 1 || CheckSlot > 3)
        throw NumberedError(
            ErrorNumber::InvalidCall, QStringLiteral("check slot %1").arg(CheckSlot));
}

std::vector<FieldAnchor> checkFields(const QString &checkStyle, qint16 CheckSlot, float lineHeight)
{
    requireCheckSlot(CheckSlot);
    constexpr float TwipsPerInch = 1440;
    const bool threeOnAPage = checkStyleNamed(checkStyle) == CheckStyle::ThreeOnAPage;
    const SlotTops &tops = (threeOnAPage ? ThreeOnAPageTops : WalletTops)[CheckSlot - 1];
    const float left = (threeOnAPage ? ThreeOnAPageLeft : WalletBodyLeft) * TwipsPerInch;
    std::vector<FieldAnchor> fields {
        { "date", FieldAnchor::Right, BodyDateRight, tops.date * TwipsPerInch },
        { "payee", FieldAnchor::Left, left, tops.payee * TwipsPerInch },
        { "amount", FieldAnchor::Right, AmountRight, tops.payee * TwipsPerInch },
        { "words", FieldAnchor::Left, left, tops.words * TwipsPerInch },
        { "memo", FieldAnchor::Left, left, tops.memo * TwipsPerInch },
    };
    if (!threeOnAPage) {
        const float stub = WalletStubLeft * TwipsPerInch;
        fields.push_back({ "date", FieldAnchor::Right, StubDateRight, tops.date * TwipsPerInch });
        fields.push_back({ "payee", FieldAnchor::Left, stub, tops.payee * TwipsPerInch });
        fields.push_back({ "memo", FieldAnchor::Left, stub, tops.memo * TwipsPerInch });
        fields.push_back({ "account number", FieldAnchor::Left, stub,
            tops.memo * TwipsPerInch + 2 * lineHeight });
    }
    return fields;
}

std::array<CheckPlace, 3> checkPlaces(const QString &checkStyle)
{
    constexpr float TwipsPerInch = 1440;
    const float height
        = (checkStyleNamed(checkStyle) == CheckStyle::ThreeOnAPage ? ThreeOnAPagePlace
                                                                   : WalletPlace)
        * TwipsPerInch;
    std::array<CheckPlace, 3> places {};
    for (size_t i = 0; i < places.size(); ++i)
        places[i] = { 0, float(i) * height, PlaceWidth * TwipsPerInch, height };
    return places;
}

void outlinePlace(Printer &printer, const CheckPlace &place)
{
    const float right = place.left + place.width;
    const float bottom = place.top + place.height;
    printer.Line(place.left, place.top, right, place.top);
    printer.Line(right, place.top, right, bottom);
    printer.Line(right, bottom, place.left, bottom);
    printer.Line(place.left, bottom, place.left, place.top);
}

void PrintWrapped(Printer &printer, qint16 x, qint16 y, qint16 width, const QString &text)
{
    const double limit = double(width) - WordsBoxMargin;
    printer.CurrentY = y;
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
                = wholeTwips(printer.TextWidth(rest.left(candidate).toString())) <= limit;
            if (!fits) {
                if (lineLength == 0)
                    lineLength = candidate;
                break;
            }
            lineLength = candidate;
            end = candidate;
        }
        const QString line = rest.left(lineLength).toString();
        rest = rest.mid(lineLength);
        while (!rest.isEmpty() && rest.front() == u' ')
            rest = rest.mid(1);
        printer.CurrentX = x;
        printer.Print(line);
    }
}

} // namespace Payquill
