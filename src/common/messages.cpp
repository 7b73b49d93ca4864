/*
 * Turns message keys into texts, buttons, icons and default answers, and shows them through
 * prompter() under kAppTitle. fnMsgEntry is the lookup table alone, so an entry can be read
 * without being shown. fnMsg looks the key up, optionally lets pending events run through the hook
 * installed with setDoEventsHook, then asks and returns the answer. An unknown key returns
 * kAnsNone and shows nothing.
 */
#include "common/messages.h"

#include <utility>

namespace momiji {
namespace {

std::function<void()>& doEventsHook() {
    // A function-local static, so the hook exists before any caller reaches it. It starts empty,
    // and fnDoEvents then does nothing.
    static std::function<void()> hook;
    return hook;
}

// Without a stated default the first button is preselected, as the
// classic message box does.
int firstButton(MsgButtons b) {
    return (b == MsgButtons::Ok || b == MsgButtons::OkCancel) ? kAnsOk : kAnsYes;
}

MsgEntry entry(std::string text, MsgButtons b, MsgIcon i, int def = kAnsNone) {
    // kAnsNone means no stated default, so the first button is used.
    return MsgEntry{std::move(text), b, i, def == kAnsNone ? firstButton(b) : def};
}

}  // namespace

bool fnMsgEntry(const std::string& key, const std::string& extra, MsgEntry& out) {
    constexpr auto Ok = MsgButtons::Ok;
    constexpr auto YesNo = MsgButtons::YesNo;
    constexpr auto YesNoCancel = MsgButtons::YesNoCancel;
    constexpr auto Exc = MsgIcon::Exclamation;
    constexpr auto Inf = MsgIcon::Information;
    constexpr auto Que = MsgIcon::Question;
    // The usual form puts extra on a line of its own after the text and adds nothing when it is
    // empty. Keys that place extra elsewhere in their text use extra directly.
    const std::string withExtra = extra.empty() ? std::string() : "\n" + extra;

    if (key == "記録") out = entry("記録します" + withExtra, YesNo, Inf);
    else if (key == "ｷｬﾝｾﾙ") out = entry("入力項目を無効にします", YesNo, Inf);
    else if (key == "削除") out = entry("削除します" + withExtra, YesNo, Inf, kAnsNo);
    else if (key == "未記入") out = entry("未記入項目があります", Ok, Exc);
    else if (key == "NOUPDATE") out = entry("このデータは記録・削除はできません", Ok, Exc);
    else if (key == "処理中止") out = entry("処理を中止します", YesNo, Inf);
    else if (key == "未登録") out = entry("未登録です", Ok, Exc);
    else if (key == "同商品") out = entry("明細に同一の商品があります", Ok, Exc);
    else if (key == "挿入") out = entry("これ以上挿入出来ません", Ok, Exc);
    else if (key == "行削") out = entry("この行を削除します", YesNo, Inf, kAnsNo);
    else if (key == "在庫対象外") out = entry("この商品は在庫対象外です", Ok, Exc);
    else if (key == "伝票最大") out = entry("これ以上の伝票を作成できません", Ok, Exc);
    else if (key == "顧客最大") out = entry("これ以上の顧客を作成できません", Ok, Exc);
    else if (key == "商品最大") out = entry("これ以上の商品を作成できません", Ok, Exc);
    else if (key == "ﾃﾞｰﾀなし") out = entry("該当データがありません", Ok, Inf);
    else if (key == "記録エラー")
        out = entry("記録に失敗しました！\n" + extra +
                        "\nすべて終了し、データメンテナンスから復旧をしてください",
                    Ok, Exc);
    else if (key == "削除エラー")
        out = entry("削除に失敗しました！\nすべて終了し、データメンテナンスから復旧をしてください",
                    Ok, Exc);
    else if (key == "明細エラー") out = entry("明細がありません", Ok, Exc);
    else if (key == "納品書") out = entry("納品書が印刷済みです", Ok, Inf);
    else if (key == "送り状") out = entry("送り状が印刷済みです", Ok, Inf);
    else if (key == "郵便振替") out = entry("郵便振替が印刷済みです", Ok, Inf);
    else if (key == "入金伝票") out = entry("入金処理がされています", Ok, Exc);
    else if (key == "返品伝票") out = entry("返品伝票があります", Ok, Exc);
    else if (key == "ReadOnly")
        out = entry(extra + " が読み取り専用になっています\n"
                            "読み取り専用を解除し、ＴＮもみじまるを再起動して下さい",
                    Ok, Exc);
    else if (key == "新規顧客")
        out = entry("該当する顧客が見つかりません。新規顧客を作成しますか？", YesNo, Inf);
    else if (key == "起動中") out = entry("このアプリケーションは既に起動されています", Ok, Exc);
    else if (key == "棚卸")
        out = entry("既に同じ日付で棚卸伝票が存在します。記録しますか？\n記録後の在庫は変動しません",
                    YesNo, Inf);
    else if (key == "DM抽出") out = entry("ＤＭ抽出を行います", YesNo, Inf);
    else if (key == "印刷物") out = entry(extra + "が印刷済みです", Ok, Exc);
    else if (key == "NOT余白") out = entry("余白設定が行われていません", Ok, Exc);
    else if (key == "中止")
        out = entry("この商品は中止商品です。入力を行いますか？", YesNo, Inf, kAnsNo);
    else if (key == "入金予定方法配送方法")
        out = entry("入金方法と送り状種類の関係が矛盾しています", Ok, Exc);
    else if (key == "最大行") out = entry("最大表示行数を超えました", Ok, Exc);
    else if (key == "未来")
        out = entry("受注日が１０日以上の未来の日付では、入力出来ません", Ok, Exc);
    else if (key == "NOT通常商品") out = entry("通常商品ではありません", Ok, Exc);
    // extra carries the description of the failure that just occurred.
    else if (key == "msgHelpOpenErr")
        out = entry("ヘルプを開くプログラムがありません\n次のファイルをブラウザで開いてください\n" + extra, Ok, Exc);
    else if (key == "msgHelpNotFound") out = entry("ヘルプのページが見つかりません\n" + extra, Ok, Exc);
    else if (key == "msgExeLoadErr") out = entry("プログラムの呼び出しエラーです\n" + extra, Ok, Exc);
    else if (key == "ＣＳＶ出力") out = entry("保存しました", Ok, Inf);
    else if (key == "EAN") out = entry("ＥＡＮバーコードの設定がされていません", Ok, Inf);
    else if (key == "ﾌﾟﾘﾝﾀｰｴﾗｰ") out = entry("予期せぬプリンターエラーが発生しました", Ok, Inf);
    else if (key == "入力不適切") out = entry("入力が不適切です", Ok, Inf);
    else if (key == "作業中")
        out = entry("保存されていませんが、" + extra + "を終了しますか？", YesNo, Que, kAnsNo);
    else if (key == "作業開始") out = entry("作業を開始しますか？", YesNo, Inf, kAnsNo);
    else if (key == "ファイルエラー") out = entry("ファイルオープンに失敗しました！", Ok, Exc);
    else if (key == "ファイル書込み選択")
        out = entry(extra + "ファイルが存在します。上書きしますか？\n"
                            "「はい」\t上書\n「いいえ」\t追加\n「ｷｬﾝｾﾙ」\t取消",
                    YesNoCancel, Que, kAnsCancel);
    else return false;
    // out is assigned only for a known key; when false is returned it keeps whatever it held.
    return true;
}

int fnMsg(const std::string& key, const std::string& extra, bool yield) {
    MsgEntry e;
    if (!fnMsgEntry(key, extra, e)) return kAnsNone;
    // When yield is set, the hook runs before the box is shown.
    if (yield) fnDoEvents();
    return prompter().ask(e.text, e.buttons, e.icon, e.defaultAnswer, kAppTitle);
}

void fnDoEvents() {
    if (auto& hook = doEventsHook()) hook();
}

// Replaces any earlier hook; an empty function turns fnDoEvents back into a no-op.
void setDoEventsHook(std::function<void()> hook) { doEventsHook() = std::move(hook); }

}  // namespace momiji
