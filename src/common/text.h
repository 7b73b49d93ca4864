#pragma once
// Text routines shared by every screen.  Byte lengths are code page 932
// lengths (fnLenB in common/cp932.h): field limits in the database and on
// printed forms are byte limits.
#include <string>
#include <vector>

namespace momiji {

// Removes half-width and full-width blanks at both ends.
std::string trimBlanksWide(const std::string& text);

// Removes every occurrence of part; text unchanged when either is empty.
std::string fnDelStr(const std::string& text, const std::string& part);

// Removes every CR+LF, CR, LF and TAB; with maxBytes > 0 the result is then
// cut to that many bytes (fnLeftB).
std::string fnDelCrLf(const std::string& text, int maxBytes = 0);

// Removes every half-width and full-width blank.
std::string fnDelSpace(const std::string& text);

// Returns the longest leading part of at most maxBytes bytes that does not
// split a character; the rest stays in text (empty when everything fitted).
std::string fnLeftB(std::string& text, int maxBytes);

// Twin of fnLeftB from the end: returns the longest trailing part of at most
// maxBytes bytes that does not split a character; the leading rest stays in
// text.
std::string fnRightB(std::string& text, int maxBytes);

// Convenience forms that leave the argument alone.
std::string leftB(const std::string& text, int maxBytes);
std::string rightB(const std::string& text, int maxBytes);

// The trimmed value (a blank when empty) right-aligned in width characters,
// padded on the left with the first character of fill.  A longer value keeps
// its leading width characters.
std::string fnRSet(const std::string& value, int width, const std::string& fill = " ");

// Splits one line into fields: a double quote toggles the quoted state and is
// never copied (so "" inside quotes gives nothing), the separator outside
// quotes starts a new field.  Returns the number of fields, -1 for an empty
// line (fields then holds one empty field).
int fnSplitCsv(const std::string& line, std::vector<std::string>& fields,
               const std::string& separator = ",");

// The mail domains of Japanese mobile-phone mail services.
const std::vector<std::string>& mobileMailDomains();

// True when the address contains one of the mobile mail domains (case-sensitive).
bool fnIsMobileMail(const std::string& address);

}  // namespace momiji
