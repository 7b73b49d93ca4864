#pragma once
// The field checks of one import record and the order slip it describes.
// Every fault is one text that starts with the field number in three digits
// and ":" ("058:入金方法予定が不正です "); a record without faults becomes a
// slip model that registration hands to the slip store unchanged.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "import/import_record.h"
#include "import/jyuread_settings.h"
#include "orders/delivery_dates.h"
#include "orders/delivery_model.h"
#include "orders/order_lines_model.h"
#include "orders/order_slip.h"

namespace momiji::importer {

// Byte limits (code page 932) of the record's text fields.  They are the
// limits of the order screen's fields that show the same columns, so that an
// imported slip can be recorded again on the order screen unchanged.
struct FieldLimits {
    static constexpr int kSource = 10;     // 1 相手先種別
    static constexpr int kOrderNo = 50;    // 2 相手先番号
    static constexpr int kCode = 12;       // 3/29 顧客コード
    static constexpr int kName = 40;       // 4/30 氏名
    static constexpr int kKana = 40;       // 5/31 カナ
    static constexpr int kAddress = 50;    // 7–10/33–36 住所１–４
    static constexpr int kPhone = 15;      // 11–13/37–39 電話, ＦＡＸ, 携帯
    static constexpr int kMail = 60;       // 16, 17/42, 43 メールアドレス
    static constexpr int kMemo = 100;      // 22/48 備考
    static constexpr int kDate = 8;        // yyyymmdd
    static constexpr int kListCode = 2;    // 57, 58, 60, 62: codes of the drop-down lists
    static constexpr int kMedia = 9;       // 59 媒体コード
    static constexpr int kRemark = 60;     // 63–68 remarks
    static constexpr int kAmountDigits = 8;  // 75–78: whole yen up to 99,999,999
    static constexpr int kGoodsCode = 12;
    static constexpr int kGoodsName = 255;   // a free-text name is kept in zgname, cut to 255 bytes
    static constexpr int kQuantityDigits = 6;
    static constexpr int kLineMemo = 40;
};

// What the checks found and built for one record.
struct CheckedRow {
    std::vector<std::string> errors;      // field faults, in field order
    orders::SlipModel slip;               // header, lines, totals; customers[0] orderer, [1] destination
    bool separateDestination = false;     // field 28 = 1
    std::string zone, size, weight;       // the computed columns 地帯(, サイズ, 重量
    std::vector<std::string> goodsKinds;  // 商品区分 of each goods group
    // A fault that only registration reports (a shipping, fee or discount
    // goods code of the settings that is not in goods).
    std::string registrationFault;

    bool ok() const { return errors.empty(); }
    std::string errorText() const;  // the faults one after another
};

// The goods master row a line needs, read once per run.
struct GoodsInfo {
    std::string code, name, unit;
    int gkubun = 0, tkubun = 0, zkubun = 0;
    int64_t weight = 0;
    double stanka = 0;
    int64_t tanka[3] = {0, 0, 0};
    int64_t ntanka[3] = {0, 0, 0};
};

class ImportChecker {
public:
    explicit ImportChecker(JyuReadSettings settings);

    // Reads sysfile and the lists the checks use (order methods, payment
    // methods, label kinds, media, delivery times).  False without a data
    // connection.
    bool prepare();
    // The zone of a receiving postal code (clsZipdb::HaisouChitai); without
    // one every zone is "なし".
    void setZoneLookup(orders::ZoneLookup lookup) { zone_ = std::move(lookup); }

    CheckedRow check(const ImportRecord& record);

    const JyuReadSettings& settings() const { return settings_; }
    // Goods of a code; nullopt when goods has none.  Answers are kept for the run.
    const GoodsInfo* goods(const std::string& code);

private:
    struct ListEntry {
        std::string name;
        int jun = 0, flag = 0, flag2 = 0;
    };
    using CodeList = std::map<int, ListEntry>;

    void checkCustomer(const ImportRecord& r, int offset, CheckedRow& out, orders::CustomerPanel& panel);
    void buildLines(const ImportRecord& r, CheckedRow& out, int priceLevel);
    void addCharge(const ImportRecord& r, int field, int64_t amount, const std::string& gcode, int kind,
                   CheckedRow& out, std::vector<orders::OrderLine>& lines);
    bool hasTime(int table, int code);

    JyuReadSettings settings_;
    orders::ZoneLookup zone_;
    orders::LineSettings lineSettings_;
    orders::DateSettings dateSettings_;
    int defaultSex_ = 0;
    int rcode_ = 0;
    std::string rcodeText_;
    CodeList orderMethods_, payMethods_, labelKinds_;
    std::map<int64_t, std::string> media_;
    std::map<std::pair<int, int>, std::string> times_;
    std::map<std::string, std::optional<GoodsInfo>> goods_;
};

// "123-4567" of a postal code written with or without hyphen (half- or
// full-width); the text unchanged when it is no seven-digit code.
std::string normaliseZip(const std::string& zip);

// Amount text of a record ("1,234") as whole yen; false when it is no
// whole number.
bool parseAmount(const std::string& text, int64_t& value);

}  // namespace momiji::importer
