#pragma once

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "testdata.h"

namespace tintwell::testing {

// One row of the test data's facts.csv, by column name ("file", "stored_width", "expect"...).
using FactsRow = std::map<std::string, std::string>;

namespace detail {

// Splits one CSV record; quoted fields may hold commas and doubled quotes.
inline std::vector<std::string> splitCsv(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

}  // namespace detail

// Every row of facts.csv; empty when the test data is absent.
inline std::vector<FactsRow> readFacts() {
    std::ifstream file(testdataFile("facts.csv"));
    std::string line;
    std::vector<FactsRow> rows;
    if (!std::getline(file, line)) return rows;
    const auto names = detail::splitCsv(line);
    while (std::getline(file, line)) {
        const auto fields = detail::splitCsv(line);
        FactsRow row;
        for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i)
            row[names[i]] = fields[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

inline long long factNumber(const FactsRow& row, const std::string& column) {
    const auto found = row.find(column);
    return found == row.end() || found->second.empty() ? 0 : std::stoll(found->second);
}

}  // namespace tintwell::testing
