#pragma once
// The maintenance command: create a data folder, fill it with demo data,
// load master data from CSV.
#include <ostream>
#include <string>
#include <vector>

namespace momiji::app {

// Runs one admin command (args without the program name); messages go to out/err.
int runAdmin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Creates kanmido.ini, data1.dat (with the sysfile row id = 1) and zipdb.dat
// in folder; existing files are kept.
bool initDataFolder(const std::string& folder, std::string& message);

}  // namespace momiji::app
