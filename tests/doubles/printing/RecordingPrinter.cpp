// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingPrinter.h"

#include "NumberedError.h"

namespace Payquill {

// Flattens the texts of every page of every document into one list, in the order they were drawn;
// lines drawn are left out.
std::vector<RecordingPrinter::Draw> RecordingPrinter::draws() const
{
    std::vector<Draw> all;
    for (const Document &document : m_documents)
        for (const Page &page : document.pages)
            all.insert(all.end(), page.begin(), page.end());
    return all;
}

// A width set with setTextWidth wins; otherwise the width is the character count times charWidth,
// so "Pay" at the default 100 measures 300.
float RecordingPrinter::textWidth(const QString &text)
{
    const auto own = m_widths.constFind(text);
    return own != m_widths.cend() ? *own : float(text.size()) * charWidth;
}

// Begins a document, with one empty page and its stroke list, only when none is open: before the
// first output, or after endDoc. pages and strokes always grow together.
RecordingPrinter::Document &RecordingPrinter::openDocument()
{
    if (!documentOpen()) {
        m_documents.emplace_back();
        m_documents.back().pages.emplace_back();
        m_documents.back().strokes.emplace_back();
        m_pageEnded = false;
    }
    return m_documents.back();
}

// The page newPage asked for is only added here, on the next output, so endDoc straight after
// newPage leaves no blank page.
RecordingPrinter::Document &RecordingPrinter::outputPage()
{
    Document &document = openDocument();
    if (m_pageEnded) {
        document.pages.emplace_back();
        document.strokes.emplace_back();
        m_pageEnded = false;
    }
    return document;
}

void RecordingPrinter::drawText(float x, float y, const QString &text)
{
    // The hook runs once, before the first text is counted. The count runs over all documents, so
    // failDrawing(n) throws on the n-th text before it is recorded.
    if (m_drawCount == 0 && onFirstDraw)
        onFirstDraw();
    if (++m_drawCount == m_failDraw)
        throw NumberedError(ErrorNumber::PrinterError, QStringLiteral("drawing ") + text);
    Document &document = outputPage();
    document.pages.back().push_back(
        { x, y, text, fontName, fontSize, fontBold, fontUnderline, foreColor });
}

void RecordingPrinter::drawLine(float x1, float y1, float x2, float y2)
{
    outputPage().strokes.back().push_back({ x1, y1, x2, y2, foreColor });
}

void RecordingPrinter::newPage()
{
    ++m_newPageCalls;
    if (m_failNewPage)
        throw NumberedError(ErrorNumber::PrinterError, QStringLiteral("new page"));
    // newPage opens a document when none is open, so a document can begin with a page break alone.
    Document &document = openDocument();
    // A second newPage in a row leaves a blank page between.
    if (m_pageEnded) {
        document.pages.emplace_back();
        document.strokes.emplace_back();
    }
    m_pageEnded = true;
    currentX = 0;
    currentY = 0;
}

void RecordingPrinter::endDoc()
{
    ++m_endDocCalls;
    if (m_failEndDoc)
        throw NumberedError(ErrorNumber::PrinterError, QStringLiteral("end of document"));
    // endDoc with no document open only resets the page state; the call is still counted.
    if (documentOpen())
        m_documents.back().ended = true;
    m_pageEnded = false;
    currentX = 0;
    currentY = 0;
}

} // namespace Payquill
