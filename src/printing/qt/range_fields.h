#pragma once
// The fields the printing screens select their slips by: two shipping dates
// (txtYy_0.., dtpDay_0..), two slip numbers (txtDenno_0, txtDenno_1) and the
// carrier list cboHaisou with "指定しない" first.
#include <array>
#include <cstdint>
#include <optional>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace momiji::ui {
class DateBox;
}

namespace momiji::printing::qt {

class RangeFields {
public:
    // Builds the fields into rows row (dates), row + 1 (slip numbers) and
    // row + 2 (carrier) of the grid.
    void build(QWidget* parent, QGridLayout* grid, int row);
    // Today in both dates, slip numbers "       1".."99999999", the carriers.
    void fillDefaults();

    // "未記入" with the focus on the first empty part; month and day repaired.
    bool check();

    int day(int i) const;
    int64_t denno(int i) const;
    std::optional<int> carrier() const;  // nullopt for "指定しない"
    void setDays(int ymd);
    void setDennos(int64_t denno);
    void selectCarrier(int code);

    std::array<ui::DateBox*, 2> dates{};
    std::array<QLineEdit*, 2> txtDenno{};
    QComboBox* cboHaisou = nullptr;
};

}  // namespace momiji::printing::qt
