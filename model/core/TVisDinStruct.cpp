/*
 * Sizes a new structure's picture to one cell, ready to be drawn on.
 */
#include "TVisDinStruct.h"

#include "Settings.h"

TVisDinStruct::TVisDinStruct()
{
    Picture.SetWidth(CellSize);
    Picture.SetHeight(CellSize);
    Picture.Transparent = true;
}
