/*
 * Checks fnMsg, which looks a key up in a fixed catalogue and shows the matching box through the
 * prompter. It returns the prompter's answer, or 0 for an unknown key. The marker 【追加】 is passed
 * as the extra text, so each expected text shows where the extra text lands or that the key
 * ignores it. The function-key masks decide which of F1 to F12 are available, and each key has a
 * fixed tool tip.
 */
#include <gtest/gtest.h>

#include "common/function_keys.h"
#include "common/messages.h"
#include "support/scripted_prompter.h"

namespace momiji {
namespace {

using test::PrompterScope;

// One catalogue entry: key, extra text, and the text, buttons, icon and default answer the box
// must carry.
struct CatalogueCase {
    const char* key;
    const char* extra;
    const char* text;
    MsgButtons buttons;
    MsgIcon icon;
    int defaultAnswer;
};

// Every key of the catalogue; a default of Yes/OK is the first button.
const CatalogueCase kCatalogue[] = {
        {"記録", "", "記録します", MsgButtons::YesNo, MsgIcon::Information, kAnsYes},
        {"記録", "【追加】", "記録します\n【追加】", MsgButtons::YesNo, MsgIcon::Information, kAnsYes},
        {"ｷｬﾝｾﾙ", "【追加】", "入力項目を無効にします", MsgButtons::YesNo, MsgIcon::Information, kAnsYes},
        {"削除", "", "削除します", MsgButtons::YesNo, MsgIcon::Information, kAnsNo},
        {"削除", "【追加】", "削除します\n【追加】", MsgButtons::YesNo, MsgIcon::Information, kAnsNo},
        {"未記入", "【追加】", "未記入項目があります", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"NOUPDATE", "【追加】", "このデータは記録・削除はできません", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"処理中止", "【追加】", "処理を中止します", MsgButtons::YesNo, MsgIcon::Information, kAnsYes},
        {"未登録", "【追加】", "未登録です", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"同商品", "【追加】", "明細に同一の商品があります", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"挿入", "【追加】", "これ以上挿入出来ません", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"行削", "【追加】", "この行を削除します", MsgButtons::YesNo, MsgIcon::Information, kAnsNo},
        {"在庫対象外", "【追加】", "この商品は在庫対象外です", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"伝票最大", "【追加】", "これ以上の伝票を作成できません", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"顧客最大", "【追加】", "これ以上の顧客を作成できません", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"商品最大", "【追加】", "これ以上の商品を作成できません", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"ﾃﾞｰﾀなし", "【追加】", "該当データがありません", MsgButtons::Ok, MsgIcon::Information, kAnsOk},
        {"記録エラー", "【追加】", "記録に失敗しました！\n【追加】\nすべて終了し、データメンテナンスから復旧をしてください", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"削除エラー", "【追加】", "削除に失敗しました！\nすべて終了し、データメンテナンスから復旧をしてください", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"明細エラー", "【追加】", "明細がありません", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"納品書", "【追加】", "納品書が印刷済みです", MsgButtons::Ok, MsgIcon::Information, kAnsOk},
        {"送り状", "【追加】", "送り状が印刷済みです", MsgButtons::Ok, MsgIcon::Information, kAnsOk},
        {"郵便振替", "【追加】", "郵便振替が印刷済みです", MsgButtons::Ok, MsgIcon::Information, kAnsOk},
        {"入金伝票", "【追加】", "入金処理がされています", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"返品伝票", "【追加】", "返品伝票があります", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"ReadOnly", "【追加】", "【追加】 が読み取り専用になっています\n読み取り専用を解除し、ＴＮもみじまるを再起動して下さい", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"新規顧客", "【追加】", "該当する顧客が見つかりません。新規顧客を作成しますか？", MsgButtons::YesNo, MsgIcon::Information, kAnsYes},
        {"起動中", "【追加】", "このアプリケーションは既に起動されています", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"棚卸", "【追加】", "既に同じ日付で棚卸伝票が存在します。記録しますか？\n記録後の在庫は変動しません", MsgButtons::YesNo, MsgIcon::Information, kAnsYes},
        {"DM抽出", "【追加】", "ＤＭ抽出を行います", MsgButtons::YesNo, MsgIcon::Information, kAnsYes},
        {"印刷物", "【追加】", "【追加】が印刷済みです", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"NOT余白", "【追加】", "余白設定が行われていません", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"中止", "【追加】", "この商品は中止商品です。入力を行いますか？", MsgButtons::YesNo, MsgIcon::Information, kAnsNo},
        {"入金予定方法配送方法", "【追加】", "入金方法と送り状種類の関係が矛盾しています", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"最大行", "【追加】", "最大表示行数を超えました", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"未来", "【追加】", "受注日が１０日以上の未来の日付では、入力出来ません", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"NOT通常商品", "【追加】", "通常商品ではありません", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"msgExeLoadErr", "【追加】", "プログラムの呼び出しエラーです\n【追加】", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"ＣＳＶ出力", "【追加】", "保存しました", MsgButtons::Ok, MsgIcon::Information, kAnsOk},
        {"EAN", "【追加】", "ＥＡＮバーコードの設定がされていません", MsgButtons::Ok, MsgIcon::Information, kAnsOk},
        {"ﾌﾟﾘﾝﾀｰｴﾗｰ", "【追加】", "予期せぬプリンターエラーが発生しました", MsgButtons::Ok, MsgIcon::Information, kAnsOk},
        {"入力不適切", "【追加】", "入力が不適切です", MsgButtons::Ok, MsgIcon::Information, kAnsOk},
        {"作業中", "【追加】", "保存されていませんが、【追加】を終了しますか？", MsgButtons::YesNo, MsgIcon::Question, kAnsNo},
        {"作業開始", "【追加】", "作業を開始しますか？", MsgButtons::YesNo, MsgIcon::Information, kAnsNo},
        {"ファイルエラー", "【追加】", "ファイルオープンに失敗しました！", MsgButtons::Ok, MsgIcon::Exclamation, kAnsOk},
        {"ファイル書込み選択", "【追加】", "【追加】ファイルが存在します。上書きしますか？\n「はい」\t上書\n「いいえ」\t追加\n「ｷｬﾝｾﾙ」\t取消", MsgButtons::YesNoCancel, MsgIcon::Question, kAnsCancel},
};

// Each key runs in its own PrompterScope with one scripted answer, so every key must show exactly
// one box.
TEST(FnMsg, EveryKeyShowsItsTextButtonsIconAndDefault) {
    for (const auto& c : kCatalogue) {
        PrompterScope p;
        // An answer other than the default shows that the prompter's answer is returned.
        const int answer = c.buttons == MsgButtons::Ok ? kAnsOk : kAnsNo;
        p->answers.push_back(answer);
        EXPECT_EQ(fnMsg(c.key, c.extra), answer) << c.key;
        ASSERT_EQ(p->shown.size(), 1u) << c.key;
        const auto& m = p->shown[0];
        EXPECT_EQ(m.text, c.text) << c.key;
        EXPECT_EQ(m.buttons, c.buttons) << c.key;
        EXPECT_EQ(m.icon, c.icon) << c.key;
        EXPECT_EQ(m.defaultAnswer, c.defaultAnswer) << c.key;
        // Every box carries the program's name as its title, whatever the key.
        EXPECT_EQ(m.title, "ＴＮもみじまる") << c.key;
    }
}

// For the three-button box, each of Yes, No and Cancel comes back unchanged.
TEST(FnMsg, AnswersOfThreeButtonBoxPassThrough) {
    for (int answer : {kAnsYes, kAnsNo, kAnsCancel}) {
        PrompterScope p;
        p->answers.push_back(answer);
        EXPECT_EQ(fnMsg("ファイル書込み選択", "a.csv"), answer);
    }
}

// Even with yielding asked for, an unknown key never calls the do-events hook, so the lookup comes
// before the yield.
TEST(FnMsg, UnknownKeyReturnsZeroAndShowsNothing) {
    // Keys are compared exactly: other case, a trailing blank, the wide form.
    for (const char* key : {"", "きろく", "記録 ", "noupdate", "ＥＡＮ", "EAN ", "削除エラ"}) {
        PrompterScope p;
        int yields = 0;
        // The hook is global and captures a local counter, so it is reset to nullptr at the end of
        // every round.
        setDoEventsHook([&] { ++yields; });
        EXPECT_EQ(fnMsg(key, "x", true), 0) << key;
        EXPECT_TRUE(p->shown.empty()) << key;
        EXPECT_EQ(yields, 0) << key;
        setDoEventsHook(nullptr);
    }
}

// With yielding, the hook runs once and before the box is recorded. Without it, the hook is not
// called, which leaves a single entry.
TEST(FnMsg, YieldProcessesEventsBeforeTheBox) {
    PrompterScope p;
    std::vector<size_t> shownAtYield;
    setDoEventsHook([&] { shownAtYield.push_back(p->shown.size()); });
    fnMsg("未記入", "", true);
    fnMsg("未記入", "", false);
    setDoEventsHook(nullptr);
    ASSERT_EQ(shownAtYield.size(), 1u);
    EXPECT_EQ(shownAtYield[0], 0u);  // before the box, not after
    EXPECT_EQ(p->shown.size(), 2u);
}

// Digit i of a mask, after every "-" is removed, decides key Fi: only "1" turns the key on, and
// missing digits leave it off. Keys outside 1..12 are always off.
TEST(FunctionKeyMask, DigitIStandsForKeyFi) {
    struct Case {
        const char* mask;
        const char* expectOn;  // one character per key F1..F12
    };
    const Case cases[] = {
        {"1111-1101-1001", "111111011001"},
        {"111111011001", "111111011001"},
        {"0000-0000-0001", "000000000001"},
        {"1000-1100-0001", "100011000001"},
        {"11", "110000000000"},           // missing digits count as unavailable
        {"1-1-1-1", "111100000000"},      // every "-" is removed, wherever it stands
        {"2111-1111-1111", "011111111111"},  // only "1" means available
    };
    for (const auto& c : cases) {
        for (int key = 1; key <= kFunctionKeyCount; ++key)
            EXPECT_EQ(fnMaskKeyOn(c.mask, key), c.expectOn[key - 1] == '1') << c.mask << " F" << key;
        EXPECT_FALSE(fnMaskKeyOn(c.mask, 0));
        EXPECT_FALSE(fnMaskKeyOn(c.mask, 13));
    }
    // fnMaskDigits is the same dash-stripped text that the key checks read.
    EXPECT_EQ(fnMaskDigits("1111-1101-1001"), "111111011001");
}

// F7 and F11 have no action, so their tips are only the key names. Keys outside 1..12 get an empty
// tip.
TEST(FunctionKeyMask, ToolTipsOfTheTwelveKeys) {
    const char* const expected[] = {
        "F1 ヘルプを表示", "F2 次のデータを検索", "F3 前のデータを検索", "F4 一覧表を表示",
        "F5 保存", "F6 ｷｬﾝｾﾙ", "F7", "F8 削除", "F9 マスター画面を呼出", "F10 印刷", "F11", "F12 終了"};
    for (int key = 1; key <= 12; ++key) EXPECT_EQ(fnFunctionKeyTip(key), expected[key - 1]);
    EXPECT_EQ(fnFunctionKeyTip(0), "");
    EXPECT_EQ(fnFunctionKeyTip(13), "");
}

}  // namespace
}  // namespace momiji
