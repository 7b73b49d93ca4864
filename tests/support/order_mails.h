#pragma once
// Mails as shops and mailers send them, built byte by byte for the tests of
// the mail layer: character sets, transfer encodings, encoded headers, and
// Rakuten order confirmations.
#include <string>

#include "import/mail_text.h"

namespace momiji::test {

// UTF-8 → the bytes of a character set (ICU; stops the test on a character
// the set cannot hold).  "ISO-2022-JP" writes the NEC rows (①, ㈱) as
// Windows does.
std::string encodeCharset(const std::string& utf8, const char* charset);
std::string base64(const std::string& bytes);
std::string quotedPrintable(const std::string& bytes);
// "=?charset?B?…?=" of a text.
std::string encodedWord(const std::string& utf8, const char* charset);

// A Rakuten order confirmation: subject "【楽天市場】注文内容ご確認（自動配信メール）"
// (encoded ISO-2022-JP), body ISO-2022-JP 7bit with the order number,
// orderer, payment, goods and totals.
struct RakutenOrder {
    std::string orderNo = "123456-20240105-00000001";
    std::string name = "山田 太郎";
    std::string kana = "ヤマダ タロウ";
    std::string mail = "taro@example.jp";
    std::string goods = "もみじ饅頭①詰め合わせ";
    std::string goodsCode = "MJ-001";
    std::string body;  // when given, the whole body (UTF-8) in place of the built-in one
};
std::string rakutenOrderMail(const RakutenOrder& order);

// ReadMail's texts of a stored mail, as the import takes them apart.
bool readMailTexts(const std::string& file, importer::MailTexts& out);

// A plain mail that is no order.
std::string otherMail(const std::string& subject);

}  // namespace momiji::test
