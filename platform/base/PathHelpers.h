#pragma once
// Windows-style paths on this platform. The program builds paths with
// backslashes, relative to its working directory, and expects names to
// match in any case; AfxNativePath turns such a path into the one to hand
// to the system. The other helpers take either separator.
//
// Drive letters mean nothing here: a leading "X:" is dropped, so "C:\dir"
// is "/dir" and "C:dir" is "dir" under the current directory. Volumes are
// mount points, and paths the platform hands out never carry a drive.

#include "platform/base/CString.h"

// The system path for a Windows or POSIX path:
//  - '\' becomes '/', repeated separators fold into one and a trailing one
//    is dropped;
//  - a relative path is made absolute against the current directory;
//  - "." and ".." are resolved by name, as Windows does, before the disk
//    is asked;
//  - each component that does not exist with its exact case takes the
//    name of an existing entry that matches it ignoring case (the
//    smallest in byte order if several do); from the first component that
//    exists in no case on, the rest is kept as given, so new files get the
//    name the caller chose.
// An empty or null path gives "".
CString AfxNativePath(LPCTSTR path);

// Like AfxNativePath, for the target of a rename: when the target names
// the source itself in another case ("a.txt" -> "A.TXT"), the last
// component is kept as given, so the rename changes the case.
CString AfxNativeRenameTarget(LPCTSTR target, const CString& nativeSource);

// The path made absolute and lexically clean ('/' only, no repeated or
// trailing separator, no "." or ".."), without asking the disk.
CString AfxLexicalAbsolutePath(LPCTSTR path);

// Joins a folder and a relative path with one separator. When more is
// absolute the result is more. The separator is '\' when the parts hold
// backslashes and no '/', else '/', so the caller's style is kept.
CString AfxPathCombine(LPCTSTR folder, LPCTSTR more);
// Appends in place; FALSE (and path unchanged) when either is null.
BOOL AfxPathAppend(CString& path, LPCTSTR more);

// The part after the last separator ("" for a path that ends in one).
CString AfxPathFileName(LPCTSTR path);
// The extension of the file name with its dot (".pdb"), or "". A name
// that only starts with a dot (".profile") has none.
CString AfxPathExtension(LPCTSTR path);
// The file name without its extension.
CString AfxPathTitle(LPCTSTR path);
// Everything before the last separator, without it; "/" for a file in the
// root and "" when there is no separator.
CString AfxPathFolder(LPCTSTR path);
// The path with its extension replaced (extension with or without its
// dot; "" removes it).
CString AfxPathChangeExtension(LPCTSTR path, LPCTSTR extension);
// TRUE when the path starts at the root (a separator, or a drive with one).
BOOL AfxPathIsAbsolute(LPCTSTR path);

// Compares two paths as Windows would name the same file: both made
// absolute lexically, either separator, case ignored. -1, 0 or 1.
int AfxComparePathNoCase(LPCTSTR a, LPCTSTR b);

// Matches a file name against a wildcard pattern, ignoring case: '*' is
// any run of characters, '?' exactly one character. A pattern ending in
// ".*" also matches names without that dot, so "*.*" matches every name
// and "data.*" matches "data".
BOOL AfxMatchWildcard(LPCTSTR pattern, LPCTSTR name);
