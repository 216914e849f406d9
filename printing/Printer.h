// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace Payquill {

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

    // The printer documents go to, as the user knows it, for the journal of printed checks;
    // empty when it has no name.
    virtual QString printerName() const { return {}; }

    // The text's width in twips in the current font.
    virtual float TextWidth(const QString &text) = 0;
    // Draws the text at the position; with a line end X then becomes 0 and Y grows by one line
    // height of the current font, without one X moves past the text and Y stays.
    void Print(const QString &text, bool lineEnd = true);
    // The line end alone.
    void Print();
    // Ends the page; output goes on a fresh page from position 0, 0.
    virtual void NewPage() = 0;
    // Ends the document and releases it to the printer; directly after NewPage it adds no blank
    // page. The next output starts a new document.
    virtual void EndDoc() = 0;

protected:
    virtual void drawText(float x, float y, const QString &text) = 0;
    virtual float lineHeight() = 0;
};

inline void Printer::Print(const QString &text, bool lineEnd)
{
    drawText(CurrentX, CurrentY, text);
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

} // namespace Payquill
