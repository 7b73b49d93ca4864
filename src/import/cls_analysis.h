#pragma once
// clsAnalysis: turns the plain-text body of one shop order-confirmation mail
// (Rakuten or Yahoo! shopping) into one import record, the tab-separated line
// that the order import also reads from files.
//
// Record layout: fields 1..83 form the header, then goods groups of six
// fields (code, name as read, unit price, quantity, tax kind, line remark),
// then the end flag.  The constants below are shared with the record reader.
#include <array>
#include <string>
#include <vector>

namespace momiji::importer {

inline constexpr int kHeaderFields = 83;
inline constexpr int kGoodsGroupFields = 6;
inline constexpr int kMaxGoodsGroups = 20;
inline constexpr int kMinRecordFields = kHeaderFields + 1;  // header and end flag
inline constexpr int kMaxRecordFields = 231;
inline constexpr const char* kEndFlag = "Z99999999999999999999";

// Source kinds (field 1, jyuden.otherkbn).
inline constexpr const char* kSourceRakuten = "raku";
inline constexpr const char* kSourceYahoo = "yahoo";

// Markers that recognise a shop mail: the Rakuten subject and the Yahoo sender.
inline constexpr const char* kRakutenMarker = "【楽天市場】注文内容ご確認（自動配信メール）";
inline constexpr const char* kYahooMarker = "through Yahoo! Store Order System";

// One goods group of a record, in record order.
struct GoodsGroupText {
    std::string code, name, price, quantity, tax, memo;
};

class clsAnalysis {
public:
    // Yahoo address block (GetStrSouhuYahoo): name, postal code, address
    // parts 1..3, telephone and one spare.
    struct YahooBlock {
        std::string name, zip, adr1, adr2, adr3, tel, spare;
        bool empty() const { return name.empty() && zip.empty() && adr1.empty() && tel.empty(); }
    };

    // Builds the record of a Rakuten mail.  from, subject and date are not used.
    void BodyCreateRaku(const std::string& kind, const std::string& orderNo, const std::string& body,
                        const std::string& from, const std::string& subject, const std::string& date,
                        const std::string& to, std::string& record);
    // Builds the record of a Yahoo mail; the mail address comes from the body.
    void BodyCreateYahoo(const std::string& kind, const std::string& orderNo, const std::string& body,
                         const std::string& from, const std::string& subject, const std::string& date,
                         const std::string& to, std::string& record);

    // Value of the first line containing label: the line with every
    // occurrence of label removed, trimmed ("" when no line matches).
    static std::string GetStr(const std::string& body, const std::string& label);
    // The same, counting only lines from the first one containing section on.
    static std::string GetStrSouhu(const std::string& body, const std::string& label,
                                   const std::string& section);
    // Goods groups of a Rakuten mail, each as six fields, followed by the end
    // flag when the goods part is closed by the line of asterisks.
    static std::vector<std::string> GetStrShohinraku(const std::string& body);
    // Fills yahooBlock from the block that starts with the label line.
    void GetStrSouhuYahoo(const std::string& body, const std::string& label, const std::string& stopLabel);
    // Goods groups of a Yahoo mail, then the end flag (when "小計" closes them).
    static std::vector<std::string> GetStrShohinYahoo(const std::string& body);
    // True when line contains text, without regard to upper and lower case.
    static bool CntStr(const std::string& line, const std::string& text);
    // Delivery request of a Rakuten mail: the text between the "]" after
    // "[配送日時指定]" and "[備考]"; code 6 for "20時～21時", else 0.
    static void fnGetHtime_forStr(const std::string& body, std::string& text, int& code);
    // The remark between "[備考]" and "[ショップ名]".
    static std::string fnGetJyuchuBikou(const std::string& body);

    const YahooBlock& yahooBlock() const { return block_; }

    // The lines of a body (CR LF, LF or CR ends a line).
    static std::vector<std::string> lines(const std::string& body);

private:
    YahooBlock block_;
};

// Payment-method code (field 58) of the payment text of a mail, compared
// whole after trimming; "" for any other text.
std::string rakutenPaymentCode(const std::string& text);
std::string yahooPaymentCode(const std::string& text);

// The record line of a field list: fields joined by tabs.  A tab, CR or LF
// inside a value becomes a blank and a double quote its full-width form, so
// that the reader splits the line back into the same fields.
std::string joinRecord(const std::vector<std::string>& fields);

}  // namespace momiji::importer
