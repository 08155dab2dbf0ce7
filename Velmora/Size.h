#ifndef SIZE_H
#define SIZE_H

// Columns and rows of a display.
struct Size
{
    Size() {}
    Size(int columns, int rows)
        : columns(columns)
        , rows(rows)
    {
    }

    bool operator==(const Size& other) const
    {
        return columns == other.columns && rows == other.rows;
    }
    bool operator!=(const Size& other) const { return !(*this == other); }

    int columns = 0;
    int rows = 0;
};

// The display of a DisplaySize setting value: 0 is 20x2, 1 22x2, 2 16x2,
// 3 26x2; any other value throws PError 100.
Size displaySizeOfSetting(int value);

#endif // SIZE_H
