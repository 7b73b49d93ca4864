// Input kinds and byte limits of text fields, driven through real QLineEdits:
// typed keys, pastes and input-method commits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/text_fields.h"
#include "ui/qstring_print.h"

namespace momiji::ui {
namespace {

// Types text key by key; characters outside Latin-1 go as the key's text,
// the way a keyboard layout delivers them.
void typeText(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClicks(w, QString(ch));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void paste(QLineEdit* w, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

void imeCommit(QLineEdit* w, const QString& text) {
    QInputMethodEvent ev(QString(), {});
    ev.setCommitString(text);
    QApplication::sendEvent(w, &ev);
}

void imePreedit(QLineEdit* w, const QString& text) {
    QInputMethodEvent ev(text, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor,
                                                             static_cast<int>(text.size()), 1)});
    QApplication::sendEvent(w, &ev);
}

enum class Channel { Typed, Pasted, Ime };

void enter(QLineEdit* w, Channel how, const QString& text) {
    switch (how) {
    case Channel::Typed: typeText(w, text); break;
    case Channel::Pasted: paste(w, text); break;
    case Channel::Ime: imeCommit(w, text); break;
    }
}

const char* name(Channel c) {
    return c == Channel::Typed ? "typed" : c == Channel::Pasted ? "pasted" : "ime";
}

class TextFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        form_ = new QWidget;
        auto* lay = new QVBoxLayout(form_);
        field_ = new QLineEdit(form_);
        other_ = new QLineEdit(form_);
        lay->addWidget(field_);
        lay->addWidget(other_);
        form_->show();
        field_->setFocus();
    }
    void TearDown() override { delete form_; }

    // A fresh field of the given kind and byte limit (-1: no kind, 0: no limit).
    QLineEdit* freshField(int tag, int maxBytes) {
        delete field_;
        field_ = new QLineEdit(form_);
        form_->layout()->addWidget(field_);
        if (tag != -1) fnSetInputKind(field_, tag);
        if (maxBytes) fnSetMaxLenB(field_, maxBytes);
        field_->show();
        field_->setFocus();
        return field_;
    }

    QWidget* form_ = nullptr;
    QLineEdit* field_ = nullptr;
    QLineEdit* other_ = nullptr;
};

TEST_F(TextFieldsTest, EachKindKeepsOnlyItsCharacters) {
    // One input with a little of everything: digits, letters of both cases,
    // signs, the blank, a half-width kana, the apostrophe and the double quote.
    const QString input = QString::fromUtf8("1a-,.0Z ｱ'\"z");
    struct Case {
        int tag;
        const char* expected;
    };
    const Case cases[] = {
        {0, "1,0 "},
        {1, "1-0 "},
        {2, "1.0 "},
        {3, "1-.0 "},
        {4, "1a-,.0Z \"z"},           // no apostrophe, no kana
        {5, "1a-,.0Z ｱ'\"z"},          // everything of this input
        {6, "10 "},
        {7, "1-,0 "},
        {8, "1aZ z"},                  // no zero; lower case passes (case is ignored)
        {9, "1,.0 "},
        {-1, "1a-,.0Z ｱ'\"z"},         // a field without kind takes everything
        {10, "1a-,.0Z ｱ'\"z"},         // kinds beyond 9 do not filter
    };
    for (Channel how : {Channel::Typed, Channel::Pasted, Channel::Ime}) {
        for (const auto& c : cases) {
            QLineEdit* f = freshField(-1, 0);
            if (c.tag != -1) fnSetInputKind(f, c.tag);
            enter(f, how, input);
            EXPECT_EQ(f->text(), QString::fromUtf8(c.expected)) << "kind " << c.tag << " " << name(how);
        }
    }
}

TEST_F(TextFieldsTest, SignsOfCodesAndReadingKinds) {
    struct Case {
        int tag;
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {4, R"(a@b.c_d-e+f!#$%&()=~|^\`{[*};:]<>?,/)", R"(a@b.c_d-e+f!#$%&()=~|^\`{[*};:]<>?,/)"},
        {4, "o'neil@x.jp", "oneil@x.jp"},
        {5, "ｶﾞｯｺｳ ｰ｡ﾟ", "ｶﾞｯｺｳ ｰ｡ﾟ"},
        {5, "｢ｱ｣､･", "ｱ"},                    // brackets, comma and dot of the kana range are not in the set
        {5, "やまだ　タロウ１", "ﾔﾏﾀﾞ ﾀﾛｳ1"},  // hiragana and full-width arrive half-width
        {6, "１２３", ""},                     // full-width digits are not digits of this kind
        {8, "a0b9", "ab9"},
        {0, "-1,000", "1,000"},
        {7, "-1,000", "-1,000"},
        {9, "-1,000.5", "1,000.5"},
        {3, "-1,000.5", "-1000.5"},
    };
    for (Channel how : {Channel::Typed, Channel::Pasted, Channel::Ime}) {
        for (const auto& c : cases) {
            QLineEdit* f = freshField(c.tag, 0);
            enter(f, how, QString::fromUtf8(c.input));
            EXPECT_EQ(f->text(), QString::fromUtf8(c.expected))
                << "kind " << c.tag << " " << c.input << " " << name(how);
        }
    }
}

