// Reading stored mails: headers and bodies in the character sets and
// transfer encodings Japanese shops and mailers send, decoded to UTF-8.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/cp932.h"
#include "import/mail_layer.h"
#include "import/mail_text.h"
#include "support/order_mails.h"
#include "support/temp_home.h"

using namespace momiji;
using namespace momiji::importer;

namespace {

// Fixture giving each test its own TempHome to hold the mail files; write() and read() wrap its
// file handling so a test only supplies raw mail text.
class MailRead : public ::testing::Test {
protected:
    // Stores raw under name in the temporary home and returns the path home.file gives for it, so
    // the result can go straight to ReadMail.
    std::string write(const std::string& name, const std::string& raw) {
        home.write(name, raw);
        return home.file(name);
    }
    // Writes raw as m.eml and parses it with test::readMailTexts; a failed parse is recorded as a
    // non-fatal failure and the default-built MailTexts is still returned, so the caller's own
    // checks fail as well.
    MailTexts read(const std::string& raw) {
        MailTexts t;
        EXPECT_TRUE(test::readMailTexts(write("m.eml", raw), t));
        return t;
    }
    test::TempHome home;
};

// Checks one stored order mail two ways: ReadMail's list of prefixed entries, and the fields
// test::readMailTexts fills in.
TEST_F(MailRead, RakutenOrderMailGivesTheFivePrefixedTexts) {
    test::RakutenOrder order;
    const std::string file = write("order.eml", test::rakutenOrderMail(order));
    // The field list asks for four headers; the result holds one entry per requested header in
    // that order and then a Body entry, which gives the count of five.
    auto r = ReadMail(file, "to:subject:from:date:", "");
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(r->size(), 5u);
    // Each header entry is the capitalised header name, a colon and a space, followed by the
    // header decoded to UTF-8.
    EXPECT_EQ((*r)[0], "To: \"山田 太郎\" <taro@example.jp>");
    EXPECT_EQ((*r)[1], "Subject: 【楽天市場】注文内容ご確認（自動配信メール）");
    EXPECT_EQ((*r)[2], "From: \"楽天市場店 もみじ本舗\" <order@shop.example>");
    EXPECT_EQ((*r)[3], "Date: Fri, 05 Jan 2024 10:11:12 +0900");
    // rfind with a start position of 0 returns 0 only when the string begins with the prefix, so
    // this checks only that the last entry starts with "Body:".
    EXPECT_EQ((*r)[4].rfind("Body:", 0), 0u);

    MailTexts t;
    ASSERT_TRUE(test::readMailTexts(file, t));
    // In MailTexts the To field keeps the quoted display name but loses the angle brackets that
    // the ReadMail entry keeps.
    EXPECT_EQ(t.to, "\"山田 太郎\" taro@example.jp");
    EXPECT_EQ(t.subject, "【楽天市場】注文内容ご確認（自動配信メール）");
    // Windows extensions and the Windows forms of ～ and － come through.
    EXPECT_NE(t.body.find("[受注番号] 123456-20240105-00000001\r\n"), std::string::npos) << t.body;
    // ① and ㈱ are CP932 extension characters, so they must be mapped from CP932 rather than plain
    // JIS X 0208.
    EXPECT_NE(t.body.find("もみじ荘①号室"), std::string::npos);
    EXPECT_NE(t.body.find("[ショップ名] ㈱もみじ本舗"), std::string::npos);
    EXPECT_NE(t.body.find("\r\n20時～21時\r\n"), std::string::npos);
    EXPECT_NE(t.body.find("基町１－２－３"), std::string::npos);
    // ESC bytes appear in ISO-2022-JP escape sequences, so none may be left in the body once it
    // has been decoded.
    EXPECT_EQ(t.body.find('\x1b'), std::string::npos);
}

// One parameterised case: raw is the whole mail file, subject and to must match the ReadMail
// entries exactly, and bodyPart only has to appear somewhere in the body entry.
struct DecodeCase {
    const char* name;
    std::string raw;
    std::string subject;
    std::string bodyPart;  // a piece the body must hold
    // Compared with the text after "To: "; in the case without a To header the test expects the
    // literal "to:" there.
    std::string to;
};

// Each case encodes the same kind of Japanese text in the charset and transfer encoding its name
// gives, and it expects the UTF-8 original back.
std::vector<DecodeCase> decodeCases() {
    using test::base64;
    using test::encodeCharset;
    using test::encodedWord;
    using test::quotedPrintable;
    // Mixes ordinary kana with 髙, ①, ～ and the ideographic space, which differ between CP932 and
    // plain JIS tables, so a decoder that uses the wrong table changes the text.
    const std::string text = "ご注文ありがとうございます。\r\n髙橋様　①～③\r\n";
    const std::string utf8Subject = "注文確認";
    // "確" split between two encoded words in the middle of its bytes.
    const std::string subjectBytes = "注文確認";
    // Each of these four kanji takes three bytes in UTF-8, so substr(0, 7) holds 注, 文 and the
    // first byte of 確, and the second word starts with the other two bytes of 確; the decoder must
    // join the bytes before it converts them.
    const std::string splitSubject = "=?UTF-8?B?" + test::base64(subjectBytes.substr(0, 7)) + "?= =?UTF-8?B?" +
                                     test::base64(subjectBytes.substr(7)) + "?=";
    return {
        {"ShiftJisBody8bit",
         "From: a@example.jp\r\nTo: b@example.jp\r\nSubject: " + encodedWord("受注のお知らせ", "Shift_JIS") +
             "\r\nContent-Type: text/plain; charset=Shift_JIS\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" +
             toCp932(text),
         "受注のお知らせ", "髙橋様　①～③", "b@example.jp"},
        {"Utf8QuotedPrintableWithQSubject",
         "From: a@example.jp\r\nTo: =?UTF-8?Q?=E5=B1=B1=E7=94=B0?= <b@example.jp>\r\nSubject: "
         "=?UTF-8?Q?=E6=B3=A8=E6=96=87_=E7=A2=BA=E8=AA=8D?=\r\nContent-Type: text/plain; charset=UTF-8\r\n"
         "Content-Transfer-Encoding: quoted-printable\r\n\r\n" +
             quotedPrintable(text),
         "注文 確認", "髙橋様　①～③", "\"山田\" <b@example.jp>"},
        {"Utf8Base64",
         "From: a@example.jp\r\nTo: b@example.jp\r\nSubject: " + encodedWord(utf8Subject, "UTF-8") +
             "\r\nContent-Type: text/plain; charset=\"utf-8\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
             base64(text) + "\r\n",
         "注文確認", "髙橋様　①～③", "b@example.jp"},
        {"Iso2022jpBase64Body",
         "From: a@example.jp\r\nTo: b@example.jp\r\nSubject: " + encodedWord("①のご案内", "ISO-2022-JP") +
             "\r\nContent-Type: text/plain; charset=iso-2022-jp\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
             base64(encodeCharset("お届け先：㈱もみじ\r\n", "ISO-2022-JP")) + "\r\n",
         "①のご案内", "お届け先：㈱もみじ", "b@example.jp"},
        {"MultipartAlternativeTakesThePlainPart",
         "From: a@example.jp\r\nTo: b@example.jp\r\nSubject: alt\r\nMIME-Version: 1.0\r\n"
         "Content-Type: multipart/alternative; boundary=\"XYZ\"\r\n\r\n--XYZ\r\n"
         "Content-Type: text/plain; charset=ISO-2022-JP\r\n\r\n" +
             encodeCharset("平文の本文\r\n", "ISO-2022-JP") +
             "\r\n--XYZ\r\nContent-Type: text/html; charset=UTF-8\r\n\r\n<p>HTMLの本文</p>\r\n--XYZ--\r\n",
         "alt", "平文の本文", "b@example.jp"},
        {"HtmlOnlyWithAttachmentGivesTheHtmlAsText",
         "From: a@example.jp\r\nTo: b@example.jp\r\nSubject: html\r\nMIME-Version: 1.0\r\n"
         "Content-Type: multipart/mixed; boundary=\"B1\"\r\n\r\n--B1\r\n"
         "Content-Type: text/html; charset=UTF-8\r\n\r\n<p>お名前&amp;ご住所</p><br>二行目\r\n--B1\r\n"
         "Content-Type: text/plain; charset=UTF-8\r\nContent-Disposition: attachment; filename=\"a.txt\"\r\n\r\n"
         "添付\r\n--B1--\r\n",
         "html", "お名前&ご住所\r\n\r\n二行目", "b@example.jp"},
        {"RawJisHeaderAndNoMimeHeadersWithoutTo",
         "From: a@example.jp\r\nSubject: " + encodeCharset("生のJIS件名", "ISO-2022-JP") + "\r\n\r\n" +
             encodeCharset("本文はJIS\r\n", "ISO-2022-JP"),
         "生のJIS件名", "本文はJIS", "to:"},
        {"EncodedWordsSplitInsideACharacter",
         "From: a@example.jp\r\nTo: b@example.jp\r\nSubject: " + splitSubject +
             "\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\nok\r\n",
         "注文確認", "ok", "b@example.jp"},
        {"UnknownCharsetIsGuessed",
         "From: a@example.jp\r\nTo: b@example.jp\r\nSubject: x\r\nContent-Type: text/plain; charset=x-unheard-of\r\n\r\n" +
             toCp932("推測される本文\r\n"),
         "x", "推測される本文", "b@example.jp"},
        {"LineFeedsBecomeCrLf", "From: a@example.jp\nTo: b@example.jp\nSubject: lf\n\none\ntwo\n", "lf", "one\r\ntwo",
         "b@example.jp"},
    };
}

// Runs the DecodeCase values on the MailRead fixture, so the parameterised test can use write().
class MailDecode : public MailRead, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(MailDecode, HeadersAndBodyComeOutAsUtf8) {
    const DecodeCase& c = GetParam();
    const std::string file = write("case.eml", c.raw);
    // Same four-header list as above, so index 0 is To, 1 is Subject and 4 is the body.
    auto r = ReadMail(file, "to:subject:from:date:", "");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ((*r)[0], "To: " + c.to);
    EXPECT_EQ((*r)[1], "Subject: " + c.subject);
    EXPECT_NE((*r)[4].find(c.bodyPart), std::string::npos) << (*r)[4];
    // EF BF BD is U+FFFD in UTF-8; none may appear, so no byte may be swapped for the replacement
    // character on the way.
    EXPECT_EQ((*r)[4].find("\xEF\xBF\xBD"), std::string::npos) << "replacement character in " << (*r)[4];
}

// The lambda names each instance after its case, for example
// Cases/MailDecode.HeadersAndBodyComeOutAsUtf8/Utf8Base64, so a failure shows which mail broke.
INSTANTIATE_TEST_SUITE_P(Cases, MailDecode, ::testing::ValuesIn(decodeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MailRead, MalformedMailsStillGiveTheirReadableParts) {
    // Broken base64, a multipart without its closing boundary, and bytes that
    // are no ISO-2022-JP: the reader neither fails nor loses the rest.
    auto r = ReadMail(write("broken.eml",
                            "From: a@example.jp\r\nTo: b@example.jp\r\nSubject: =?ISO-2022-JP?B?GyRCJUYlOSVIGyhC?=\r\n"
                            "Content-Type: multipart/mixed; boundary=\"Q\"\r\n\r\n--Q\r\n"
                            "Content-Type: text/plain; charset=ISO-2022-JP\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                            "GyRCS1xKOBsoQg==!!##\r\n--Q\r\nContent-Type: text/plain\r\n\r\nsecond\r\n"),
                      "to:subject:from:date:", "");
    ASSERT_TRUE(r.has_value());
    // The subject's encoded word is valid, so header decoding still works when the body below it
    // is damaged.
    EXPECT_EQ((*r)[1], "Subject: テスト");
    // The base64 part has junk after its padding, and the multipart has no closing boundary; the
    // text decoded before the junk must still reach the body entry.
    EXPECT_NE((*r)[4].find("本文"), std::string::npos) << (*r)[4];

    // Bytes 0xFF 0xFE sit inside a two-byte JIS run between ESC $ B and ESC ( B; only the ASCII
    // text after the switch back has to survive.
    r = ReadMail(write("badjis.eml", "Subject: x\r\nContent-Type: text/plain; charset=ISO-2022-JP\r\n\r\n"
                                     "\x1b$B\xff\xfe\x1b(B ok\r\n"),
                 "to:subject:from:date:", "");
    ASSERT_TRUE(r.has_value());
    EXPECT_NE((*r)[4].find("ok"), std::string::npos);
}

// ReadMail gives no value at all, rather than an empty list, for a missing file, an empty file,
// binary data, or text without header lines.
TEST_F(MailRead, FilesThatAreNoMailGiveNoList) {
    EXPECT_FALSE(ReadMail(home.file("missing.eml"), "to:subject:from:date:", "").has_value());
    EXPECT_FALSE(ReadMail(write("empty.eml", ""), "to:subject:from:date:", "").has_value());
    // The length 12 keeps the embedded NUL and the two bytes after it; building the string from
    // the char pointer alone would stop at the NUL after 9 bytes.
    EXPECT_FALSE(ReadMail(write("pdf.eml", std::string("%PDF-1.4\n\0\x01\x02", 12)), "to:subject:from:date:", "")
                     .has_value());
    // Plain text with CRLF line ends is still refused, so line structure alone does not make a
    // file count as a mail.
    EXPECT_FALSE(ReadMail(write("text.eml", "ただのメモ\r\n二行目\r\n"), "to:subject:from:date:", "").has_value());
    MailTexts t;
    // readMailTexts agrees with ReadMail and returns false for the missing file.
    EXPECT_FALSE(test::readMailTexts(home.file("missing.eml"), t));
}

}  // namespace
