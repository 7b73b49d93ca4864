#include <gtest/gtest.h>

#include <algorithm>

#include "import/cls_analysis.h"
#include "import/mail_fixtures.h"
#include "import/mail_text.h"

namespace momiji::importer {
namespace {

using test::RecordFields;

std::string raku(const std::string& body, const std::string& to = "to:") {
    clsAnalysis a;
    std::string record;
    a.BodyCreateRaku("raku", "123456-20240105-00000001", body, "shop@example.jp", "subject", "date", to, record);
    return record;
}

std::string yahoo(const std::string& body) {
    clsAnalysis a;
    std::string record;
    a.BodyCreateYahoo("yahoo", "store-10001", body, "", "", "", "", record);
    return record;
}

TEST(RakutenMail, OrdererAmountsAndGoodsGoWhereTheLayoutSays) {
    const RecordFields f(raku(test::rakutenBody()));
    const struct {
        int field;
        const char* value;
    } cases[] = {
        {1, "raku"},
        {2, "123456-20240105-00000001"},
        {3, ""},
        {4, "山田 太郎"},
        {5, "ﾔﾏﾀﾞ ﾀﾛｳ"},
        {6, "150-0001"},
        {7, "東京都渋谷区神宮前１－２－３"},  // characters 9..24; the wide blank is trimmed
        {8, "ＡＢＣマンション１０１号室"},
        {9, ""},
        {11, "03-1234-5678"},
        {16, "taro@example.jp"},  // from the body: the To text was "to:"
        {17, ""},
        {28, "0"},  // no "[送付先]": one customer
        {30, ""},
        {55, "20240105"},
        {56, ""},
        {57, "4"},
        {58, "2"},
        {62, "6"},
        {63, "代金引換"},
        {65, "20時～21時"},
        {74, "5,530"},
        {75, "800"},
        {76, "330"},
        {77, "100"},  // points used, as a positive number
        {78, ""},
        // goods group 1: code from the last bracket pair
        {84, "AJ-001"},
        {85, "りんごジュース 1L (AJ-001)"},
        {86, "1,000"},
        {87, "2"},
        {88, "1"},
        {89, ""},
        // goods group 2: the name ran over two lines; full-width bracket text is no code
        {90, ""},
        {91, "特選みかん(みかんＬ)"},
        {92, "2,500"},
        {93, "1"},
        {94, "0"},  // "税別"
        {96, kEndFlag},
    };
    for (const auto& c : cases) EXPECT_EQ(f[c.field], c.value) << "field " << c.field;
    EXPECT_EQ(f.count(), 96u);
}

TEST(RakutenMail, PostalLineIsCutAtFixedCharacterPositions) {
    // 8 characters of postal code, then pieces of 16 characters from
    // characters 9, 25, 41 and 57; whatever lies beyond character 72 is lost.
    const std::string rest = " " + std::string("あ") + "ああああああああああああああ" +  // 1 + 15
                             "いいいいいいいいいいいいいいいい" +                             // 16
                             "うううううううううううううううう" +                             // 16
                             "ええええええええええええええええ" +                             // 16
                             "おおお";
    std::string body = test::rakutenBody();
    const std::string old = "〒150-0001 東京都渋谷区神宮前１－２－３　ＡＢＣマンション１０１号室";
    body.replace(body.find(old), old.size(), "〒150-0001" + rest);
    const RecordFields f(raku(body));
    EXPECT_EQ(f[6], "150-0001");
    EXPECT_EQ(f[7], "あああああああああああああああ");  // 15: character 9 is the blank
    EXPECT_EQ(f[8], "いいいいいいいいいいいいいいいい");
    EXPECT_EQ(f[9], "うううううううううううううううう");
    EXPECT_EQ(f[10], "ええええええええええええええええ");
    EXPECT_EQ(f.f.end(), std::find(f.f.begin(), f.f.end(), "おおお"));
}

TEST(RakutenMail, DestinationBlockMakesAGiftOnlyWhenItNamesSomeoneElse) {
    // A gift: billed to the orderer, shipped to the recipient.
    const RecordFields gift(raku(test::rakutenBody(test::rakutenGiftBlock())));
    EXPECT_EQ(gift[4], "山田 太郎");
    EXPECT_EQ(gift[6], "150-0001");
    EXPECT_EQ(gift[28], "1");
    EXPECT_EQ(gift[30], "鈴木 花子");
    EXPECT_EQ(gift[31], "ｽｽﾞｷ ﾊﾅｺ");
    EXPECT_EQ(gift[32], "530-0001");
    EXPECT_EQ(gift[33], "大阪府大阪市北区梅田１－１");
    EXPECT_EQ(gift[37], "06-1111-2222");

    // The orderer named again in "[送付先]": one customer.
    const RecordFields self(raku(test::rakutenBody(test::rakutenSelfBlock())));
    EXPECT_EQ(self[28], "0");
    EXPECT_EQ(self[30], "山田 太郎");

    // A destination written without reading: the name ends before " 様".
    const RecordFields plain(raku(test::rakutenBody("[送付先]   佐藤 一郎 様\r\n           〒100-0001 東京都千代田区千代田１\r\n")));
    EXPECT_EQ(plain[30], "佐藤 一郎");
    EXPECT_EQ(plain[31], "");
    EXPECT_EQ(plain[32], "100-0001");
    EXPECT_EQ(plain[28], "1");
}

TEST(RakutenMail, PaymentTextsAreComparedWhole) {
    const struct {
        const char* text;
        const char* code;
    } cases[] = {
        {"郵便振替", "1"},
        {"代金引換", "2"},
        {"ｅ－コレクト", "2"},
        {"銀行振込", "3"},
        {"コンビニ", "6"},
        {"コンビニエンス決済", "6"},
        {"現金", "7"},
        {"インターネットカード", "8"},
        {"クレジットカード決済 一括払い", "8"},
        {"クレジットカード決済", ""},           // Rakuten writes the instalment kind
        {"銀行振込（前払い）", ""},             // any addition: no code
        {"", ""},
    };
    for (const auto& c : cases) {
        const RecordFields f(raku(test::rakutenBody("", c.text)));
        EXPECT_EQ(f[58], c.code) << c.text;
        EXPECT_EQ(f[63], c.text);  // the text itself always reaches field 63
    }
}

TEST(RakutenMail, DeliveryRequestGivesACodeOnlyForTwentyToTwentyOne) {
    const struct {
        const char* text;
        const char* code;
    } cases[] = {
        {"20時～21時", "6"},
        {"20時〜21時", "6"},  // the same request decoded with the JIS wave dash
        {"19時～21時", ""},
        {"午前中", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const RecordFields f(raku(test::rakutenBody("", "代金引換", c.text)));
        EXPECT_EQ(f[62], c.code) << c.text;
        EXPECT_EQ(f[65], c.text);
    }
    std::string text;
    int code = -1;
    clsAnalysis::fnGetHtime_forStr("no markers here", text, code);
    EXPECT_EQ(text, "");
    EXPECT_EQ(code, 0);
}

TEST(RakutenMail, WithoutTheAsteriskLineTheRecordHasNoEndFlag) {
    const RecordFields f(raku(test::rakutenBody("", "代金引換", "", false)));
    EXPECT_EQ(f.count(), 95u);  // 83 header fields and two goods groups, nothing after
    EXPECT_NE(f[95], kEndFlag);
}

TEST(RakutenMail, MailAddressComesFromTheToTextWhenThereIsOne) {
    const struct {
        const char* to;
        int field;
        const char* address;
    } cases[] = {
        {"to:", 16, "taro@example.jp"},
        {"", 16, "taro@example.jp"},
        {"buyer@example.com", 16, "buyer@example.com"},
        {"\"山田 太郎\" buyer@example.com", 16, "buyer@example.com"},
        {"taro@ezweb.ne.jp", 17, "taro@ezweb.ne.jp"},  // a mobile address goes to field 17
    };
    for (const auto& c : cases) {
        const RecordFields f(raku(test::rakutenBody(), c.to));
        EXPECT_EQ(f[c.field], c.address) << c.to;
        EXPECT_EQ(f[c.field == 16 ? 17 : 16], "") << c.to;
    }
}

TEST(RakutenMail, LineSearchIgnoresCaseAndTakesTheSectionFromItsLineOn) {
    const std::string body = "A: one\r\n[Section]\r\nB: two\r\na: three\n(tel) 1\r(TEL) 2";
    EXPECT_EQ(clsAnalysis::GetStr(body, "A:"), "one");
    EXPECT_EQ(clsAnalysis::GetStr(body, "missing"), "");
    EXPECT_EQ(clsAnalysis::GetStrSouhu(body, "A:", "[Section]"), "a: three");  // found case-blind, removed exactly
    EXPECT_EQ(clsAnalysis::GetStrSouhu(body, "(TEL)", "[Section]"), "(tel) 1");
    EXPECT_EQ(clsAnalysis::GetStrSouhu(body, "B:", "[None]"), "");
    EXPECT_TRUE(clsAnalysis::CntStr("Through YAHOO! store order system", kYahooMarker));
    EXPECT_EQ(clsAnalysis::fnGetJyuchuBikou(test::rakutenBody()), "のし不要");
}

TEST(YahooMail, BillingSameAsDeliveryKeepsOneCustomer) {
    const RecordFields f(yahoo(test::yahooBody()));
    const struct {
        int field;
        const char* value;
    } cases[] = {
        {1, "yahoo"},
        {2, "store-10001"},
        {4, "鈴木 花子"},
        {5, ""},
        {6, "530-0001"},
        {7, "大阪府大阪市北区梅田"},
        {8, "1-1-1"},
        {9, "梅田ビル5F"},   // line 4 is no number: address part 3
        {10, ""},
        {11, "06-1111-2222"},  // telephone on line 5
        {16, ""},
        {17, "yamada@docomo.ne.jp"},
        {28, "0"},
        {30, ""},
        {32, ""},
        {55, "20240105"},  // "2024年 1月 5日": blanks become zeros
        {57, "4"},
        {58, "2"},
        {62, ""},
        {63, "商品代引"},
        {74, "5,630"},
        {75, "800"},
        {76, "330"},
        {77, ""},
        {84, "AJ-001"},
        {85, "りんごジュース"},
        {86, "1,000"},
        {87, "2"},
        {88, ""},
        {89, ""},
        {90, "MK-002"},
        {91, "みかん"},
        {92, "2,500"},
        {93, "1"},
        {95, "のし付き"},
        {96, kEndFlag},
    };
    for (const auto& c : cases) EXPECT_EQ(f[c.field], c.value) << "field " << c.field;
    EXPECT_EQ(f.count(), 96u);
}

TEST(YahooMail, AGiftBillsTheBuyerAndShipsToTheRecipient) {
    const RecordFields f(yahoo(test::yahooBody(test::yahooBillingBlock())));
    EXPECT_EQ(f[28], "1");
    // Ordering customer: the billing block (the buyer).
    EXPECT_EQ(f[4], "山田 太郎");
    EXPECT_EQ(f[6], "150-0001");
    EXPECT_EQ(f[7], "東京都渋谷区神宮前");
    EXPECT_EQ(f[8], "1-2-3");
    EXPECT_EQ(f[9], "");
    EXPECT_EQ(f[11], "03-1234-5678");  // telephone on line 4
    EXPECT_EQ(f[17], "yamada@docomo.ne.jp");
    // Destination: the delivery block (the recipient).
    EXPECT_EQ(f[30], "鈴木 花子");
    EXPECT_EQ(f[32], "530-0001");
    EXPECT_EQ(f[33], "大阪府大阪市北区梅田");
    EXPECT_EQ(f[35], "梅田ビル5F");
    EXPECT_EQ(f[37], "06-1111-2222");
}

TEST(YahooMail, AddressBlockStopsAtSameAsAndAtItsStopLabel) {
    clsAnalysis a;
    const std::string body = test::yahooBody(test::yahooBillingBlock());
    // The delivery block ends at the billing label: nothing of the billing block leaks in.
    a.GetStrSouhuYahoo(body, "お届け先", "ご請求先");
    EXPECT_EQ(a.yahooBlock().name, "鈴木 花子");
    EXPECT_EQ(a.yahooBlock().tel, "06-1111-2222");
    // The billing block ends at "お支払い回数".
    a.GetStrSouhuYahoo(body, "ご請求先", "お支払い回数");
    EXPECT_EQ(a.yahooBlock().name, "山田 太郎");
    EXPECT_EQ(a.yahooBlock().tel, "03-1234-5678");
    // "同上" ends the walk before the block begins: every field empty.
    a.GetStrSouhuYahoo(test::yahooBody(), "ご請求先", "お支払い回数");
    EXPECT_TRUE(a.yahooBlock().empty());
    // A line 5 about gift wrapping is no telephone number.
    const std::string wrapped = test::yahooBody("",
                                                "お届け先  鈴木 花子\r\nｽｽﾞｷ\r\n530-0001 大阪府大阪市北区梅田\r\n"
                                                "1-1-1\r\n梅田ビル5F\r\nギフト包装あり\r\n\r\n");
    a.GetStrSouhuYahoo(wrapped, "お届け先", "ご請求先");
    EXPECT_EQ(a.yahooBlock().adr3, "梅田ビル5F");
    EXPECT_EQ(a.yahooBlock().tel, "");
}

TEST(YahooMail, PaymentTextsAreComparedWhole) {
    const struct {
        const char* text;
        const char* code;
    } cases[] = {
        {"郵便振替", "1"}, {"代金引換", "2"}, {"商品代引", "2"}, {"銀行振込", "3"},
        {"コンビニ", "6"}, {"現金", "7"}, {"インターネットカード", "8"}, {"クレジットカード決済", "8"},
        {"モバイルSuica", "8"}, {"クレジットカード決済（一括）", ""}, {"PayPay", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(yahooPaymentCode(c.text), c.code) << c.text;
}

TEST(YahooMail, FeeLabelStandsInForCashOnDeliveryCharge) {
    std::string body = test::yahooBody();
    body.replace(body.find("代引料   330円"), std::string("代引料   330円").size(), "手数料   220円");
    const RecordFields f(yahoo(body));
    EXPECT_EQ(f[76], "220");
}

TEST(MailRecord, MailIsRecognisedByItsMarkerAndGetsItsOrderNumber) {
    MailTexts rakuten{"", "【楽天市場】注文内容ご確認（自動配信メール）[もみじ商店]", "shop@example.jp", "",
                      test::rakutenBody()};
    const RecordFields r(recordFromMail(rakuten, receivedMailRule()));
    EXPECT_EQ(r[1], "raku");
    EXPECT_EQ(r[2], "123456-20240105-00000001");

    MailTexts yahooMail{"", "ご注文確認:store-10001", "order through Yahoo! Store Order System <y@example.jp>", "",
                        test::yahooBody()};
    const RecordFields y(recordFromMail(yahooMail, droppedMailRule("order.eml")));
    EXPECT_EQ(y[1], "yahoo");
    EXPECT_EQ(y[2], "store-10001");

    // Received mails are tested for the Rakuten subject only.
    EXPECT_EQ(recordFromMail(yahooMail, receivedMailRule()), "");
    rakuten.subject = "ご注文ありがとうございます";
    EXPECT_EQ(recordFromMail(rakuten, receivedMailRule()), "");
    // A dropped file whose name carries the Rakuten marker is read as a Rakuten mail.
    EXPECT_EQ(droppedMailRule("x【楽天市場】注文内容ご確認（自動配信メール）.eml").kind, 1);
}

TEST(MailRecord, ReadMailTextsLoseTheirPrefixesAndAngleBrackets) {
    MailTexts m;
    EXPECT_FALSE(mailTextsFromReadMail({"To: a"}, m));
    ASSERT_TRUE(mailTextsFromReadMail(
        {"To: <taro@example.jp> ", "Subject: 件名", "From: shop", "Date: Fri, 5 Jan 2024", "Body:本文\r\n"}, m));
    EXPECT_EQ(m.to, "taro@example.jp");
    EXPECT_EQ(m.subject, "件名");
    EXPECT_EQ(m.from, "shop");
    EXPECT_EQ(m.date, "Fri, 5 Jan 2024");
    EXPECT_EQ(m.body, "本文\r\n");
}

TEST(MailRecord, FieldValuesNeverBreakTheRecordApart) {
    const std::string line = joinRecord({"a\tb", "say \"hi\"", "x\r\ny"});
    const RecordFields f(line);
    EXPECT_EQ(f.count(), 3u);
    EXPECT_EQ(f[1], "a b");
    EXPECT_EQ(f[2], "say ＂hi＂");
    EXPECT_EQ(f[3], "x  y");
}

}  // namespace
}  // namespace momiji::importer
