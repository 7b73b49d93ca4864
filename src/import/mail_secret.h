#pragma once
// Mail passwords are secrets: never shown, never logged, never stored as
// typed.  The account table keeps only a reference to the password in the
// desktop's secret store (Secret Service, through libsecret) where one
// answers, else the password encrypted (AES-256-GCM) with a key file that
// only the user can read.
#include <string>

namespace momiji::importer {

// Where new passwords go: "auto" (the secret store when one answers, else
// the key file), "keyring" (the secret store only) or "file" (the key file
// only).  Read from "PasswordStore" in section "JyuRead" of kanmido.ini.
std::string fnPasswordStoreSetting();

// The key file: $XDG_CONFIG_HOME/tnmomiji/mail.key (~/.config/… without
// XDG_CONFIG_HOME), created with mode 0600 in a folder of mode 0700.
std::string fnMailKeyFile();

// Protects a password; stored receives the text for the account table.
// False with the operator's text in err.
bool fnProtectPassword(const std::string& password, std::string& stored, std::string& err);

// The password behind a stored text.  A text that is not a protected form
// (written by an older program) is the password itself.  False with the
// operator's text in err when the secret cannot be read.
bool fnRevealPassword(const std::string& stored, std::string& password, std::string& err);

// True when the stored text is one of the protected forms.
bool fnIsProtectedPassword(const std::string& stored);

// Removes the secret-store entry behind a stored text (nothing for the
// other forms).
void fnForgetPassword(const std::string& stored);

// The mask shown in place of a password: "********", or "" when there is none.
std::string fnPasswordMask(const std::string& stored);

}  // namespace momiji::importer
