#pragma once
// The masks: the mask files of the list, the drawn mask and its editor's pen and undo, the picture
// masks of a picture-as-mask run, and the previews.

#include "base/Colors.h"
#include "base/Raster.h"

#include <QImage>
#include <QPoint>
#include <QStringList>

#include <vector>

struct MaskState
{
    QStringList MaskFiles; // MaskBox entries 1..M-1
    Raster DrawnMask;      // MaskBox entry M: the mask editor's picture (MaskImgView)
    Raster PictureMask1;
    Raster PictureMask2;
    Raster PictureMaskPreview;
    Raster MaskPreview;           // MaskImg32 beside the mask list; empty shows the button face
    std::vector<QImage> MaskUndo; // the editor's undo steps, the latest last
    bool MaskStroke = false;      // a pen stroke is on
    QPoint MaskPenAt;
    ArgbColor MaskPenColor = 0xFFFFFFFFu;
    int MaskPenWidth = 50;
    int PictureWidth = 0;
    int PictureHeight = 0;
};
