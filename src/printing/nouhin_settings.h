#pragma once
// The settings of frmNouhinSet3: the note texts per payment method and kind
// of note (nouhin2) and the logo picture (nouhin row 1).
#include <string>
#include <vector>

#include "printing/nouhin_batch.h"
#include "printing/nouhin_data.h"

namespace momiji::printing {

// Payment methods that have a note ("select * from bunrui where kubun=1 and
// code<>5 and jun>0 order by jun,code").
std::vector<CodeName> fnLoadNoteMethods();

// "select img_path from nouhin where id=1" ("" without the row).
std::string fnLoadLogoPath();

// Stores the texts of one payment method and kind (each trimmed of blanks)
// and the logo path, adding the rows that are missing, in one transaction.
bool fnSaveNoteSettings(int pcode, int kubun, const NoteTexts& texts, const std::string& imgPath, std::string& err);

// The logo file on the settings: true when it exists.
bool fnLogoExists(const std::string& path);

inline constexpr const char* kLogoMissing = "指定された画像ファイルが見つかりませんでした";
inline constexpr const char* kLogoClear = "設定されているロゴの画像をクリアしますか？";

}  // namespace momiji::printing
