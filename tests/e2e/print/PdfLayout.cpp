// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfLayout.h"

#include "CheckLayout.h"

#include <poppler-document.h>
#include <poppler-page.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>

namespace Payquill {

namespace {

    // Trims the text and takes its first space-separated word, skipping empty sections so that
    // runs of spaces never yield an empty word: "  Pipes and valves" gives "Pipes".
    QString firstWord(const QString &text)
    {
        return text.trimmed().section(u' ', 0, 0, QString::SectionSkipEmpty);
    }

    // The last word, for texts placed by their right edge: "Bread for May" gives "May", and
    // "$1,234.56" is one word, so it is returned whole.
    QString lastWord(const QString &text)
    {
        return text.trimmed().section(u' ', -1, -1, QString::SectionSkipEmpty);
    }

    // The layout table works in twips; dividing by this gives inches, so 1440 twips is 1 in.
    constexpr double TwipsPerInch = 1440;

} // namespace

std::vector<Placement> checkPlacements(
    CheckStyle style, int slot, const PrintedTexts &texts, double lineSpacing)
{
    const std::map<CheckField, QString> text { { CheckField::Date, texts.date },
        { CheckField::Payee, texts.payee }, { CheckField::Amount, texts.amount },
        { CheckField::Memo, texts.memo }, { CheckField::AccountNo, texts.accountNo } };
    std::vector<Placement> all;
    // The spacing comes in inches and goes back to twips for the table: 0.1667 in becomes about
    // 240 twips.
    for (const FieldAnchor &f :
        checkFields(style, qint16(slot), float(lineSpacing * TwipsPerInch))) {
        // The amount in words is skipped, since wordsLines checks it; every other field must have
        // an entry in the map, or at() throws.
        if (f.field != CheckField::Words)
            all.push_back({ text.at(f.field),
                f.edge == FieldAnchor::Left ? Placement::Left : Placement::Right,
                f.x / TwipsPerInch, f.y / TwipsPerInch });
    }
    return all;
}

WordsBox wordsBox(CheckStyle style, int slot)
{
    for (const FieldAnchor &f : checkFields(style, qint16(slot), 0)) {
        if (f.field == CheckField::Words)
            return { f.x / TwipsPerInch, f.y / TwipsPerInch, f.wrapWidth / TwipsPerInch };
    }
    // An all-zero box when the style has no words field for the slot.
    return {};
}

PdfPages readPdf(const QString &fileName)
{
    PdfPages result;
    const std::unique_ptr<poppler::document> document(
        poppler::document::load_from_file(fileName.toStdString()));
    if (!document) {
        result.error = QStringLiteral("poppler cannot read ") + fileName;
        return result;
    }
    for (int i = 0; i < document->pages(); ++i) {
        const std::unique_ptr<poppler::page> page(document->create_page(i));
        // The page's entry is added before the null check, so entry i is always PDF page i; a page
        // poppler cannot create stays an empty word list.
        auto &words = result.pages.emplace_back();
        if (!page)
            continue;
        for (const poppler::text_box &box : page->text_list()) {
            const poppler::rectf r = box.bbox();
            const poppler::byte_array utf8 = box.text().to_utf8();
            // Poppler's boxes are in points, 72 to the inch.
            words.push_back({ QString::fromUtf8(utf8.data(), qsizetype(utf8.size())), r.left() / 72,
                r.top() / 72, r.right() / 72, r.bottom() / 72 });
        }
    }
    return result;
}

std::vector<std::string> misplaced(const std::vector<PdfWord> &page,
    const std::vector<Placement> &expected, double originX, double originY, double tolerance)
{
    std::vector<std::string> problems;
    for (const Placement &p : expected) {
        // Only the word that carries the text's placed edge is sought: the first word for a left
        // edge, the last for a right one.
        const QString word = p.edge == Placement::Left ? firstWord(p.text) : lastWord(p.text);
        const double x = originX + p.x;
        const double top = originY + p.top;
        double best = INFINITY;
        const PdfWord *nearest = nullptr;
        for (const PdfWord &w : page) {
            if (w.text != word)
                continue;
            const double edge = p.edge == Placement::Left ? w.left : w.right;
            // The larger of the horizontal and vertical errors: an edge 0.01 in off with a top
            // 0.03 in off gives 0.03, beyond a 0.02 tolerance.
            const double distance = std::max(std::abs(edge - x), std::abs(w.top - top));
            if (distance < best) {
                best = distance;
                nearest = &w;
            }
        }
        // A word absent from the page leaves best at infinity and nearest null, so it is always
        // reported.
        if (best <= tolerance)
            continue;
        std::ostringstream message;
        message << '"' << p.text.toStdString() << "\" should "
                << (p.edge == Placement::Left ? "start" : "end") << " at " << x << " in, top "
                << top << " in; ";
        if (nearest)
            message << "nearest \"" << word.toStdString() << "\" spans " << nearest->left << " to "
                    << nearest->right << " in, top " << nearest->top << " in";
        else
            message << "\"" << word.toStdString() << "\" is not on the page";
        problems.push_back(message.str());
    }
    return problems;
}

std::vector<WordsLine> wordsLines(const std::vector<PdfWord> &page, const WordsBox &box,
    double originX, double originY, double lineSpacing, double tolerance)
{
    std::vector<WordsLine> lines;
    // There is no fixed count of lines; the loop ends at the first line with no word starting at
    // the box's left edge.
    for (int i = 0;; ++i) {
        const double top = originY + box.top + i * lineSpacing;
        bool started = false;
        double right = 0;
        for (const PdfWord &w : page) {
            if (std::abs(w.top - top) > tolerance)
                continue;
            if (std::abs(w.left - (originX + box.left)) <= tolerance)
                started = true;
            // The words of this line are those between the box's left edge and the date's or
            // amount's column.
            if (w.left >= originX + box.left - tolerance && w.left < originX + box.left + box.width)
                right = std::max(right, w.right);
        }
        if (!started)
            break;
        // The line is stored relative to the printable area's corner, like the box itself.
        lines.push_back({ top - originY, right - originX });
    }
    return lines;
}

} // namespace Payquill
