#pragma once
// A fresh program folder for one test: a temporary directory set as
// TNMOMIJI_HOME, removed afterwards together with its databases.
#include <string>

namespace momiji::test {

class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes the whole text of a file in the folder.
    void write(const std::string& name, const std::string& text) const;
    std::string read(const std::string& name) const;
    // Creates kanmido.ini, data1.dat and zipdb.dat as the admin command does.
    void initData() const;

private:
    std::string path_;
    std::string oldHome_;
    bool hadHome_ = false;
};

}  // namespace momiji::test
