#pragma once
// Named page sizes of the default printer.  A label job asks for its form by
// name; the forms of the label stocks are added once and never changed.
#include <QPageSize>

#include <map>
#include <optional>
#include <string>

namespace momiji::report::qt {

enum class FormAdd { Added, Exists, Unknown };

class PaperFormRegistry {
public:
    // Adds a form of the label-stock table under its name and size.  A form
    // already present is left as it is; a name outside the table does nothing.
    FormAdd addForm(const std::string& name);
    bool hasForm(const std::string& name) const { return forms_.count(name) != 0; }
    std::optional<QPageSize> pageSize(const std::string& name) const;
    size_t size() const { return forms_.size(); }

private:
    std::map<std::string, QPageSize> forms_;
};

// The forms of the default printer in this program.
PaperFormRegistry& defaultPrinterForms();

// Makes sure the form exists on the default printer (names of the table only).
FormAdd fnAddForm(const std::string& name);

}  // namespace momiji::report::qt
