// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CheckStyle.h"

#include <QString>

#include <string>
#include <vector>

namespace Payquill {

// Where the check layout puts each printed text, and whether a printed PDF has it there. The
// places are the layout's own table (printing/CheckLayout.h), which the layout tests hold to the
// form maker's measures; here the paper is held to the table.

// One text placed by its left or its right edge and its top, in inches from the top-left corner
// of the printable area.
struct Placement
{
    enum Edge { Left, Right };
    QString text;
    Edge edge;
    double x;
    double top;
};

struct PrintedTexts
{
    QString date;
    QString payee;
    QString amount; // as printed, in the currency format
    QString memo;
    QString accountNo;
};

// Every text of a check at slot 1 to 3 of the style's form but the amount in words, whose lines
// wordsLines finds in wordsBox. lineSpacing in inches.
std::vector<Placement> checkPlacements(
    CheckStyle style, int slot, const PrintedTexts &texts, double lineSpacing);

// The amount in words' box on a slot: its left edge, its first line's top, its width.
struct WordsBox
{
    double left;
    double top;
    double width;
};
WordsBox wordsBox(CheckStyle style, int slot);

// The words of one page of a PDF, as poppler reads them, in inches from the page's top-left.
struct PdfWord
{
    QString text;
    double left, top, right, bottom;
};
struct PdfPages
{
    QString error; // empty when the file was read
    std::vector<std::vector<PdfWord>> pages;
};
PdfPages readPdf(const QString &fileName);

// The misplaced texts of a page, one message each: a text is found when a word of it lies
// within the tolerance of its edge and top, the printable area's corner at (originX, originY).
std::vector<std::string> misplaced(const std::vector<PdfWord> &page,
    const std::vector<Placement> &expected, double originX, double originY, double tolerance);

// The lines of the amount in words on a page: words whose left edge is the box's within the
// tolerance and whose top is one line apart from the first, with their right edges.
struct WordsLine
{
    double top;
    double right;
};
std::vector<WordsLine> wordsLines(const std::vector<PdfWord> &page, const WordsBox &box,
    double originX, double originY, double lineSpacing, double tolerance);

} // namespace Payquill
