#ifndef DEMO_DISPLAYSCREEN_H
#define DEMO_DISPLAYSCREEN_H

#include <string>
#include <vector>

// What a two-line customer display shows after the bytes it received: the
// commands of its command set move the cursor and clear, every other byte
// is a character at the cursor.
class DisplayScreen
{
public:
    enum CommandSet { Firich = 0, Epson = 1, DSP800 = 2 };

    DisplayScreen(CommandSet commandSet, int columns);

    void feed(const std::string& bytes);
    // The characters of line 0 or 1, in the display's code set.
    std::string line(int row) const;

private:
    void clear();
    void moveTo(int row, int column);
    void put(char byte);
    // One DSP800 command: 04 01 ... 17.
    void dsp800Command(const std::string& command);

    CommandSet commandSet;
    int columns;
    std::vector<std::string> lines;
    int row = 0;
    int column = 0;
};

#endif // DEMO_DISPLAYSCREEN_H