TEST_F(TextFieldsTest, ByteLimitCountsDoubleByteCharactersTwice) {
    struct Case {
        int maxBytes;
        const char* before;  // typed first
        Channel how;
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {6, "", Channel::Typed, "あいうえ", "あいう"},
        {6, "abcde", Channel::Typed, "あf", "abcdef"},   // あ would need two bytes; f fits
        {6, "", Channel::Pasted, "あいうえ", "あいう"},
        {6, "abc", Channel::Pasted, "aあい", "abcaあ"},
        {6, "abcde", Channel::Pasted, "あ", "abcde"},
        {6, "", Channel::Ime, "東京都港区", "東京都"},
        {7, "", Channel::Ime, "東京都港区", "東京都"},    // never half a character
        {6, "ab", Channel::Ime, "ｶﾞｶﾞ", "abｶﾞｶﾞ"},       // half-width kana: one byte each
        {6, "", Channel::Typed, "abcdefgh", "abcdef"},
    };
    for (const auto& c : cases) {
        QLineEdit* f = freshField(-1, c.maxBytes);
        typeText(f, QString::fromUtf8(c.before));
        enter(f, c.how, QString::fromUtf8(c.input));
        EXPECT_EQ(f->text(), QString::fromUtf8(c.expected)) << c.before << "+" << c.input << " " << name(c.how);
    }
}

// Decomposed kana (か + U+3099, as some programs and Macs write them) enter
// composed: the field holds what the byte count and Shift_JIS export expect.
TEST_F(TextFieldsTest, DecomposedTextEntersComposed) {
    const QString decomposed = QString::fromUtf8("か\u3099ハ\u309Aンコ");  // が, パ
    const QString composed = QString::fromUtf8("がパンコ");
    for (Channel how : {Channel::Pasted, Channel::Ime}) {
        QLineEdit* f = freshField(-1, 8);
        enter(f, how, decomposed);
        EXPECT_EQ(f->text(), composed) << name(how);
    }
}

TEST_F(TextFieldsTest, ByteLimitAndKindTogether) {
    QLineEdit* f = freshField(6, 4);
    paste(f, "12a345");
    EXPECT_EQ(f->text(), "1234");
    // Kind 5 turns the reading half-width before counting.
    f = freshField(5, 4);
    imeCommit(f, QString::fromUtf8("ヤマダタ"));
    EXPECT_EQ(f->text(), QString::fromUtf8("ﾔﾏﾀﾞ"));
}

TEST_F(TextFieldsTest, TypingOverASelectionCountsWhatRemains) {
    QLineEdit* f = freshField(-1, 6);
    typeText(f, QString::fromUtf8("あいう"));
    f->selectAll();
    typeText(f, "x");
    EXPECT_EQ(f->text(), "x");

    f->setText(QString::fromUtf8("あいう"));
    f->setSelection(1, 1);  // い
    paste(f, "ab");
    EXPECT_EQ(f->text(), QString::fromUtf8("あabう"));
}

TEST_F(TextFieldsTest, RefusedKeyLeavesTextAndSelection) {
    QLineEdit* f = freshField(6, 0);
    typeText(f, "123");
    f->selectAll();
    typeText(f, "a");
    EXPECT_EQ(f->text(), "123");
    EXPECT_EQ(f->selectedText(), "123");
    typeText(f, "b");  // a second refusal in a row
    EXPECT_EQ(f->text(), "123");
    typeText(f, "9");
    EXPECT_EQ(f->text(), "9");
    // Undo still works after refusals: the typed run goes back as a whole.
    typeText(f, "8");
    QTest::keyClick(f, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f->text(), "123");
    typeText(f, "x");  // and the kind still holds afterwards
    EXPECT_EQ(f->text(), "123");
}

TEST_F(TextFieldsTest, TextTheProgramSetsIsNotFiltered) {
    QLineEdit* f = freshField(6, 4);
    f->setText(QString::fromUtf8("12-3あいう"));
    EXPECT_EQ(f->text(), QString::fromUtf8("12-3あいう"));
    typeText(f, "4");  // but nothing more may be typed into a full field
    EXPECT_EQ(f->text(), QString::fromUtf8("12-3あいう"));
}

TEST_F(TextFieldsTest, PropertiesSetByAScreenAreGuardedAfterInstall) {
    QLineEdit* f = freshField(-1, 0);
    f->setProperty("Tag", "6");
    f->setProperty("MaxLength", 3);
    fnInstallFieldGuards(form_);
    typeText(f, "1a234");
    EXPECT_EQ(f->text(), "123");
    EXPECT_EQ(fnInputKind(f), 6);
    EXPECT_EQ(fnMaxLenBOf(f), 3);
}

