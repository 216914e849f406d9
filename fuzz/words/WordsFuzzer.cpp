// SPDX-License-Identifier: GPL-3.0-or-later
// Any text, read as typed and as stored, must give either a numbered error or a whole legal line.
#include "MoneyConverter.h"

#include "NumberedError.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace Payquill;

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

void check(const QString &text)
{
    const auto typed
        = wordsOrError(text, [&] { return convertAmountToWords(readTypedAmount(text)); });
    const auto stored
        = wordsOrError(text, [&] { return convertAmountToWords(Currency::fromText(text)); });
    if (isConvertibleAmount(text) != (typed && stored))
        fail("isConvertibleAmount disagrees", text);
    // What the check entry screen lets through must print the words it showed.
    if (isWritableAmount(text) && !(typed && stored && *typed == *stored))
        fail("a writable amount prints other words than it shows", text,
            typed.value_or(QString()) + u'|' + stored.value_or(QString()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto *chars = reinterpret_cast<const char *>(data);
    check(QString::fromUtf8(chars, qsizetype(size)));
    check(QString::fromLatin1(chars, qsizetype(size)));
    return 0;
}
