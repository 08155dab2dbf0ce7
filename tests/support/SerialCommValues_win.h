#ifndef TESTS_SUPPORT_SERIALCOMMVALUES_WIN_H
#define TESTS_SUPPORT_SERIALCOMMVALUES_WIN_H

#include <windows.h>

#include <string>
#include <vector>

// Values added to the machine's SERIALCOMM key for one test and removed
// again. Test programs that change the key take turns: the port list reads
// the key's values by index, so a value that another program adds or removes
// meanwhile shifts the others, and one is read twice or not at all. The turn
// is held from construction to destruction.
class SerialCommValues
{
public:
    SerialCommValues();
    ~SerialCommValues();

    SerialCommValues(const SerialCommValues&) = delete;
    SerialCommValues& operator=(const SerialCommValues&) = delete;

    // False when another program kept its turn for minutes.
    bool hasTurn() const;
    // False where the key cannot be written.
    bool isOpen() const;

    // A text value with its terminator.
    bool addText(const std::wstring& name, const std::wstring& data);
    // Wide units without a terminator, as a binary value.
    bool addUnterminated(const std::wstring& name, const std::wstring& data);
    // Removes the values added so far; the turn is kept.
    void removeAdded();

private:
    bool add(const std::wstring& name, DWORD type, const void* data, size_t size);

    HANDLE turn_ = nullptr;
    HKEY key_ = nullptr;
    std::vector<std::wstring> added_;
};

#endif // TESTS_SUPPORT_SERIALCOMMVALUES_WIN_H
