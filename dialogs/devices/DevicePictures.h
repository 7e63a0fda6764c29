#pragma once
// The bike pictures of the device dialogs' rows, kept by device-type
// number (model A at 6, model B at 20), their background made the button
// face of the dialog.

class CBitmap;
class CWnd;

// Loads both pictures into pictures[number]; a number outside the array,
// or a picture missing from the resources, leaves that entry empty.
void LoadDevicePictures(CWnd* pDialog, CBitmap* pictures, int nCount);
