#pragma once
// Order-confirmation mail bodies written to the shops' layouts, and a reader
// of the record a parser makes (fields numbered from 1 as in the layout).
#include <string>
#include <vector>

#include "common/text.h"

namespace momiji::test {

// Rakuten: orderer 山田 太郎, cash on delivery, the 20-21 o'clock request, two
// goods (a code in the last bracket pair; a full-width bracket text), the
// line of asterisks closing the goods.  dest is put in as the "[送付先]"
// block ("" = none).
inline std::string rakutenBody(const std::string& dest = "", const std::string& payment = "代金引換",
                               const std::string& time = "20時～21時", bool closed = true) {
    std::string b =
        "山田 太郎 様\r\n"
        "このたびはご注文ありがとうございます。\r\n"
        "[受注番号] 123456-20240105-00000001\r\n"
        "[日時]     2024-01-05 10:11:12\r\n"
        "[注文者]   山田 太郎 (ヤマダ タロウ) 様\r\n"
        "           〒150-0001 東京都渋谷区神宮前１－２－３　ＡＢＣマンション１０１号室\r\n"
        "           (TEL) 03-1234-5678\r\n"
        "[E-mail]   taro@example.jp\r\n"
        "[支払方法] " + payment + "\r\n"
        "[配送日時指定]\r\n" + time + "\r\n"
        "[備考]\r\n"
        "のし不要\r\n"
        "[ショップ名] もみじ商店\r\n";
    b += dest;
    b +=
        "[商品]\r\n"
        "-------------------------------------------\r\n"
        "りんごジュース 1L (AJ-001)\r\n"
        "価格 1,000(円) x 2(個) = 2,000(円)\r\n"
        "\r\n"
        "特選みかん\r\n"
        "(みかんＬ)\r\n"
        "価格 2,500(円) x 1(個) = 2,500(円) 税別\r\n";
    if (closed) b += "********************************************\r\n";
    b +=
        "小計 4,500(円)\r\n"
        "送料 800(円)\r\n"
        "代引料 330(円)\r\n"
        "ポイント利用 -100(円)\r\n"
        "合計 5,530(円)\r\n";
    return b;
}

// The "[送付先]" block of a gift: the parcel goes to 鈴木 花子 in Osaka.
inline std::string rakutenGiftBlock() {
    return "[送付先]   鈴木 花子 (スズキ ハナコ) 様\r\n"
           "           〒530-0001 大阪府大阪市北区梅田１－１\r\n"
           "           (TEL) 06-1111-2222\r\n";
}
// The "[送付先]" block naming the orderer again (no gift).
inline std::string rakutenSelfBlock() {
    return "[送付先]   山田 太郎 (ヤマダ タロウ) 様\r\n"
           "           〒150-0001 東京都渋谷区神宮前１－２－３　ＡＢＣマンション１０１号室\r\n"
           "           (TEL) 03-1234-5678\r\n";
}

// Yahoo: the delivery block ("お届け先") comes before the billing block
// ("ご請求先"), which ends at "お支払い回数".  billing "" writes "同上".
inline std::string yahooBody(const std::string& billing = "", const std::string& delivery = "") {
    std::string b =
        "Yahoo!ショッピング ご注文確認\r\n"
        "ご注文日        2024年 1月 5日\r\n"
        "お支払方法      商品代引\r\n"
        "メールアドレス  yamada@docomo.ne.jp（送信済）\r\n"
        "\r\n";
    b += delivery.empty() ? "お届け先  鈴木 花子\r\n"
                            "スズキ ハナコ\r\n"
                            "530-0001 大阪府大阪市北区梅田\r\n"
                            "1-1-1\r\n"
                            "梅田ビル5F\r\n"
                            "06-1111-2222\r\n"
                            "\r\n"
                          : delivery;
    b += billing.empty() ? "ご請求先  同上\r\n\r\n" : billing;
    b +=
        "お支払い回数  1回\r\n"
        "\r\n"
        "商品名                  商品コード    数量    価格（税込）\r\n"
        "------------------------------\r\n"
        "りんごジュース  AJ-001  2  1,000円\r\n"
        "みかん  MK-002  1  2,500円  のし付き\r\n"
        "小計            4,500円\r\n"
        "送料     800円\r\n"
        "代引料   330円\r\n"
        "合計     5,630円\r\n";
    return b;
}

inline std::string yahooBillingBlock() {
    return "ご請求先  山田 太郎\r\n"
           "ヤマダ タロウ\r\n"
           "150-0001 東京都渋谷区神宮前\r\n"
           "1-2-3\r\n"
           "03-1234-5678\r\n"
           "\r\n";
}

// Fields of a record line, numbered from 1 (index 0 unused).
struct RecordFields {
    std::vector<std::string> f;
    explicit RecordFields(const std::string& record) {
        std::vector<std::string> parts;
        fnSplitCsv(record, parts, "\t");
        f.emplace_back();
        f.insert(f.end(), parts.begin(), parts.end());
    }
    const std::string& operator[](size_t n) const {
        static const std::string none;
        return n < f.size() ? f[n] : none;
    }
    size_t count() const { return f.size() - 1; }
};

}  // namespace momiji::test
