// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Printer.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

namespace Payquill {

// A printer that keeps every text and line drawn, page by page and document by document, measuring
// text with a fixed metric: each character is charWidth twips wide unless a text is given its own
// width, and a line is lineSpacing twips high. Pages behave as on paper: a document begins with
// its first output, and endDoc right after newPage adds no blank page. A step can be told to
// fail with a printer error.
class RecordingPrinter final : public Printer
{
public:
    struct Draw
    {
        float x;
        float y;
        QString text;
        QString fontName;
        float fontSize;
        bool bold;
        bool underline;
        qint32 color;
    };
    using Page = std::vector<Draw>;
    // A line drawn, in twips as it reached the surface.
    struct Stroke
    {
        float x1, y1, x2, y2;
        qint32 color;
    };
    struct Document
    {
        std::vector<Page> pages;
        std::vector<std::vector<Stroke>> strokes; // of each page, as pages
        bool ended = false;
    };

    // What printerName says: the printer documents go to.
    QString deviceName = QStringLiteral("Recorder");

    float charWidth = 100;
    float lineSpacing = 240;
    void setTextWidth(const QString &text, float width) { m_widths.insert(text, width); }

    // The n-th text drawn (from 1, counted over all documents), or every newPage or endDoc,
    // throws NumberedError PrinterError.
    void failDrawing(int n) { m_failDraw = n; }
    void failNewPage() { m_failNewPage = true; }
    void failEndDoc() { m_failEndDoc = true; }
    // Runs as the first text is about to be drawn, so a test can look around at that moment.
    std::function<void()> onFirstDraw;
    // Runs as the printer goes away, so a test keeps what a printer it does not own drew.
    std::function<void(const RecordingPrinter &)> onDestroyed;
    ~RecordingPrinter() override
    {
        if (onDestroyed)
            onDestroyed(*this);
    }

    const std::vector<Document> &documents() const { return m_documents; }
    bool documentOpen() const { return !m_documents.empty() && !m_documents.back().ended; }
    // Every text drawn, in order.
    std::vector<Draw> draws() const;
    int endDocCalls() const { return m_endDocCalls; }
    int newPageCalls() const { return m_newPageCalls; }

    QString printerName() const override { return deviceName; }
    float textWidth(const QString &text) override;
    void newPage() override;
    void endDoc() override;

protected:
    void drawText(float x, float y, const QString &text) override;
    void drawLine(float x1, float y1, float x2, float y2) override;
    float lineHeight() override { return lineSpacing; }

private:
    Document &openDocument();
    // The document and page output goes on, begun when it is due.
    Document &outputPage();

    QHash<QString, float> m_widths;
    std::vector<Document> m_documents;
    bool m_pageEnded = false; // newPage was called; the next output begins a page
    int m_drawCount = 0;
    int m_failDraw = 0;
    bool m_failNewPage = false;
    bool m_failEndDoc = false;
    int m_endDocCalls = 0;
    int m_newPageCalls = 0;
};

} // namespace Payquill
