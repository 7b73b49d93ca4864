/*
 * Enforces input kinds and code page 932 byte limits on QLineEdits, kept as the dynamic properties
 * "Tag" and "MaxLength", and fills a reading field from input-method text. fnSetInputKind and
 * fnSetMaxLenB set a property and attach a FieldGuard validator; on each operator edit the guard
 * isolates the changed middle of the text, normalises it, filters it by kind and cuts it to the
 * byte room left. fnKeyAscii and fnMaxLenB are per-key checks on a form's focused field for its
 * key handler. ImeKanaWatcher filters the name field's input-method events and appends the last
 * kanji-free pre-edit to the reading field.
 */
#include "ui/text_fields.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <QVariant>

#include "common/cp932.h"
#include "common/input_kinds.h"

namespace momiji::ui {
namespace {

// The property is read as trimmed text and converted, so a "Tag" set as " 3 " gives 3; a missing
// or non-numeric property gives none.
int intProperty(const QObject* o, const char* name, int none) {
    const QVariant v = o->property(name);
    if (!v.isValid()) return none;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : none;
}

// Counts the bytes of the text as fnLenB measures them on its UTF-8 form.
int lenB(const QString& s) { return fnLenB(s.toStdString()); }

// The longest leading part of s within maxBytes, never splitting a character.
QString leftBytes(const QString& s, int maxBytes) {
    // Walks code points, stepping two units over a surrogate pair, and stops before the first one
    // whose cp932Width would pass maxBytes; a lone high surrogate at the end is taken as one unit.
    int used = 0;
    qsizetype i = 0;
    while (i < s.size()) {
        const char32_t cp = s.at(i).isHighSurrogate() && i + 1 < s.size()
                                ? QChar::surrogateToUcs4(s.at(i), s.at(i + 1))
                                : s.at(i).unicode();
        const int w = cp932Width(cp);
        if (used + w > maxBytes) break;
        used += w;
        i += cp > 0xFFFF ? 2 : 1;
    }
    return s.left(i);
}

// Sits in the field as its validator.  The field has changed from last_ to
// input; the part that came in is reduced to the kind's characters and cut
// to the room the byte limit leaves.  Changes the program makes with setText
// leave the field with no undo step and pass untouched.
class FieldGuard final : public QValidator {
public:
    // last_ follows every textChanged, so validate always compares against the text the field
    // holds; the object name lets guardOf find the guard again.
    explicit FieldGuard(QLineEdit* field) : QValidator(field), field_(field), last_(field->text()) {
        setObjectName(QStringLiteral("fieldGuard"));
        connect(field, &QLineEdit::textChanged, this, [this](const QString& t) { last_ = t; });
    }

