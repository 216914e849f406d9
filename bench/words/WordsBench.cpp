// SPDX-License-Identifier: GPL-3.0-or-later
// Spells the same amounts with our converter and with ICU's spell-out rules, side by side in one
// run. The last line is ICU's time per amount over ours.
#include "MoneyConverter.h"

#include <benchmark/benchmark.h>
#include <unicode/locid.h>
#include <unicode/rbnf.h>
#include <unicode/unistr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Payquill;

// Counts heap allocations, whoever makes them: QString and ICU both allocate through malloc, which
// operator new alone would not see. The executable's definitions take the place of glibc's.
namespace {
std::uint64_t heapAllocations = 0;
}

extern "C" {
void *__libc_malloc(std::size_t size) noexcept;
void *__libc_calloc(std::size_t count, std::size_t size) noexcept;
void *__libc_realloc(void *pointer, std::size_t size) noexcept;

void *malloc(std::size_t size) noexcept
{
    ++heapAllocations;
    return __libc_malloc(size);
}

void *calloc(std::size_t count, std::size_t size) noexcept
{
    ++heapAllocations;
    return __libc_calloc(count, size);
}

void *realloc(void *pointer, std::size_t size) noexcept
{
    ++heapAllocations;
    return __libc_realloc(pointer, size);
}
}

namespace {

// Whole cents, a quarter each of cents only, thousands, millions and billions of dollars.
std::vector<std::int64_t> sampleCents()
{
    const std::int64_t ranges[][2] = {
        { 1, 99 },
        { 1000'00, 999999'99 },
        { 1000000'00, 999999999'99 },
        { 1000000000'00, 999999999999'99 },
    };
    std::mt19937_64 random(20061);
    std::vector<std::int64_t> cents;
    for (int i = 0; i < 4096; ++i) {
        const auto &range = ranges[i % 4];
        cents.push_back(range[0] + std::int64_t(random() % std::uint64_t(range[1] - range[0] + 1)));
    }
    return cents;
}

const std::vector<std::int64_t> &amountCents()
{
    static const std::vector<std::int64_t> cents = sampleCents();
    return cents;
}

std::vector<double> typedAmounts()
{
    std::vector<double> amounts;
    for (std::int64_t c : amountCents())
        amounts.push_back(double(c) / 100);
    return amounts;
}

std::vector<Currency> storedAmounts()
{
    std::vector<Currency> amounts;
    for (std::int64_t c : amountCents())
        amounts.push_back(Currency::fromRaw(c * 100));
    return amounts;
}

std::unique_ptr<icu::RuleBasedNumberFormat> icuSpellOut()
{
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::RuleBasedNumberFormat>(
        icu::URBNF_SPELLOUT, icu::Locale::getUS(), status);
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "ICU spell-out format: %s\n", u_errorName(status));
        std::exit(1);
    }
    return format;
}

// The same line from ICU: the amount rounded to cents as ours does, dollars and cents spelled.
icu::UnicodeString icuWords(const icu::RuleBasedNumberFormat &format, double amount)
{
    static const icu::UnicodeString dollarsAnd(u" dollars and ");
    static const icu::UnicodeString cents(u" cents");
    const auto allCents = std::int64_t(std::floor(amount * 100 + 0.5));
    icu::UnicodeString words;
    format.format(allCents / 100, words);
    words += dollarsAnd;
    format.format(allCents % 100, words);
    words += cents;
    return words;
}

// Converts the amounts in turn, one per iteration.
template<typename Amount, typename Convert>
void convertInTurn(benchmark::State &state, const std::vector<Amount> &amounts, Convert convert)
{
    std::size_t i = 0;
    for (auto _ : state) {
        auto words = convert(amounts[i]);
        benchmark::DoNotOptimize(words);
        i = (i + 1) % amounts.size();
    }
}

void ourTypedAmounts(benchmark::State &state)
{
    convertInTurn(state, typedAmounts(), [](double a) { return convertAmountToWords(a); });
}

void ourStoredAmounts(benchmark::State &state)
{
    convertInTurn(state, storedAmounts(), [](Currency a) { return convertAmountToWords(a); });
}

void icuTypedAmounts(benchmark::State &state)
{
    const auto format = icuSpellOut();
    convertInTurn(state, typedAmounts(), [&](double a) { return icuWords(*format, a); });
}

BENCHMARK(ourTypedAmounts)->Unit(benchmark::kNanosecond);
BENCHMARK(ourStoredAmounts)->Unit(benchmark::kNanosecond);
BENCHMARK(icuTypedAmounts)->Unit(benchmark::kNanosecond);

// Keeps the CPU time per amount of each benchmark for the ratio printed at the end: both sides
// run on one thread, and CPU time is the steadier figure on a machine shared with other work.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter()
        : ConsoleReporter(OO_Tabular)
    { }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                nanoseconds[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }
    std::map<std::string, double> nanoseconds;
};

// Heap allocations per amount over one pass, outside the timed loops.
template<typename Convert> double allocationsPerAmount(std::size_t count, Convert convert)
{
    const std::uint64_t before = heapAllocations;
    for (std::size_t i = 0; i < count; ++i)
        convert(i);
    return double(heapAllocations - before) / double(count);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const std::vector<double> typed = typedAmounts();
    const std::vector<Currency> stored = storedAmounts();
    const auto format = icuSpellOut();
    // A spot check that both sides spell what they are timed on.
    std::string icuSample;
    icuWords(*format, 1234.56).toUTF8String(icuSample);
    std::printf(
        "ours: %s\nicu:  %s\n", qPrintable(convertAmountToWords(1234.56)), icuSample.c_str());

    const double ourAllocations = allocationsPerAmount(typed.size(),
        [&](std::size_t i) { benchmark::DoNotOptimize(convertAmountToWords(typed[i])); });
    const double ourStoredAllocations = allocationsPerAmount(stored.size(),
        [&](std::size_t i) { benchmark::DoNotOptimize(convertAmountToWords(stored[i])); });
    const double icuAllocations = allocationsPerAmount(typed.size(),
        [&](std::size_t i) { benchmark::DoNotOptimize(icuWords(*format, typed[i])); });

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double ours = reporter.nanoseconds["ourTypedAmounts"];
    const double oursStored = reporter.nanoseconds["ourStoredAmounts"];
    const double icu = reporter.nanoseconds["icuTypedAmounts"];
    if (ours <= 0 || oursStored <= 0 || icu <= 0) {
        std::fprintf(stderr, "a benchmark did not run\n");
        return 1;
    }
    std::printf("heap_allocations_per_amount typed %.2f stored %.2f icu %.2f\n", ourAllocations,
        ourStoredAllocations, icuAllocations);
    std::printf("cpu_ns_per_amount typed %.1f stored %.1f icu %.1f\n", ours, oursStored, icu);
    std::printf("speedup_vs_icu_stored %.2f\n", icu / oursStored);
    std::printf("speedup_vs_icu %.2f\n", icu / ours);
    return 0;
}
