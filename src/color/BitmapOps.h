#pragma once
// Picture operations shared by the library, the final mosaic and the windows. Every picture is a
// QImage; operations that touch pixels work on Format_ARGB32 (straight alpha) and convert an
// image of another format once on entry. Operations that make a new picture give Format_RGB32
// when it is opaque by construction (FitBitmap, RotateBitmap, FitBitmapCentered on an opaque
// background, CropToFill of a picture without alpha) and Format_ARGB32 otherwise.

#include "base/Geometry.h"
#include "color/ColorTypes.h"

#include <QImage>

class QPainter;

// dst becomes src scaled to fit inside w x h, aspect kept, on opaque white; dst takes the fitted
// size. Nothing happens for an empty src.
void FitBitmap(const QImage& src, QImage& dst, int w, int h);
// dst becomes exactly w x h filled with background, src fitted and centred on it.
void FitBitmapCentered(const QImage& src, QImage& dst, int w, int h, TAlphaColor background);
// src drawn fitted and centred into (0, 0)-(w, h) of canvas.
void DrawBitmapFitted(const QImage& src, QPainter& canvas, int w, int h);
// dst becomes w x h showing the largest centred part of src with aspect w : h (src may be dst).
void CropToFill(const QImage& src, QImage& dst, int w, int h);
// The source rectangle CropToFill takes from a srcW x srcH picture.
TRectF CropToFillRect(int srcW, int srcH, int w, int h);
// bmp turned clockwise by angle degrees about its centre, on a canvas enlarged to hold it, with
// opaque black where the turned picture does not reach. 0 changes nothing.
void RotateBitmap(QImage& bmp, float angle);
void GrayscaleBitmap(QImage& bmp);
// target's alpha taken from mask stretched to target's size; alpha below 128 clears the pixel.
void ApplyAlphaMask(const QImage& mask, QImage& target);
void ShiftBitmapColors(QImage& bmp, int dr, int dg, int db);
// Shifts bmp by amount times the difference of the whole-area colours, to minus from.
void ShiftBitmapTowards(QImage& bmp, const TimgColorInfo& from, const TimgColorInfo& to,
                        float amount);
void DrawBitmapBlended(const QImage& src, QImage& dst, const TRectF& srcRect, const TRectF& dstRect,
                       float opacity);
