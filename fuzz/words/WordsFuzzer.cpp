// SPDX-License-Identifier: GPL-3.0-or-later
// Any text, read as typed and as stored, must give either a numbered error or a whole legal line.
#include "words/MoneyConverter.h"

#include "core/NumberedError.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

[[noreturn]] void fail(const char *what, const QString &text, const QString &words = {})
{
    std::fprintf(
        stderr, "%s: text \"%s\" words \"%s\"\n", what, qPrintable(text), qPrintable(words));
    std::abort();
}

bool isLegalLine(const QString &words)
{
    if (!words.endsWith(QLatin1String(" CENTS")) || !words.contains(QLatin1String(" DOLLARS and ")))
        return false;
    for (QChar c : words) {
        if (c != u' ' && !(c >= u'A' && c <= u'Z') && !(c >= u'a' && c <= u'z'))
            return false;
    }
    return true;
}

// The words, or nothing when the conversion reported one of the converter's errors.
template<typename Convert> std::optional<QString> wordsOrError(const QString &text, Convert convert)
{
    try {
        QString words = convert();
        if (!isLegalLine(words))
            fail("not a legal line", text, words);
        return words;
    } catch (const NumberedError &e) {
        if (e.number() != ErrorNumber::TypeMismatch && e.number() != ErrorNumber::InvalidCall
            && e.number() != ErrorNumber::Overflow)
            fail("unexpected error number", text, e.text());
        return std::nullopt;
    }
}

// At most two digits after a point: where the typed and the stored reading agree.
bool hasAtMostTwoDecimals(const QString &text)
{
    const qsizetype point = text.indexOf(u'.');
    return point < 0 || text.size() - point - 1 <= 2;
}

void check(const QString &text)
{
    const auto typed
        = wordsOrError(text, [&] { return ConvertAmountToWords(ReadTypedAmount(text)); });
    const auto stored
        = wordsOrError(text, [&] { return ConvertAmountToWords(Currency::fromText(text)); });
    if (IsConvertibleAmount(text) != (typed && stored))
        fail("IsConvertibleAmount disagrees", text);
    if (typed && stored && hasAtMostTwoDecimals(text) && *typed != *stored)
        fail("typed and stored words differ", text, *typed + u'|' + *stored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto *chars = reinterpret_cast<const char *>(data);
    check(QString::fromUtf8(chars, qsizetype(size)));
    check(QString::fromLatin1(chars, qsizetype(size)));
    return 0;
}