TEST_F(TextFieldsTest, KindsOfHalfWidthCharactersSwitchTheInputMethodOff) {
    for (int tag = 0; tag <= 9; ++tag) {
        QLineEdit* f = freshField(tag, 0);
        EXPECT_EQ(f->testAttribute(Qt::WA_InputMethodEnabled), tag == 5) << tag;
    }
}

TEST_F(TextFieldsTest, PerKeyRoutinesLookAtTheActiveField) {
    QLineEdit* f = freshField(8, 6);
    f->setFocus();
    struct Case {
        char32_t in;
        char32_t out;
    };
    for (const Case c : {Case{U'0', 0}, Case{U'b', U'b'}, Case{U'B', U'B'}, Case{U'-', 0}, Case{U'9', U'9'}}) {
        char32_t ch = c.in;
        fnKeyAscii(form_, ch);
        EXPECT_EQ(ch, c.out) << static_cast<uint32_t>(c.in);
    }

    f->setText("abcde");
    f->deselect();
    char32_t wide = U'あ', narrow = U'f', backspace = 8;
    fnMaxLenB(form_, wide);
    fnMaxLenB(form_, narrow);
    fnMaxLenB(form_, backspace);
    EXPECT_EQ(wide, 0u);
    EXPECT_EQ(narrow, U'f');
    EXPECT_EQ(backspace, 8u);
    f->selectAll();
    char32_t again = U'あ';
    fnMaxLenB(form_, again);  // the whole text selected: cleared, key accepted
    EXPECT_EQ(again, U'あ');
    EXPECT_EQ(f->text(), "");

    // Another control active: nothing is filtered.
    other_->setFocus();
    char32_t zero = U'0';
    fnKeyAscii(form_, zero);
    EXPECT_EQ(zero, U'0');
}

TEST_F(TextFieldsTest, TextSelectRemovesCommasWhenAsked) {
    QLineEdit* f = freshField(-1, 0);
    f->setText(" 1,234,567 ");
    fnTextSelect(f, true);
    EXPECT_EQ(f->text(), "1234567");
    EXPECT_EQ(f->selectedText(), "1234567");
    f->setText(" 1,234 ");
    fnTextSelect(f, false);
    EXPECT_EQ(f->text(), " 1,234 ");
    EXPECT_EQ(f->selectedText(), " 1,234 ");
}

TEST_F(TextFieldsTest, ImeKanaAppendsTheReadingOfEachCommittedName) {
    QLineEdit* name = freshField(-1, 0);
    auto* reading = new QLineEdit(form_);
    fnSetInputKind(reading, 5);
    fnSetMaxLenB(reading, 12);
    fnImeKana(name, reading);
    fnImeKana(name, reading);  // a second call adds no second watcher

    // やまだ typed, converted to 山田, committed.
    imePreedit(name, QString::fromUtf8("や"));
    imePreedit(name, QString::fromUtf8("やま"));
    imePreedit(name, QString::fromUtf8("やまだ"));
    imePreedit(name, QString::fromUtf8("山田"));
    imeCommit(name, QString::fromUtf8("山田"));
    EXPECT_EQ(name->text(), QString::fromUtf8("山田"));
    EXPECT_EQ(reading->text(), QString::fromUtf8("ﾔﾏﾀﾞ"));

    // A blank typed directly and a second word: the readings add up.
    typeText(name, " ");
    imePreedit(name, QString::fromUtf8("たろう"));
    imePreedit(name, QString::fromUtf8("太郎"));
    imeCommit(name, QString::fromUtf8("太郎"));
    EXPECT_EQ(reading->text(), QString::fromUtf8("ﾔﾏﾀﾞﾀﾛｳ"));

    // A cancelled composition adds nothing.
    imePreedit(name, QString::fromUtf8("じろう"));
    imePreedit(name, QString());
    imeCommit(name, QString::fromUtf8("様"));
    EXPECT_EQ(reading->text(), QString::fromUtf8("ﾔﾏﾀﾞﾀﾛｳ"));

    // Kana committed as they are are their own reading; the reading field's
    // byte limit holds.
    imeCommit(name, QString::fromUtf8("ちゃん"));
    EXPECT_EQ(reading->text(), QString::fromUtf8("ﾔﾏﾀﾞﾀﾛｳﾁｬﾝ"));
    imePreedit(name, QString::fromUtf8("かぶしきがいしゃ"));
    imeCommit(name, QString::fromUtf8("株式会社"));
    EXPECT_EQ(reading->text(), QString::fromUtf8("ﾔﾏﾀﾞﾀﾛｳﾁｬﾝｶﾌ"));  // 12 bytes

    // The operator empties the name: the reading goes too.
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(reading->text(), "");

    // The program emptying the name leaves the reading alone.
    reading->setText(QString::fromUtf8("ｱｲｳ"));
    name->setText("x");
    name->clear();
    EXPECT_EQ(reading->text(), QString::fromUtf8("ｱｲｳ"));
}

}  // namespace
}  // namespace momiji::ui
