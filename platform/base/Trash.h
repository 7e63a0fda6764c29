#pragma once
// The user's trash, as the freedesktop.org trash works: a file on the
// home file system goes to $XDG_DATA_HOME/Trash (~/.local/share/Trash by
// default), one elsewhere to the trash at the top of its own file system
// ($topdir/.Trash/$uid when an administrator made it, else
// $topdir/.Trash-$uid). Each trashed file gets an info/<name>.trashinfo
// with its original path and deletion date; a name already in the trash
// gets a unique one ("a.pdb", "a.2.pdb", ...).
//
// The real user-interface services call AfxMoveToTrash for
// CUiServices::MoveToTrash.

#include "platform/base/CString.h"

// Moves a file or folder (a Windows or POSIX path) to the trash. On
// failure returns FALSE with the reason in error, and the file stays where
// it was: a failure is never turned into a delete.
BOOL AfxMoveToTrash(LPCTSTR path, CString& error);

// The home trash folder ($XDG_DATA_HOME/Trash); it may not exist yet.
CString AfxGetHomeTrashFolder();
