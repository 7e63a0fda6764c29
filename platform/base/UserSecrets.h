#pragma once
// Secrets of the user (a web service's password) kept with per-user
// protection instead of in the clear: the stored text is the secret
// encrypted (AES-256-GCM) with a key in a file only the user can read,
// "secret.key" beside the settings file. A stored text that is not in the
// protected form is a plain value of an earlier installation: it is read
// as it is and its caller is told to store it again, protected.

#include "platform/base/CString.h"

// "enc1:" and the nonce, ciphertext and tag in base64; the empty text for
// an empty secret or when no key could be had (nothing is then stored).
CString ProtectUserSecret(const CString& strSecret);
// The secret of a stored text. FALSE for a protected text that does not
// open (another key, or changed). *pbWasPlain is set when the text was a
// plain value, to be stored again protected.
BOOL UnprotectUserSecret(const CString& strStored, CString& strSecret, BOOL* pbWasPlain = nullptr);
// The key file's path.
CString GetUserSecretKeyPath();
