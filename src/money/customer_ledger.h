#pragma once
// The customer ledger (frmCdai, frmJyudenCdai): one customer's order slips
// up to a date with their lines, returns, payments, tax and total rows, and
// the summary of orders, returns, payments and balance.  Built from the
// ledger index cdai with jyuden, jyumei and inmoney; it writes nothing.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace momiji::money {

// Columns of the ledger grid msgMei, in order.
enum LedgerCol : int {
    kLedDenno = 0,  // 伝票番号
    kLedZandaka,    // 残高
    kLedKubun,      // 区分
    kLedJday,       // 受注
    kLedSday,       // 出荷
    kLedNday,       // 入予
    kLedGcode,      // 商品コード
    kLedGname,      // 商品名
    kLedSuu,        // 数量
    kLedTanka,      // 単価
    kLedKingaku,    // 金額
    kLedOkurino,    // お問合わせ番号
    kLedHaisou,     // 送り状種類
    kLedOmcode,     // 納品先ｺｰﾄﾞ
    kLedOmname,     // 納品先名称
    kLedJcode,      // 受注方法
    kLedPcode,      // 入金方法
    kLedBaitai,     // 広告媒体
    kLedgerCols
};
const std::array<std::string, kLedgerCols>& ledgerColumns();

// Kinds of ledger rows and the texts of column "区分".
enum class LedgerRowKind { Sale, Return, Tax, Total, Payment, Refund };
std::string ledgerKindText(LedgerRowKind kind);

struct LedgerRow {
    LedgerRowKind kind = LedgerRowKind::Sale;
    std::array<std::string, kLedgerCols> cells;  // texts as the grid shows them
    int64_t denno = 0;                           // the slip the row belongs to
};

// "SELECT mno,maxline,inmoney FROM Sysfile WHERE Id = 1"
struct LedgerSettings {
    int mno = 0;
    int maxline = 0;  // 0: no cap
    int inmoney = 0;  // payment management when 1
};
LedgerSettings readLedgerSettings();

// The customer fields of the ledger screen.
struct LedgerCustomer {
    std::string code, name, kana, zip, adr1, adr2, adr3, adr4, tel, keitai, memo;
    int inmoney = 0;
    int dmflg = 0;
};
// The customer by code (typed codes are padded as stored); false when unknown.
bool readLedgerCustomer(const std::string& code, LedgerCustomer& out);
// F2 / F3: the next (or previous) customer after code; false when none.
bool stepLedgerCustomer(const std::string& code, bool next, LedgerCustomer& out);

enum class LedgerStatus { Listed, NoData, MaxLines };
struct LedgerListing {
    std::vector<LedgerRow> rows;
    LedgerStatus status = LedgerStatus::NoData;
};
// The customer's order slips dated up to uptoYmd, newest first, each with
// its order lines, return lines, a tax row, a total row and its payments.
// With maxline > 0 the listing stops before the row that would exceed it.
LedgerListing listLedger(const std::string& code, int uptoYmd, int maxline);

// The slips of a listing in the opposite order, each keeping its own rows
// in place (oldest first for a history read from the start).
void reverseSlipOrder(std::vector<LedgerRow>& rows);

struct LedgerSummary {
    int64_t orders = 0;        // 受注件数
    int64_t orderTotal = 0;    // 受注金額
    int64_t returns = 0;       // 返品件数
    int64_t returnTotal = 0;   // 返品金額
    int64_t paid = 0;          // 入金額 of the order slips
    int64_t balance = 0;       // orderTotal − returnTotal − paid
};
// Every slip of the customer, whatever its date.
LedgerSummary summarizeLedger(const std::string& code);

// Payment figures are hidden ("***********") unless payments are managed
// both in the settings and for the customer.
inline constexpr const char* kHiddenFigure = "***********";
bool ledgerShowsPayments(const LedgerSettings& s, const LedgerCustomer& c);

// The slip number of a row: its own, or the nearest row above that shows
// one; 0 when none.
int64_t ledgerSlipOfRow(const std::vector<LedgerRow>& rows, int index);
// The screen a double-click opens for a row: 5 payments for a "入金" or
// "返金" row, 6 returns for a "返品" row, 1 order entry for any other.
int ledgerScreenOfRow(const LedgerRow& row);
// The tracking number of the row's slip as shown ("" when none).
std::string ledgerTrackingOfRow(const std::vector<LedgerRow>& rows, int index);
// Whether the slip's parcel can be looked up on the postal tracking page
// ("select hcode from jyuden where denno=").
bool ledgerTrackable(int64_t denno);

}  // namespace momiji::money
