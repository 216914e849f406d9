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
    float currentX = 0;
    float currentY = 0;

    QString fontName;
    float fontSize = 10; // points
    bool fontBold = false;
    bool fontUnderline = false;
    qint32 foreColor = 0; // RGB number, 0 = black
    // The classic numbers of printer drivers for the page settings.
    static constexpr int Monochrome = 1, Colour = 2; // colorMode
    static constexpr int Letter = 1, Legal = 5, A4 = 9; // paperSize
    static constexpr int Portrait = 1, Landscape = 2; // orientation

    int colorMode = Colour;
    int paperSize = Letter;
    int orientation = Portrait;
    bool trackDefault = true; // print to the current system default printer

    // Moves everything drawn from now on, in twips: the printer's own offsets, so that its print
    // lands on the forms. currentX and currentY stay the layout's positions, unmoved.
    float offsetX = 0;
    float offsetY = 0;

    // The printer documents go to, by its system name; PdfFilePrinterName for a PDF file. Its
    // offsets and the journal of printed checks know it by this name.
    virtual QString printerName() const = 0;

    // The text's width in twips in the current font.
    virtual float textWidth(const QString &text) = 0;
    // Draws the text at the position; with a line end X then becomes 0 and Y grows by one line
    // height of the current font, without one X moves past the text and Y stays.
    void print(const QString &text, bool lineEnd = true);
    // The line end alone.
    void print();
    // The height of one line in the current font, in twips.
    float textHeight() { return lineHeight(); }
    // A straight line in foreColor, as fine as the printer draws it.
    void line(float x1, float y1, float x2, float y2);
    // Ends the page; output goes on a fresh page from position 0, 0.
    virtual void newPage() = 0;
    // Ends the document and releases it to the printer; directly after newPage it adds no blank
    // page. The next output starts a new document.
    virtual void endDoc() = 0;

protected:
    virtual void drawText(float x, float y, const QString &text) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2) = 0;
    virtual float lineHeight() = 0;
};

inline void Printer::print(const QString &text, bool lineEnd)
{
    drawText(currentX + offsetX, currentY + offsetY, text);
    if (lineEnd)
        print();
    else
        currentX += textWidth(text);
}

inline void Printer::print()
{
    currentX = 0;
    currentY += lineHeight();
}

inline void Printer::line(float x1, float y1, float x2, float y2)
{
    drawLine(x1 + offsetX, y1 + offsetY, x2 + offsetX, y2 + offsetY);
}

} // namespace Payquill
