/*
 * Registers checked import rows as order slips. registerRow works in a fixed order: the
 * already-read test by source and order number, the row's registration fault, a goods-master check
 * of every coded line, then resolveCustomer for the ordering customer and, with a separate
 * destination, for the receiving one, and last the save through the OrderSlip member.
 * resolveCustomer gets its candidates from findImportCandidates and gives new customers a region
 * code from areaOfAddress. The same slip_ serves row after row, so prepare must have loaded its
 * settings before the first row.
 */
#include "import/import_register.h"

#include "common/text.h"
#include "data/db.h"
#include "lookups/adrs_lookup.h"

namespace momiji::importer {

using orders::CustomerHit;
using orders::CustomerPanel;

namespace {

// The candidate query without its condition; findImportCandidates appends the where clause, the
// name condition and the ordering.
constexpr const char* kCandidateColumns = "select code,name,zip,adr1,adr2,adr3,adr4,tel,keitai,mail,kmail from member";

// The read values that the record carries replace the stored ones; what the
// record leaves empty stays as stored.
void overwriteWithRead(CustomerPanel& stored, const CustomerPanel& read) {
    auto take = [](std::string& to, const std::string& from) {
        if (!from.empty()) to = from;
    };
    take(stored.name, read.name);
    take(stored.kana, read.kana);
    take(stored.zip, read.zip);
    take(stored.adr1, read.adr1);
    take(stored.adr2, read.adr2);
    take(stored.adr3, read.adr3);
    take(stored.adr4, read.adr4);
    take(stored.tel, read.tel);
    take(stored.fax, read.fax);
    take(stored.keitai, read.keitai);
    take(stored.mail, read.mail);
    take(stored.kmail, read.kmail);
    take(stored.memo, read.memo);
    // A zero birthday counts as not read, so the stored birthday stays.
    if (read.birthday != 0) stored.birthday = read.birthday;
}

}  // namespace

std::vector<CustomerHit> findImportCandidates(const CustomerPanel& read) {
    std::string where;
    data::Params params;
    const std::string a = read.mail, b = read.kmail;
    // Telephone numbers are compared in their searchTel form against the stel and sktel columns.
    const std::string tel = orders::searchTel(read.tel), mobile = orders::searchTel(read.keitai);
    // Only one kind of key is used: mail addresses when either is present, telephone numbers only
    // when both addresses are empty, the postal code only when all four are empty.
    if (!a.empty() || !b.empty()) {
        if (!a.empty() && !b.empty()) {
            where = " where (mail=? or kmail=?)";
            params = {data::Value(a), data::Value(b)};
        } else if (!a.empty()) {
            where = " where mail=?";
            params = {data::Value(a)};
        } else {
            where = " where kmail=?";
            params = {data::Value(b)};
        }
    } else if (!tel.empty() || !mobile.empty()) {
        if (!tel.empty() && !mobile.empty()) {
            where = " where (stel=? or sktel=?)";
            params = {data::Value(tel), data::Value(mobile)};
        } else if (!tel.empty()) {
            where = " where stel=?";
            params = {data::Value(tel)};
        } else {
            where = " where sktel=?";
            params = {data::Value(mobile)};
        }
    } else {
        where = " where zip=?";
        // The postal code is compared as read, hyphens included.
        params = {data::Value(read.zip)};
    }
    where += " and sname=?";
    // Every branch also requires sname to equal the name in its searchName form.
    params.emplace_back(orders::searchName(read.name));
    std::vector<CustomerHit> hits;
    data::Recordset rs;
    // Ordered by code, so the chooser sees the candidates in code order.
    data::fnOpenRs(rs, std::string(kCandidateColumns) + where + " order by code", false, 1, params);
    for (; !rs.eof(); rs.moveNext()) hits.push_back(orders::customerHitFromRow(rs));
    return hits;
}

int areaOfAddress(const std::string& zip, const std::string& address) {
    // Hyphens are removed first, so "123-4567" and "1234567" both give the seven characters the
    // dictionary is looked up by; any other length yields 0.
    const std::string digits = fnDelStr(zip, "-");
    if (digits.size() != 7) return 0;
    const auto rows = lookups::loadMati(digits);
    if (rows.empty()) return 0;
    const std::string plain = fnDelSpace(address);
    const lookups::MatiEntry* best = &rows.front();
    size_t bestLength = 0;
    for (const auto& e : rows) {
        const std::string place = e.ken + e.city + e.town;
        // The longest prefecture, city and town text that begins the blank-free address wins: with
        // places "AB" and "ABC" and the address "ABC D1", the "ABC" row is taken; when none
        // matches, the first row stands.
        if (!place.empty() && plain.compare(0, place.size(), place) == 0 && place.size() > bestLength) {
            best = &e;
            bestLength = place.size();
        }
    }
    try {
        // A jis value without leading digits or beyond the int range gives 0 instead of an
        // exception.
        return std::stoi(best->jis);
    } catch (...) {
        return 0;
    }
}

ImportRegistrar::ImportRegistrar(DuplicateChooser* chooser) : chooser_(chooser) {}

bool ImportRegistrar::prepare() {
    // Fails without an open connection before the slip settings are touched.
    if (!data::gcnData || !data::gcnData->isOpen()) return false;
    if (!slip_.loadSettings()) return false;
    // New customers of an import are always numbered: nobody can type a code.
    slip_.settings.mno = 1;
    // The caption is copied into the slip settings here, so changing caption after prepare does
    // not reach the slip.
    slip_.settings.caption = caption;
    return true;
}

int64_t ImportRegistrar::readSlipOf(const std::string& source, const std::string& orderNo) {
    data::Recordset rs;
    data::fnOpenRs(rs, "select denno from jyuden where otherkbn=? and otherno=?", false, 1,
                   {data::Value(source), data::Value(orderNo)});
    // 0 when no slip carries this source and order number; registerRow treats 0 as none.
    return rs.eof() ? 0 : rs.integer("denno");
}

bool ImportRegistrar::resolveCustomer(int tab, CustomerPanel& panel) {
    if (!panel.code.empty()) return true;  // named by code in the record
    const std::vector<CustomerHit> hits = findImportCandidates(panel);
    DuplicateAnswer answer;
    // No candidates: a new customer, without asking.
    if (hits.empty()) {
        answer.choice = DuplicateChoice::CreateNew;
    } else if (hits.size() == 1 && takeSingleMatches) {
        answer = {DuplicateChoice::UseSelected, hits.front().code};
    } else if (chooser_) {
        answer = chooser_->chooseDuplicate(tab, panel, hits);
    }
    switch (answer.choice) {
    case DuplicateChoice::Stop: return false;
    case DuplicateChoice::CreateNew:
        panel.code.clear();
        // The region comes from the postal code and the first two address parts.
        panel.area = areaOfAddress(panel.zip, panel.adr1 + panel.adr2);
        return true;
    case DuplicateChoice::UseSelected:
    case DuplicateChoice::Overwrite: {
        data::Recordset rs;
        if (!orders::readMember(answer.code, rs)) {
            // The candidate went away meanwhile: the read customer becomes a new one.
            panel.code.clear();
            panel.area = areaOfAddress(panel.zip, panel.adr1 + panel.adr2);
            return true;
        }
        CustomerPanel stored;
        orders::fillPanelFromRow(stored, rs);
        if (answer.choice == DuplicateChoice::Overwrite) {
            const std::string oldZip = stored.zip;
            overwriteWithRead(stored, panel);
            // The region is recomputed only when the overwrite changed the postal code.
            if (stored.zip != oldZip) stored.area = areaOfAddress(stored.zip, stored.adr1 + stored.adr2);
        }
        // The slip takes the stored customer, with the read values merged into it for Overwrite.
        panel = stored;
        return true;
    }
    }
    return true;
}

RegisterResult ImportRegistrar::registerRow(const CheckedRow& row) {
    RegisterResult res;
    const orders::SlipHeader& h = row.slip.header;
    // The already-read test comes first, so an order registered before reports AlreadyRead with
    // that slip number even when the row also has a registration fault.
    if (const int64_t first = readSlipOf(h.otherkbn, h.otherno)) {
        res.status = RegisterStatus::AlreadyRead;
        res.denno = first;
        res.message = "読み込み済みです。（伝票番号:" + std::to_string(first) + "）";
        return res;
    }
    if (!row.registrationFault.empty()) {
        // The status stays at its default Failed.
        res.message = row.registrationFault;
        return res;
    }
    orders::SlipModel m = row.slip;
    // Goods removed from the master since the row was checked.
    for (const auto& l : m.rows) {
        if (l.isFreeText()) continue;
        data::Recordset g;
        data::fnOpenRs(g, "select code,weight,stanka,gkubun from goods where code=?", false, 1, {data::Value(l.gcode)});
        if (g.eof()) {
            res.message = ":商品番号" + l.gcode + "が未登録です";
            return res;
        }
    }
    // The ordering customer is settled before the receiving one; Stop on either returns Stopped
    // with nothing written.
    if (!resolveCustomer(orders::kOrderingTab, m.customers[orders::kOrderingTab]) ||
        (row.separateDestination && !resolveCustomer(orders::kReceivingTab, m.customers[orders::kReceivingTab]))) {
        res.status = RegisterStatus::Stopped;
        return res;
    }
    // Cleared so that the model is not taken for a stored slip; the number save assigns is read
    // back from slip_.model below.
    m.stored = false;
    m.header.denno = 0;
    // Resets what the previous row left in the shared slip_ before this row's model is moved in.
    slip_.clear();
    slip_.model = std::move(m);
    if (!slip_.save()) {
        res.message = "伝票の記録に失敗しました。";
        return res;
    }
    res.status = RegisterStatus::Registered;
    res.denno = slip_.model.header.denno;
    res.message = "記録された伝票番号は、" + std::to_string(res.denno) + " です";
    return res;
}

}  // namespace momiji::importer
