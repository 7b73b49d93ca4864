/*
 * Provides ImportTest, which creates a fresh data file, opens it, fills the sysfile, tax rate,
 * classification, delivery time, media and goods masters, and builds an ImportChecker from
 * settings_. RecordBuilder holds fields by number plus goods groups and joins them into one record
 * line; validRecord() is the record every check test starts from. The zone lookup is replaced by a
 * lambda that logs each postal code in lookedUp_ and returns zone_. prepare() must run again after
 * settings_ changes.
 */
#pragma once
// A fresh data1.dat with the masters the order import reads, and a record
// builder: a valid cash-on-delivery record that tests change field by field.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/db.h"
#include "import/cls_analysis.h"
#include "import/import_check.h"
#include "support/scripted_prompter.h"
#include "support/sql_helpers.h"
#include "support/temp_home.h"

namespace momiji::importer::test {

// Fields by number (1..83) and goods groups; line() joins them by tabs.
struct RecordBuilder {
    std::map<int, std::string> fields;
    std::vector<GoodsGroupText> goods;
    bool endFlag = true;

    // Returns itself so calls chain; setting the same number twice keeps the last value.
    RecordBuilder& set(int n, const std::string& v) {
        fields[n] = v;
        return *this;
    }
    std::vector<std::string> list() const {
        // Unset fields stay empty strings. Field n lands at index n − 1, so numbers must lie in
        // 1..kHeaderFields.
        std::vector<std::string> f(kHeaderFields);
        for (const auto& [n, v] : fields) f[static_cast<size_t>(n - 1)] = v;
        // Each goods group appends six fields in a fixed order, which is why goods field numbers
        // run from 84 in steps of six.
        for (const auto& g : goods) f.insert(f.end(), {g.code, g.name, g.price, g.quantity, g.tax, g.memo});
        // Clearing endFlag lets a test build a record without the end marker.
        if (endFlag) f.emplace_back(kEndFlag);
        return f;
    }
    std::string line() const { return joinRecord(list()); }
};

// 山田 太郎 orders two boxes of apples and a free-text gift card, cash on
// delivery, with shipping, fee and points used.
inline RecordBuilder validRecord() {
    RecordBuilder b;
    b.set(1, "raku").set(2, "123456-20240105-00000001");
    b.set(4, "山田 太郎").set(5, "ﾔﾏﾀﾞ ﾀﾛｳ").set(6, "150-0001").set(7, "東京都渋谷区神宮前1-2-3");
    // Field 28 = 0 and fields 30–37 unset mean there is no separate destination.
    b.set(11, "03-1234-5678").set(16, "taro@example.jp").set(28, "0");
    b.set(55, "20240105").set(57, "4").set(58, "2").set(63, "代金引換");
    b.set(74, "2,760").set(75, "800").set(76, "330").set(77, "100");
    // The second group has no code, so its name, price and tax kind 1 must all be given.
    b.goods = {{"G1", "りんご", "1,000", "2", "", ""}, {"", "ギフトカード", "200", "1", "1", "メッセージ入り"}};
    return b;
}

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        home_.initData();
        ASSERT_TRUE(data::fnOpenDB(1));
        // hsite, ysite and maesite are the day counts the date tests rely on: 1, 10 and 7.
        exec("update sysfile set mno = 1, inmoney = 0, zaiko = 0, hsite = 1, ysite = 10, maesite = 7, "
             "hasuu = 0, calc = 0, sex = 0 where id = 1");
        // A single 10 % rate starting at 19000101 covers every order date used.
        exec("insert into taxrate (date, rate) values (19000101, 10)");
        // kubun 0 holds order methods, 1 payment methods and 3 label kinds, matching fields 57, 58
        // and 60.
        exec("insert into bunrui (kubun, code, name, jun, flag, flag2) values "
             "(0, 1, '電話', 1, 0, 0), (0, 4, 'インターネット', 2, 0, 0),"
             "(1, 1, '郵便振替', 1, 0, 0), (1, 2, '代金引換', 2, 0, 0), (1, 3, '銀行振込', 3, 1, 0),"
             "(1, 5, '返金', 0, 0, 0), (1, 8, 'カード', 4, 2, 0), (1, 9, '休止中', 0, 0, 0),"
             "(3, 1, 'ゆうパック', 1, 0, 1), (3, 4, 'ゆうパック代引', 2, 0, 1),"
             "(3, 9, 'クール', 3, 0, 2), (3, 13, 'メール便', 4, 0, 2), (3, 99, 'なし', 5, 0, 0)");
        exec("insert into hktime (code, hkcode, hkname) values (1, 1, '午前中'), (1, 6, '20時～21時'),"
             "(2, 1, '午前中'), (2, 6, '20-21時')");
        exec("insert into baitai (code, name) values (5, '新聞')");
        exec("insert into goods (code, name, unit, gkubun, tkubun, zkubun, ntanka1, ntanka2, tanka1, weight, stanka) values "
             "('G1', 'りんご', '箱', 0, 0, 0, 1000, 900, 1100, 1500, 600),"
             "('G2', 'みかん', '袋', 0, 1, 1, 500, 450, 540, 300, 200),"
             "('S99999999999', '送料', '', 1, 0, 1, 0, 0, 0, 0, 0),"
             "('T99999999999', '代引手数料', '', 2, 0, 1, 0, 0, 0, 0, 0),"
             "('N99999999999', 'ポイント値引', '', 3, 2, 1, 0, 0, 0, 0, 0)");
        settings_.moku = 1;
        // doku 4 becomes the hcode of cash-on-delivery slips.
        settings_.doku = 4;
        prepare();
    }
    void TearDown() override { data::fnCloseDB(1); }

    void prepare() {
        checker_ = std::make_unique<ImportChecker>(settings_);
        ASSERT_TRUE(checker_->prepare());
        // The lambda reads zone_ on each call, so tests may change zone_ after prepare() without
        // rebuilding.
        checker_->setZoneLookup([this](const std::string& zip, int) -> long {
            lookedUp_.push_back(zip);
            return zone_;
        });
    }

    // Parsing goes through readRecordLine, so each check also exercises the line reader.
    CheckedRow check(const RecordBuilder& b) { return checker_->check(readRecordLine(b.line())); }

    static void exec(const std::string& sql, const data::Params& params = {}) { momiji::test::sqlExec(sql, params); }
    static int64_t scalar(const std::string& sql, const data::Params& params = {}) {
        return momiji::test::sqlInt(sql, params);
    }
    static std::string text(const std::string& sql, const data::Params& params = {}) {
        return momiji::test::sqlText(sql, params);
    }

    momiji::test::TempHome home_;
    momiji::test::PrompterScope prompts_;
    JyuReadSettings settings_;
    std::unique_ptr<ImportChecker> checker_;
    long zone_ = 3;
    std::vector<std::string> lookedUp_;
};

}  // namespace momiji::importer::test
