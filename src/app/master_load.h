#pragma once
// Loading master data from CSV files into the main database: a header row of
// column names, then one row per record.  Files are UTF-8, Shift_JIS (code
// page 932) or UTF-16 with its byte-order mark, found out by ICU's charset
// detection unless the operator names the encoding.
#include <cstdint>
#include <string>
#include <vector>

#include "data/engine.h"

namespace momiji::app {

struct CsvRecord {
    int line = 0;  // line of the file on which the record starts (1-based)
    std::vector<std::string> fields;
};

// Splits CSV text: fields separated by ",", records by CR LF or LF; a field in
// double quotes may hold commas, line breaks and "" for a quote.  Blank lines
// are skipped.  Fails (err names the line) on a quote that is never closed or
// text after a closing quote.
bool parseCsv(const std::string& text, std::vector<CsvRecord>& out, std::string& err);

struct LoadReport {
    int64_t loaded = 0;               // rows written (0 when anything failed)
    std::vector<std::string> errors;  // one text per fault, naming its line
    std::string encoding;             // what the file was read as
};

// Loads file into table in one transaction: either every row is stored or,
// when any row is bad (field count, a number column holding text, a key that
// is already there), none.  The table and every header name must be a table
// and its columns in the database; nothing else reaches the statement.
// Customer codes are stored right-aligned in 12 characters, and the search
// columns of customers (stel, sktel, sname, skana) are derived from the
// telephone numbers, name and reading when the file does not carry them.
// encoding: "" to detect, else the operator's name for it (decodeTextFile).
bool loadMasterCsv(data::Connection& c, const std::string& table, const std::string& file, LoadReport& report,
                   const std::string& encoding = "");

}  // namespace momiji::app
