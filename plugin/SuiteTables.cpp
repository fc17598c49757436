/*
 * Splits the single list of acquired suites into the base, own and late tables. Each row carries
 * the address of its slot in gSuitePointers, so acquiring through a row fills the pointer that
 * callers read.
 */
#include "plugin/SuiteTables.h"

#include "hostcall/SuitePointers.h"

namespace zorlat {

namespace {

struct Row {
    SuiteTable table;
    SuiteEntry entry;
};

constexpr Row kRows[] = {
#define ZORLAT_SUITE_ROW(table, slot, name, version) \
    {SuiteTable::k##table, {name, version, &gSuitePointers[slot]}},
    ZORLAT_ACQUIRED_SUITES(ZORLAT_SUITE_ROW)
#undef ZORLAT_SUITE_ROW
};

// The rows of one table in the list's order; the rows after them stay null.
template <size_t Size>
constexpr std::array<SuiteEntry, Size> RowsOf(SuiteTable table) {
    std::array<SuiteEntry, Size> rows{};
    size_t next = 0;
    for (const Row& row : kRows)
        if (row.table == table) rows[next++] = row.entry;
    return rows;
}

}  // namespace

const std::array<SuiteEntry, kBaseSuiteCount> kBaseSuites =
    RowsOf<kBaseSuiteCount>(SuiteTable::kBase);
// The extra element is never filled, and its null name ends the walks over the table: with two own
// suites the array has three rows and index 2 stops the loop.
const std::array<SuiteEntry, kOwnSuiteCount + 1> kOwnSuites =
    RowsOf<kOwnSuiteCount + 1>(SuiteTable::kOwn);
const std::array<SuiteEntry, kLateSuiteCount + 1> kLateSuites =
    RowsOf<kLateSuiteCount + 1>(SuiteTable::kLate);

}  // namespace zorlat
