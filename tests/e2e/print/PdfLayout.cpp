// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfLayout.h"

#include <poppler-document.h>
#include <poppler-page.h>

#include <cmath>
#include <memory>
#include <sstream>

namespace Payquill {

namespace {

    struct Tops
    {
        double date, payee, words, memo;
    };

    Tops topsOf(bool threeOnAPage, int slot)
    {
        static const Tops threeOnAPageTops[]
            = { { 0.75, 1.25, 1.75, 2.5 }, { 4.25, 4.75, 5.25, 6.0 }, { 7.75, 8.25, 8.75, 9.5 } };
        static const Tops walletTops[]
            = { { 0.4, 0.75, 1.0, 1.9 }, { 3.25, 3.65, 3.9, 4.75 }, { 6.15, 6.5, 6.75, 7.6 } };
        return (threeOnAPage ? threeOnAPageTops : walletTops)[slot - 1];
    }

    QString firstWord(const QString &text)
    {
        return text.trimmed().section(u' ', 0, 0, QString::SectionSkipEmpty);
    }

    QString lastWord(const QString &text)
    {
        return text.trimmed().section(u' ', -1, -1, QString::SectionSkipEmpty);
    }

} // namespace

std::vector<Placement> checkPlacements(
    bool threeOnAPage, int slot, const PrintedTexts &texts, double lineSpacing)
{
    const Tops t = topsOf(threeOnAPage, slot);
    const double left = threeOnAPage ? 1.0 : 2.8;
    std::vector<Placement> all {
        { texts.date, Placement::Right, 8.0, t.date },
        { texts.payee, Placement::Left, left, t.payee },
        { texts.amount, Placement::Right, 7.25, t.payee },
        { texts.memo, Placement::Left, left, t.memo },
    };
    if (!threeOnAPage) {
        all.push_back({ texts.date, Placement::Right, 1.0, t.date });
        all.push_back({ texts.payee, Placement::Left, 0.5, t.payee });
        all.push_back({ texts.memo, Placement::Left, 0.5, t.memo });
        all.push_back({ texts.accountNo, Placement::Left, 0.5, t.memo + 2 * lineSpacing });
    }
    return all;
}

WordsBox wordsBox(bool threeOnAPage, int slot)
{
    return { threeOnAPage ? 1.0 : 2.8, topsOf(threeOnAPage, slot).words, 4.0 };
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
        auto &words = result.pages.emplace_back();
        if (!page)
            continue;
        for (const poppler::text_box &box : page->text_list()) {
            const poppler::rectf r = box.bbox();
            const poppler::byte_array utf8 = box.text().to_utf8();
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
        const QString word = p.edge == Placement::Left ? firstWord(p.text) : lastWord(p.text);
        const double x = originX + p.x;
        const double top = originY + p.top;
        double best = INFINITY;
        const PdfWord *nearest = nullptr;
        for (const PdfWord &w : page) {
            if (w.text != word)
                continue;
            const double edge = p.edge == Placement::Left ? w.left : w.right;
            const double distance = std::max(std::abs(edge - x), std::abs(w.top - top));
            if (distance < best) {
                best = distance;
                nearest = &w;
            }
        }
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
        lines.push_back({ top - originY, right - originX });
    }
    return lines;
}

} // namespace Payquill
