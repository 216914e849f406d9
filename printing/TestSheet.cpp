// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSheet.h"

#include "CheckLayout.h"
#include "PrintSetup.h"
#include "Printer.h"

namespace Payquill {

namespace {

    constexpr float Inch = 1440; // in twips
    constexpr float Tenth = Inch / 10;

    // Ticks every tenth of an inch, longer at the half and whole inches, which are numbered.
    float tickLength(int tenths)
    {
        // t = 10 gives 0.15 in (216 twips), t = 5 gives 0.1 in (144) and t = 3 gives 0.05 in (72).
        if (tenths % 10 == 0)
            return 0.15f * Inch;
        return tenths % 5 == 0 ? 0.1f * Inch : 0.05f * Inch;
    }

    void rulers(Printer &printer)
    {
        // The 7-point ruler numbers must not change the size used by the checks, so the size is
        // restored at the end.
        const float fontSize = printer.fontSize;
        printer.fontSize = 7;
        printer.line(0, 0, TestSheet::RulerLength, 0);
        // The end is included: 8 inches gives t = 0 to 80, so 81 ticks. Numbers 1 to 8 go at the
        // whole inches, and 0 is skipped at the corner.
        for (int t = 0; float(t) * Tenth <= TestSheet::RulerLength; ++t) {
            const float x = float(t) * Tenth;
            printer.line(x, 0, x, tickLength(t));
            if (t % 10 == 0 && t > 0) {
                printer.currentX = x + 0.03f * Inch;
                printer.currentY = tickLength(t);
                printer.print(QString::number(t / 10));
            }
        }
        printer.line(0, 0, 0, TestSheet::RulerHeight);
        for (int t = 0; float(t) * Tenth <= TestSheet::RulerHeight; ++t) {
            const float y = float(t) * Tenth;
            printer.line(0, y, tickLength(t), y);
            if (t % 10 == 0 && t > 0) {
                printer.currentX = tickLength(t) + 0.03f * Inch;
                // Raising the number by half a line height centres it on its tick.
                printer.currentY = y - printer.textHeight() / 2;
                printer.print(QString::number(t / 10));
            }
        }
        printer.fontSize = fontSize;
    }

    void cross(Printer &printer, const FieldAnchor &anchor)
    {
        const float arm = TestSheet::CrossArm;
        printer.line(anchor.x - arm, anchor.y, anchor.x + arm, anchor.y);
        printer.line(anchor.x, anchor.y - arm, anchor.x, anchor.y + arm);
    }

} // namespace

void printTestSheet(
    Printer &printer, const Regional &regional, CheckStyle style, bool protectAmounts)
{
    setupPrinter(printer, QStringLiteral("Portrait"));
    rulers(printer);
    const CheckLayoutContext layout { printer, regional, style, TestSheet::AccountNo,
        protectAmounts };
    const auto places = checkPlaces(style);
    // Slots 1 to 3 use places 0 to 2.
    for (qint16 slot = 1; slot <= 3; ++slot) {
        outlinePlace(printer, places[size_t(slot - 1)]);
        printCheck(layout, TestSheet::Payee, TestSheet::Amount, TestSheet::Memo, slot);
        // Crosses go on after the check's text, at the anchors for the current line height.
        for (const FieldAnchor &anchor : checkFields(style, slot, printer.textHeight()))
            cross(printer, anchor);
    }
    // Ends the document so the sheet goes out at once; an offset applied to the printer moves the
    // whole sheet.
    printer.endDoc();
}

} // namespace Payquill