    State validate(QString& input, int& pos) const override {
        // Unchanged text passes, and so does a change with no undo step, which is how setText by
        // the program shows.
        if (input == last_ || !field_->isUndoAvailable()) return Acceptable;

        // Longest common prefix, then the longest common suffix that does not overlap it; e.g.
        // "abc" changed to "aXYc" gives prefix 1, suffix 1 and incoming "XY".
        qsizetype prefix = 0;
        const qsizetype common = qMin(input.size(), last_.size());
        while (prefix < common && input.at(prefix) == last_.at(prefix)) ++prefix;
        qsizetype suffix = 0;
        while (suffix < common - prefix &&
               input.at(input.size() - 1 - suffix) == last_.at(last_.size() - 1 - suffix))
            ++suffix;
        // Never split a surrogate pair between the kept and the incoming part.
        if (prefix > 0 && input.at(prefix - 1).isHighSurrogate()) --prefix;
        if (suffix > 0 && input.at(input.size() - suffix).isLowSurrogate()) --suffix;
        const QString incoming = input.mid(prefix, input.size() - prefix - suffix);
        // A pure deletion brings nothing in and is accepted.
        if (incoming.isEmpty()) return Acceptable;

        // One form for what is typed or pasted ("か" + U+3099 → "が").
        const QString composed = incoming.normalized(QString::NormalizationForm_C);
        // Without a kind (-1) the normalised text is kept whole.
        const int tag = fnInputKind(field_);
        QString kept = tag >= 0 ? QString::fromStdString(fnKindFilter(tag, composed.toStdString()))
                                : composed;
        const int maxB = fnMaxLenBOf(field_);
        if (maxB > 0) {
            // Room is the limit minus the bytes of the kept prefix and suffix; qMax makes a
            // negative room 0, so nothing is let in.
            const int room = maxB - lenB(input.left(prefix) + input.right(suffix));
            const QString fits = leftBytes(kept, qMax(0, room));
            if (fits != kept) QApplication::beep();
            kept = fits;
        }
        // Nothing was filtered or cut, so Qt takes the edit as the operator made it.
        if (kept == incoming) return Acceptable;
        if (kept.isEmpty()) return Invalid;  // refused as a whole: text and selection stay
        // Otherwise the edit is rewritten around the reduced part and the cursor placed right
        // after it.
        input = input.left(prefix) + kept + input.right(suffix);
        pos = static_cast<int>(prefix + kept.size());
        return Acceptable;
    }

private:
    QLineEdit* field_;
    QString last_;
};

// Only a direct child with this name counts, which keeps ensureGuard from adding a second guard to
// one field.
FieldGuard* guardOf(QLineEdit* field) {
    return field->findChild<FieldGuard*>(QStringLiteral("fieldGuard"), Qt::FindDirectChildrenOnly);
}

void ensureGuard(QLineEdit* field) {
    // The guard is created with the field as its parent and replaces any validator the field had.
    if (!guardOf(field)) field->setValidator(new FieldGuard(field));
}

// The form's focus widget when it is a line edit, else null.
QLineEdit* activeField(QWidget* form) {
    return form ? qobject_cast<QLineEdit*>(form->focusWidget()) : nullptr;
}

// Counts as kanji the iteration and ideographic marks U+3005..3007, the CJK unified and
// compatibility blocks and all of planes 2 and 3.
bool isIdeograph(char32_t c) {
    return (c >= 0x3005 && c <= 0x3007) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool hasIdeograph(const QString& s) {
    for (char32_t c : s.toUcs4())
        if (isIdeograph(c)) return true;
    return false;
}

// The reading of a name is the last pre-edit text of the composition that
// holds no kanji yet: what the operator typed before converting.
class ImeKanaWatcher final : public QObject {
public:
    // A child of the name field, found by object name in fnImeKana; an edit by the operator that
    // empties the name also clears the reading.
    ImeKanaWatcher(QLineEdit* name, QLineEdit* reading) : QObject(name), reading_(reading) {
        setObjectName(QStringLiteral("imeKanaWatcher"));
        name->installEventFilter(this);
        connect(name, &QLineEdit::textEdited, this, [this](const QString& t) {
            if (t.isEmpty() && reading_) reading_->clear();
        });
    }
    void setReading(QLineEdit* reading) { reading_ = reading; }

    // Always returns false, so the field still handles the input-method event itself.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::InputMethod) return false;
        const auto* ime = static_cast<QInputMethodEvent*>(e);
        const QString commit = ime->commitString();
        const QString preedit = ime->preeditString();
        // On commit, the stored kanji-free pre-edit becomes the reading; with none stored and a
        // commit holding no kanji (kana committed as is), the commit itself is used.
        if (!commit.isEmpty()) {
            QString kana = pending_;
            if (kana.isEmpty() && !hasIdeograph(commit)) kana = commit;
            pending_.clear();
            append(kana);
        }
        // A kanji-free pre-edit replaces pending_; once conversion shows kanji, pending_ keeps the
        // last kana form until the commit.
        if (!preedit.isEmpty()) {
            if (!hasIdeograph(preedit)) pending_ = preedit;
        } else if (commit.isEmpty()) {
            pending_.clear();  // the composition was cancelled
        }
        return false;
    }

private:
    void append(const QString& kana) {
        // An empty reading or a destroyed reading field appends nothing; the text is turned to
        // katakana by fnKatakana, then narrowed by fnNarrow.
        if (kana.isEmpty() || !reading_) return;
        const QString half = QString::fromStdString(fnNarrow(fnKatakana(kana.toStdString())));
        // Typed into the reading field's end, so that its own kind and byte
        // limit apply.
        reading_->deselect();
        // Deselect and move to the end so that insert appends rather than replacing a selection.
        reading_->setCursorPosition(static_cast<int>(reading_->text().size()));
        reading_->insert(half);
    }

    // QPointer turns null when the reading field is destroyed, which append and the textEdited
    // handler test.
    QPointer<QLineEdit> reading_;
    QString pending_;
};

}  // namespace

void fnSetInputKind(QLineEdit* field, int tag) {
    if (!field) return;
    field->setProperty(kTagProperty, tag);
    // e.g. tag 3 switches the input method off; tag 5, -1 or 12 leaves it on.
    const bool halfWidthOnly = tag >= 0 && tag <= 9 && tag != 5;
    field->setAttribute(Qt::WA_InputMethodEnabled, !halfWidthOnly);
    ensureGuard(field);
}

int fnInputKind(const QLineEdit* field) {
    // Values outside 0..9 count as no kind, so they never filter.
    const int tag = field ? intProperty(field, kTagProperty, -1) : -1;
    return tag >= 0 && tag <= 9 ? tag : -1;
}

void fnSetMaxLenB(QLineEdit* field, int maxBytes) {
    if (!field) return;
    field->setProperty(kMaxLengthProperty, maxBytes);
    ensureGuard(field);
}

int fnMaxLenBOf(const QLineEdit* field) {
    // Zero or a negative limit means no limit.
    const int n = field ? intProperty(field, kMaxLengthProperty, 0) : 0;
    return n > 0 ? n : 0;
}

void fnInstallFieldGuards(QWidget* form) {
    if (!form) return;
    // Searches all descendants of the form, not only its direct children.
    for (QLineEdit* le : form->findChildren<QLineEdit*>()) {
        if (le->property(kTagProperty).isValid() || le->property(kMaxLengthProperty).isValid())
            ensureGuard(le);
    }
}

void fnKeyAscii(QWidget* form, char32_t& ch) {
    const QLineEdit* le = activeField(form);
    if (!le) return;
    const int tag = fnInputKind(le);
    // A field without a kind lets every character through.
    if (tag >= 0 && !fnKindAllows(tag, ch)) ch = 0;
}

void fnMaxLenB(QWidget* form, char32_t& ch) {
    // Control keys such as backspace (8) pass unchecked; CR (13) and LF (10) are counted like
    // text.
    if (ch < 32 && ch != 13 && ch != 10) return;
    QLineEdit* le = activeField(form);
    if (!le) return;
    const int maxB = fnMaxLenBOf(le);
    if (maxB == 0) return;
    // Selection and text are compared by UTF-16 length; with everything selected the field is
    // cleared and the key then goes into the empty field.
    if (le->hasSelectedText() && le->selectedText().size() == le->text().size()) {
        le->clear();
        return;
    }
    // e.g. limit 10, text of 9 bytes and a key of width 2 gives 11, so it beeps and ch becomes 0.
    if (lenB(le->text()) + cp932Width(ch) > maxB) {
        QApplication::beep();
        ch = 0;
    }
}

void fnTextSelect(QLineEdit* field, bool removeCommas) {
    if (!field) return;
    if (removeCommas) {
        QString t = field->text();
        // e.g. " 1,234 " becomes "1234"; only the ASCII space is trimmed, not tabs or full-width
        // spaces.
        t.remove(QLatin1Char(','));
        // Trim removes blanks only, as the routine always did.
        qsizetype b = 0, e = t.size();
        while (b < e && t.at(b) == QLatin1Char(' ')) ++b;
        while (e > b && t.at(e - 1) == QLatin1Char(' ')) --e;
        t = t.mid(b, e - b);
        // setText only on a change; as a program change it passes the guard untouched.
        if (t != field->text()) field->setText(t);
    }
    field->selectAll();
}

void fnImeKana(QLineEdit* name, QLineEdit* reading) {
    if (!name) return;
    // A second call for the same name field only retargets the existing watcher, so the event
    // filter is never installed twice.
    if (auto* w = name->findChild<ImeKanaWatcher*>(QStringLiteral("imeKanaWatcher"),
                                                   Qt::FindDirectChildrenOnly)) {
        w->setReading(reading);
        return;
    }
    new ImeKanaWatcher(name, reading);
}

}  // namespace momiji::ui
