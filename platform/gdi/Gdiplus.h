#pragma once
// Everything of GDI+ in one include, as code written for it expects.

#include "platform/gdi/GdiplusTypes.h"

#include "platform/gdi/GdiplusBrush.h"
#include "platform/gdi/GdiplusFont.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusImage.h"
#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusPath.h"
#include "platform/gdi/GdiplusPen.h"
#include "platform/gdi/GdiplusRegion.h"
#include "platform/gdi/GdiplusStringFormat.h"
