/*
 * Maps a DisplaySize setting through its column table to a two-row size: for example, 2 gives
 * 16x2.
 */
#include "Velmora/Size.h"

#include "core/PFailure.h"

Size displaySizeOfSetting(int value)
{
    static const int columns[] = {20, 22, 16, 26};
    if (value < 0 || value > 3)
        raiseError(100, PString("Wrong parameter: unknown display size"));
    return Size(columns[value], 2);
}
