#pragma once
// Text fields: input kinds (the field's "Tag" 0..9), byte limits in code
// page 932 (the field's "MaxLength" in bytes), selecting on entry and the
// automatic reading of names typed through the input method.
//
// The kind and the byte limit hold for everything that reaches the field by
// the operator's hand: typed keys, pastes, drops and input-method commits.
// Text the program sets itself (setText) is not filtered.
#include <QString>

class QLineEdit;
class QWidget;

namespace momiji::ui {

// Dynamic properties read by the guard (kept so that screens may also set
// them directly and call fnInstallFieldGuards).
inline constexpr const char* kTagProperty = "Tag";
inline constexpr const char* kMaxLengthProperty = "MaxLength";

// Gives a field an input kind (0..9; other values do not filter).  The kinds
// of half-width characters switch the input method off for the field; kind 5
// keeps it on and takes its text as half-width katakana.
void fnSetInputKind(QLineEdit* field, int tag);
// The field's kind, or -1 when it has none.
int fnInputKind(const QLineEdit* field);

// Limits a field to maxBytes code page 932 bytes (0 = no limit).
void fnSetMaxLenB(QLineEdit* field, int maxBytes);
int fnMaxLenBOf(const QLineEdit* field);

// Puts the guard on every line edit of the form that carries a "Tag" or
// "MaxLength" property (screens that set the properties themselves).
void fnInstallFieldGuards(QWidget* form);

// Per-key forms for a form's key-press handling: when the form's active
// control is a text field of kind 0..9, a character outside its set is
// rejected (ch set to 0).
void fnKeyAscii(QWidget* form, char32_t& ch);
// Byte guard of the active text field with a byte limit: control characters
// other than CR and LF pass; when the whole text is selected it is cleared
// and the key accepted; otherwise a key that would take the text over the
// limit beeps and is rejected (ch set to 0).
void fnMaxLenB(QWidget* form, char32_t& ch);

// On entering a field: with removeCommas every "," is removed and the text
// trimmed; then the whole text is selected.
void fnTextSelect(QLineEdit* field, bool removeCommas);

// Watches the name field's input method: when it commits a name, the reading
// that was typed for it (the pre-edit kana before conversion) is appended to
// the reading field as half-width katakana.  When the operator empties the
// name field, the reading field is emptied too.  Call once per pair.
void fnImeKana(QLineEdit* name, QLineEdit* reading);

}  // namespace momiji::ui
