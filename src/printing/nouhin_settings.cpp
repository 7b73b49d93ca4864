/*
 * Reads and stores the delivery-note settings: the payment methods that get a note, the logo path
 * on the nouhin row with id 1, and the texts of one payment method and kind in nouhin2.
 * fnSaveNoteSettings writes the nouhin2 row first and the logo path second, both inside one
 * transaction, and any failed field or update returns before the commit. fnLogoExists only checks
 * the path on disk.
 */
#include "printing/nouhin_settings.h"

#include <filesystem>

#include "common/str_util.h"
#include "data/db.h"

namespace momiji::printing {

std::vector<CodeName> fnLoadNoteMethods() {
    std::vector<CodeName> out;
    data::Recordset rs;
    // Only bunrui kind 1 rows with a positive jun and a code other than 5 are listed, ordered by
    // jun and then by code.
    data::fnOpenRs(rs, "select * from bunrui where kubun=1 and code<>5 and jun>0 order by jun,code", false, 1);
    for (; !rs.eof(); rs.moveNext()) out.push_back({static_cast<int>(rs.integer("code")), rs.text("name")});
    return out;
}

std::string fnLoadLogoPath() {
    data::Recordset rs;
    data::fnOpenRs(rs, "select img_path from nouhin where id=1", false, 1);
    // Without the row the path is empty, which fnLogoExists reports as no logo.
    return rs.eof() ? std::string() : rs.text("img_path");
}

bool fnLogoExists(const std::string& path) {
    // The error_code overload keeps is_regular_file from throwing, so an unreadable path or a
    // directory counts as a missing logo.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool fnSaveNoteSettings(int pcode, int kubun, const NoteTexts& texts, const std::string& imgPath, std::string& err) {
    if (!data::gcnData || !data::gcnData->isOpen()) {
        err = "データベースに接続されていません。";
        return false;
    }
    data::Transaction tx(*data::gcnData);
    if (!tx.ok()) {
        err = tx.error();
        return false;
    }
    data::Recordset rs;
    if (!rs.open(data::gcnData,
                 "select * from nouhin2 where code=" + std::to_string(pcode) + " and kubun=" + std::to_string(kubun),
                 {}, true, err))
        return false;
    // The first save of a method and kind adds the row and sets its key columns; later saves
    // overwrite the texts of the existing row.
    if (rs.eof()) {
        rs.addNew();
        if (!data::fnSetField(rs, "code", std::to_string(pcode), &err) ||
            !data::fnSetField(rs, "kubun", std::to_string(kubun), &err))
            return false;
    }
    if (!data::fnSetField(rs, "title", trimBlanks(texts.title), &err)) return false;
    // Element i goes to column header(i+1), so the twelve array slots map to header1..header12,
    // and the footers likewise to footer1..footer5.
    for (size_t i = 0; i < texts.header.size(); ++i)
        if (!data::fnSetField(rs, "header" + std::to_string(i + 1), trimBlanks(texts.header[i]), &err)) return false;
    for (size_t i = 0; i < texts.footer.size(); ++i)
        if (!data::fnSetField(rs, "footer" + std::to_string(i + 1), trimBlanks(texts.footer[i]), &err)) return false;
    if (!data::updateWithRetry(rs, err)) return false;

    // The logo path is written on every save, even when only the texts changed.
    data::Recordset nh;
    if (!nh.open(data::gcnData, "select * from nouhin where id=1", {}, true, err)) return false;
    if (nh.eof()) {
        nh.addNew();
        if (!data::fnSetField(nh, "id", "1", &err)) return false;
    }
    if (!data::fnSetField(nh, "img_path", trimBlanks(imgPath), &err)) return false;
    if (!data::updateWithRetry(nh, err)) return false;
    // Reached only when both rows were updated, so the texts and the logo path are committed
    // together.
    if (!tx.commit()) {
        err = tx.error();
        return false;
    }
    return true;
}

}  // namespace momiji::printing
