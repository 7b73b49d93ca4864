/*
 * Backs the goods window with two searches that share one row layout. planGoodsSearch builds the
 * field search on goods and can add names typed freely on order lines. planGoodsRanking ranks
 * goods by how many words of a name they match. Both run through fillGoods, which reads the
 * classification names once and turns each row into the twelve goodsColumns cells, with code and
 * name as keys. The remaining functions read settings, build the caption and step through
 * classifications for the window.
 */
#include "lookups/popup_goods.h"

#include <map>

#include "common/domain.h"
#include "common/numbers.h"
#include "common/text.h"
#include "data/db.h"

namespace momiji::lookups {

using data::Value;

namespace {

// Lower bound of the code range when no code is typed.
constexpr const char* kLowestCode = "           0";
// The jyumei gcode that the free-text part of the search matches.
constexpr const char* kFreeTextCode = "xZa9s8d7f6Zx";

// fillGoods reads these aliases, so every statement it runs, the ranking included, has to supply
// the same names.
constexpr const char* kGoodsColumns =
    "SELECT goods.code AS code,goods.kana AS kana,goods.name AS gname,"
    " goods.unit AS unit,goods.stop AS stop,goods.bunrui AS bcode,"
    " goods.gkubun AS gkubun,goods.zkubun AS zkubun,goods.tkubun AS tkubun,"
    " goods.tanka1 AS tanka1,goods.tanka2 AS tanka2,goods.tanka3 AS tanka3";

// Values outside 0 to 3 show blank.
const char* kindText(int64_t gkubun) {
    switch (gkubun) {
    case 0: return "通常";
    case 1: return "送料";
    case 2: return "手数料";
    case 3: return "値引き";
    default: return "";
    }
}

// Values outside 0 to 2 show blank.
const char* taxText(int64_t tkubun) {
    switch (tkubun) {
    case 0: return "外税";
    case 1: return "内税";
    case 2: return "非課税";
    default: return "";
    }
}

// Classification names of list 4, read once per search.
std::map<int64_t, std::string> classificationNames() {
    std::map<int64_t, std::string> names;
    data::Recordset rs;
    data::fnOpenRs(rs, "select code,name from bunrui where kubun = 4", false, 1);
    for (; !rs.eof(); rs.moveNext()) names[rs.integer("code")] = rs.text("name");
    return names;
}

LookupResult fillGoods(const StatementPlan& plan, int maxLine) {
    const auto names = classificationNames();
    // Cells follow goodsColumns. A free-text row, through the union's constants, has a blank code,
    // kana and unit and shows 通常, 内税 and 対象外.
    return fillLookup(plan, maxLine, [&names](const data::Recordset& rs) {
        LookupRow row;
        const auto it = names.find(rs.integer("bcode"));
        row.cells = {rs.text("code"),
                     rs.text("kana"),
                     rs.text("gname"),
                     moneyText(rs.integer("tanka1")),
                     moneyText(rs.integer("tanka2")),
                     moneyText(rs.integer("tanka3")),
                     rs.text("unit"),
                     it == names.end() ? std::string() : it->second,
                     kindText(rs.integer("gkubun")),
                     taxText(rs.integer("tkubun")),
                     rs.integer("zkubun") == 0 ? "対象" : "対象外",
                     rs.integer("stop") != 0 ? "中止" : ""};
        // Keys are code then name, so picking a free-text row gives an empty code with its name.
        row.keys = {rs.text("code"), rs.text("gname")};
        return row;
    });
}

}  // namespace

GoodsSettings readGoodsSettings() {
    GoodsSettings s;
    data::Recordset rs;
    data::fnOpenRs(rs, "select gno,maxline from sysfile where id = 1", false, 1);
    if (!rs.eof()) {
        s.gno = static_cast<int>(rs.integer("gno"));
        s.maxline = static_cast<int>(rs.integer("maxline"));
    }
    return s;
}

std::string goodsCaption(const GoodsOptions& o) {
    std::string caption = "商品一覧";
    // Example: gbun 2 with zaikoOnly gives 商品一覧（手数料のみ検索）（在庫対象外は除く）; other gbun values add nothing.
    if (o.gbun == 1) caption += "（送料のみ検索）";
    else if (o.gbun == 2) caption += "（手数料のみ検索）";
    else if (o.gbun == 3) caption += "（値引きのみ検索）";
    if (o.zaikoOnly) caption += "（在庫対象外は除く）";
    return caption;
}

const std::vector<std::string>& goodsColumns() {
    static const std::vector<std::string> cols = {"コード", "フリガナ", "名称", "単価１", "単価２", "単価３",
                                                  "単位",   "分類",     "区分", "税",     "在庫",   "中止"};
    return cols;
}

StatementPlan planGoodsSearch(const GoodsSearch& f, const GoodsOptions& o) {
    StatementPlan p;
    p.sql = std::string(kGoodsColumns) + " FROM goods";

    const std::string code = trimBlanksWide(f.code);
    // With the inside-code box ticked and a code typed, the search lists codes that contain it.
    // Otherwise codes run upwards from the typed code, or from the lowest code when none is typed.
    if (f.codeInside && !code.empty()) {
        p.sql += " WHERE goods.code like ? escape '\\'";
        p.params.emplace_back(likeContains(code));
    } else {
        // Goods codes are stored as typed, so the start is the typed code.
        p.sql += " WHERE goods.code >=?";
        p.params.emplace_back(code.empty() ? std::string(kLowestCode) : code);
    }
    // gbun 1 to 3 keeps only that goods kind; any other value, 0 included, keeps all kinds.
    const bool oneKind = o.gbun >= 1 && o.gbun <= 3;
    if (oneKind) {
        p.sql += " and goods.gkubun=?";
        p.params.emplace_back(o.gbun);
    }
    if (o.zaikoOnly) p.sql += " and goods.zkubun=0";
    const std::string bunrui = trimBlanksWide(f.bunrui);
    if (!bunrui.empty()) {
        p.sql += " and bunrui=?";
        p.params.emplace_back(toWhole(fnVal(bunrui)));
    }
    if (!f.includeStopped) p.sql += " and goods.stop=0";
    // Hyphens are removed from the kana and the name before they are matched against skana and
    // sname.
    const std::string kana = fnDelStr(trimBlanksWide(f.kana), "-");
    if (!kana.empty()) {
        p.sql += " and goods.skana LIKE ? escape '\\'";
        p.params.emplace_back(likeContains(kana));
    }
    const std::string typedName = trimBlanksWide(f.name);
    const std::string name = fnDelStr(typedName, "-");
    if (!name.empty()) {
        p.sql += " and goods.sname LIKE ? escape '\\'";
        p.params.emplace_back(likeContains(name));
    }

    // The free-text part joins only when freeText is set, a name is typed, there is no kind limit
    // and there is no zaiko filter. Its pattern keeps the typed hyphens, unlike the sname
    // condition.
    if (o.freeText && !typedName.empty() && !oneKind && !o.zaikoOnly) {
        // Names typed freely on earlier order lines, after the goods rows.
        p.sql = p.sql.substr(0, std::string(kGoodsColumns).size()) + ",0 AS fz" +
                p.sql.substr(std::string(kGoodsColumns).size());
        p.sql +=
            " union all "
            "select '' as code,'' as kana,zgname as gname,'' as unit,0 as stop,0 as bcode,"
            "0 as gkubun,1 as zkubun,1 as tkubun,0 as tanka1,0 as tanka2,0 as tanka3,1 as fz"
            "  from jyumei"
            " where gcode=?"
            "   and zgname like ? escape '\\'"
            " group by zgname"
            " order by fz,code";
        // The two values of the union are bound last because its placeholders come after all the
        // goods conditions.
        p.params.emplace_back(kFreeTextCode);
        p.params.emplace_back(likeContains(typedName));
    } else {
        p.sql += " order by code";
    }
    return p;
}

LookupResult searchGoods(const GoodsSearch& search, const GoodsOptions& options, int maxLine) {
    return fillGoods(planGoodsSearch(search, options), maxLine);
}

std::vector<std::string> rankingWords(const std::string& goodsName) {
    std::string rest = goodsName;
    std::vector<std::string> words;
    fnSplitGoodsName(rest, words);
    // Words beyond kMaxRankingWords are dropped, which caps the number of like parts in the
    // statement.
    if (words.size() > static_cast<size_t>(kMaxRankingWords)) words.resize(kMaxRankingWords);
    return words;
}

std::string rankingWordsText(const std::vector<std::string>& words) {
    // Example: words A and B give （A、B）; no words give （）.
    std::string out = "（";
    for (size_t i = 0; i < words.size(); ++i) {
        if (i) out += "、";
        out += words[i];
    }
    return out + "）";
}

// Each word adds one select of matching names. Grouping the union counts how many words each name
// matched, and the join back to goods orders by that count, then by code. A name that contains two
// of the words has ct 2 and comes before one that contains a single word.
StatementPlan planGoodsRanking(const std::vector<std::string>& words) {
    StatementPlan p;
    // No words give an empty plan, which rankGoods turns into an empty result without a query.
    if (words.empty()) return p;
    std::string parts;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i) parts += " union all";
        parts += " select name from goods where name like ? escape '\\'";
        p.params.emplace_back(likeContains(words[i]));
    }
    p.sql =
        "select goods.code AS code,goods.kana AS kana,na AS gname,"
        " goods.unit AS unit,goods.stop AS stop,goods.bunrui AS bcode,"
        " goods.gkubun AS gkubun,goods.zkubun AS zkubun,goods.tkubun AS tkubun,"
        " goods.tanka1 AS tanka1,goods.tanka2 AS tanka2,goods.tanka3 AS tanka3"
        ",ct from (select name as na,count(*) as ct from (" +
        parts +
        ") group by name) dummy,goods"
        " where goods.name=dummy.na"
        " order by ct desc,code";
    return p;
}

LookupResult rankGoods(const std::vector<std::string>& words, int maxLine) {
    const StatementPlan plan = planGoodsRanking(words);
    if (plan.sql.empty()) return {};
    return fillGoods(plan, maxLine);
}

std::string classificationName(int code) {
    data::Recordset rs;
    // An unknown code gives "".
    data::fnOpenRs(rs, "select * from bunrui where Kubun = 4 and code = ?", false, 1, {Value(code)});
    return rs.eof() ? std::string() : rs.text("name");
}

std::optional<Classification> stepClassification(int code, bool forward) {
    data::Recordset rs;
    // Takes the nearest classification above or below code. At either end there is none, nullopt
    // comes back and stepping stops.
    data::fnOpenRs(rs,
                   forward ? "select code,name from bunrui where kubun = 4 and code > ? order by code"
                           : "select code,name from bunrui where kubun = 4 and code < ? order by code desc",
                   false, 1, {Value(code)});
    if (rs.eof()) return std::nullopt;
    return Classification{static_cast<int>(rs.integer("code")), rs.text("name")};
}

}  // namespace momiji::lookups
