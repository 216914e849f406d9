// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Payquill {

// The name documents written into a PDF file go by, as if the file were one more printer.
inline const QString PdfFilePrinterName = QStringLiteral("Print to File (PDF)");

// The system printer as the check layout sees it: one page surface addressed in twips (1/1440
// inch) from the top-left corner of the printable area, Y downward. Font and page settings apply
// to all later output. A failing operation throws NumberedError.
class Printer
{
public:
    virtual ~Printer() = default;

    // Where the next text's left edge and top go.
    float CurrentX = 0;
    float CurrentY = 0;

    QString FontName;
    float FontSize = 10; // points
    bool FontBold = false;
    bool FontUnderline = false;
    qint32 ForeColor = 0; // RGB number, 0 = black
    // The classic numbers of printer drivers for the page settings.
    static constexpr int Monochrome = 1, Colour = 2; // ColorMode
    static constexpr int Letter = 1, Legal = 5, A4 = 9; // PaperSize
    static constexpr int Portrait = 1, Landscape = 2; // Orientation

    int ColorMode = Colour;
    int PaperSize = Letter;
    int Orientation = Portrait;
    bool TrackDefault = true; // print to the current system default printer

    // Moves everything drawn from now on, in twips: the printer's own offsets, so that its print
    // lands on the forms. CurrentX and CurrentY stay the layout's positions, unmoved.
    float OffsetX = 0;
    float OffsetY = 0;

    // The printer documents go to, by its system name; PdfFilePrinterName for a PDF file. Its
    // offsets and the journal of printed checks know it by this name.
    virtual QString printerName() const = 0;

    // The text's width in twips in the current font.
    virtual float TextWidth(const QString &text) = 0;
    // Draws the text at the position; with a line end X then becomes 0 and Y grows by one line
    // height of the current font, without one X moves past the text and Y stays.
    void Print(const QString &text, bool lineEnd = true);
    // The line end alone.
    void Print();
    // The height of one line in the current font, in twips.
    float TextHeight() { return lineHeight(); }
    // A straight line in ForeColor, as fine as the printer draws it.
    void Line(float x1, float y1, float x2, float y2);
    // Ends the page; output goes on a fresh page from position 0, 0.
    virtual void NewPage() = 0;
    // Ends the document and releases it to the printer; directly after NewPage it adds no blank
    // page. The next output starts a new document.
    virtual void EndDoc() = 0;

protected:
    virtual void drawText(float x, float y, const QString &text) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2) = 0;
    virtual float lineHeight() = 0;
};

inline void Printer::Print(const QString &text, bool lineEnd)
{
    drawText(CurrentX + OffsetX, CurrentY + OffsetY, text);
    if (lineEnd)
        Print();
    else
        CurrentX += TextWidth(text);
}

inline void Printer::Print()
{
    CurrentX = 0;
    CurrentY += lineHeight();
}

inline void Printer::Line(float x1, float y1, float x2, float y2)
{
    drawLine(x1 + OffsetX, y1 + OffsetY, x2 + OffsetX, y2 + OffsetY);
}

} // namespace Payquill
