/*
 * Builds raw mail texts for the import tests. ICU converts UTF-8 to a named charset, base64 and
 * quotedPrintable encode bytes, and encodedWord wraps a header value as an RFC 2047 B-encoded
 * word. The mail builders assemble headers and body from these, and readMailTexts parses a file
 * back through the importer's ReadMail.
 */
#include "support/order_mails.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <stdexcept>

#include "import/mail_layer.h"

namespace momiji::test {

std::string encodeCharset(const std::string& utf8, const char* charset) {
    UErrorCode err = U_ZERO_ERROR;
    UConverter* conv = ucnv_open(charset, &err);
    if (U_FAILURE(err)) throw std::runtime_error(std::string("no converter ") + charset);
    // The stop callback turns an unencodable character into an error, so the function throws
    // instead of substituting.
    ucnv_setFromUCallBack(conv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
    // The buffer is sized generously per UTF-16 unit and cut down afterwards to the n bytes
    // actually written.
    std::string out(static_cast<size_t>(u.length()) * 8 + 16, '\0');
    int32_t n = u.extract(out.data(), static_cast<int32_t>(out.size()), conv, err);
    ucnv_close(conv);
    if (U_FAILURE(err)) throw std::runtime_error("cannot encode " + utf8 + " in " + charset);
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string base64(const std::string& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Each full group of three bytes gives four characters, with the 24 bits read six at a time
    // from bit 18 down.
    for (; i + 2 < bytes.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                     static_cast<unsigned char>(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += table[(v >> s) & 63];
    }
    // For the one or two bytes left, two bytes give three characters and '=', and one byte gives
    // two characters and '=='; e.g. "ab" gives YWI=.
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string quotedPrintable(const std::string& bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    size_t lineLen = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        // A CRLF pair is copied as a hard break and restarts the count; a lone CR or LF falls
        // through and is escaped.
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            out += "\r\n";
            ++i;
            lineLen = 0;
            continue;
        }
        std::string piece;
        // Printable ASCII other than '=', and the space, pass through unchanged; any other byte
        // becomes =XX in upper-case hex, e.g. 0xE3 as =E3.
        if ((c >= 33 && c <= 126 && c != '=') || c == ' ') piece = std::string(1, static_cast<char>(c));
        else piece = std::string("=") + hex[c >> 4] + hex[c & 15];
        // A soft break is inserted before any piece that would take the line past 72 characters,
        // so an escape is never split across lines.
        if (lineLen + piece.size() > 72) {
            out += "=\r\n";
            lineLen = 0;
        }
        out += piece;
        lineLen += piece.size();
    }
    return out;
}

std::string encodedWord(const std::string& utf8, const char* charset) {
    return std::string("=?") + charset + "?B?" + base64(encodeCharset(utf8, charset)) + "?=";
}

std::string rakutenOrderMail(const RakutenOrder& o) {
    // A supplied body replaces the default one, which embeds the order number, name, kana, mail
    // address and goods from the order.
    const std::string body = !o.body.empty() ? o.body :
        "山田様\r\n"
        "この度は楽天市場店をご利用いただきありがとうございます。\r\n"
        "\r\n"
        "[受注番号] " + o.orderNo + "\r\n"
        "[日時] 2024-01-05 10:11:12\r\n"
        "[注文者] " + o.name + " (" + o.kana + ") 様\r\n"
        "  〒730-0011 広島県広島市中区基町１－２－３　もみじ荘①号室\r\n"
        "  (TEL) 082-123-4567\r\n"
        "[E-mail] " + o.mail + "\r\n"
        "[支払方法] 銀行振込\r\n"
        "[配送日時指定]\r\n"
        "20時～21時\r\n"
        "[備考]\r\n"
        "[ショップ名] ㈱もみじ本舗\r\n"
        "[商品]\r\n"
        "--------------------\r\n"
        + o.goods + " (" + o.goodsCode + ")\r\n"
        "価格 1,000(円) x 2(個) = 2,000(円) (税込、送料別)\r\n"
        "********************\r\n"
        "小計 2,000(円)\r\n"
        "送料 500(円)\r\n"
        "代引料 0(円)\r\n"
        "ポイント利用 0(円)\r\n"
        "合計 2,500(円)\r\n";
    // The header words and the body are both converted to ISO-2022-JP, matching the declared
    // charset and 7bit transfer encoding.
    return "Return-Path: <order@rakuten.example>\r\n"
           "From: " + encodedWord("楽天市場店 もみじ本舗", "ISO-2022-JP") + " <order@shop.example>\r\n"
           "To: " + encodedWord(o.name, "ISO-2022-JP") + " <" + o.mail + ">\r\n"
           "Subject: " + encodedWord("【楽天市場】注文内容ご確認（自動配信メール）", "ISO-2022-JP") + "\r\n"
           "Date: Fri, 05 Jan 2024 10:11:12 +0900\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: text/plain; charset=ISO-2022-JP\r\n"
           "Content-Transfer-Encoding: 7bit\r\n"
           "\r\n" +
           encodeCharset(body, "ISO-2022-JP");
}

bool readMailTexts(const std::string& file, importer::MailTexts& out) {
    // False when ReadMail returns nothing or its parts cannot be turned into MailTexts.
    auto parts = importer::ReadMail(file, "to:subject:from:date:", "");
    return parts && importer::mailTextsFromReadMail(*parts, out);
}

// A mail with a UTF-8 subject and an 8bit UTF-8 body whose last line starts with a dot.
std::string otherMail(const std::string& subject) {
    return "From: info@example.jp\r\n"
           "To: shop@example.jp\r\n"
           "Subject: " + encodedWord(subject, "UTF-8") + "\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: text/plain; charset=UTF-8\r\n"
           "Content-Transfer-Encoding: 8bit\r\n"
           "\r\n"
           "お知らせです。\r\n"
           ".この行は点で始まります\r\n";
}

}  // namespace momiji::test
