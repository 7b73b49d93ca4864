#pragma once
// The goods search of frmPopupGoods: the ordinary search over the search
// fields (with the free-text names of earlier order lines), the word-ranking
// search over a goods name, the list rows and the classification field.
#include <optional>
#include <string>
#include <vector>

#include "lookups/lookup_list.h"

namespace momiji::lookups {

// The search fields as typed.
struct GoodsSearch {
    std::string code;          // txtCode
    bool codeInside = false;   // chkCodeIn: codes containing txtCode, not from it on
    std::string kana;          // txtKana
    std::string name;          // txtName
    std::string bunrui;        // txtBunrui: goods classification (bunrui list 4)
    bool includeStopped = false;  // chkStop
};

// What the caller set on the window.
struct GoodsOptions {
    int gbun = 0;            // 1 shipping, 2 fees, 3 discounts only; other values all kinds
    bool zaikoOnly = false;  // stock-managed goods only
    bool freeText = false;   // serving an order line: free-text names of earlier lines too
};

struct GoodsSettings {
    int gno = 0;      // 1: numeric goods codes (txtCode input kind 6), else kind 4
    int maxline = 0;
    int codeInputKind() const { return gno == 1 ? 6 : 4; }
};
// "select gno,maxline from sysfile where id = 1".
GoodsSettings readGoodsSettings();

// "商品一覧" with the note of the kind and of the stock mode.
std::string goodsCaption(const GoodsOptions& options);

const std::vector<std::string>& goodsColumns();

// The ordinary search.  Free-text rows (empty code) follow the goods rows;
// they are offered only when the window lists goods of every kind with or
// without stock management, as they carry no kind of their own.
StatementPlan planGoodsSearch(const GoodsSearch& search, const GoodsOptions& options);
LookupResult searchGoods(const GoodsSearch& search, const GoodsOptions& options, int maxLine);

// The words of a goods name for the ranking search (fnSplitGoodsName), at
// most 11; and how the window lists them: "（" words joined by "、" "）".
inline constexpr int kMaxRankingWords = 11;
std::vector<std::string> rankingWords(const std::string& goodsName);
std::string rankingWordsText(const std::vector<std::string>& words);

// The word-ranking search: goods whose name contains the most words first.
// No words: an empty statement.
StatementPlan planGoodsRanking(const std::vector<std::string>& words);
LookupResult rankGoods(const std::vector<std::string>& words, int maxLine);

// Each row's keys: the goods code ("" for a free-text name) and the name.

// The classification field (bunrui list 4).
struct Classification {
    int code = 0;
    std::string name;
};
// Name of a classification code ("" when there is none).
std::string classificationName(int code);
// The next (forward) or previous classification from code; nothing at the end.
std::optional<Classification> stepClassification(int code, bool forward);

}  // namespace momiji::lookups
