/*
 * Holds a session-wide named mutex as a turn, then opens the volatile SERIALCOMM key and records
 * each value it writes so that removeAdded and the destructor delete just those. The constructor
 * waits up to 300000 ms, five minutes, for the turn. On timeout or failure turn_ stays null and
 * the key is never opened, so every add returns false. The destructor deletes the recorded values
 * before it releases the turn.
 */
#include "support/SerialCommValues_win.h"

namespace {

// Shared by every program of one Windows session (one wine prefix).
const wchar_t turnName[] = L"VelmoraTestSerialCommTurn";
const DWORD turnTimeoutMs = 300000;

} // namespace

SerialCommValues::SerialCommValues()
{
    turn_ = CreateMutexW(nullptr, FALSE, turnName);
    if (!turn_)
        return;
    // An abandoned turn (its program ended without giving it back) is ours.
    const DWORD waited = WaitForSingleObject(turn_, turnTimeoutMs);
    // WAIT_ABANDONED still grants ownership, so only a timeout or an error gives up the handle.
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(turn_);
        turn_ = nullptr;
        return;
    }
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, nullptr,
                        REG_OPTION_VOLATILE, KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &key_, nullptr)
        != ERROR_SUCCESS)
        key_ = nullptr;
}

SerialCommValues::~SerialCommValues()
{
    if (key_) {
        removeAdded();
        RegCloseKey(key_);
    }
    // Released after removeAdded, so the next holder finds none of this program's values.
    if (turn_) {
        ReleaseMutex(turn_);
        CloseHandle(turn_);
    }
}

bool SerialCommValues::hasTurn() const
{
    return turn_ != nullptr;
}

bool SerialCommValues::isOpen() const
{
    return key_ != nullptr;
}

bool SerialCommValues::addText(const std::wstring& name, const std::wstring& data)
{
    // The size counts the terminating null: "COM3" gives (4 + 1) * 2 = 10 bytes.
    return add(name, REG_SZ, data.c_str(), (data.size() + 1) * sizeof(wchar_t));
}

bool SerialCommValues::addUnterminated(const std::wstring& name, const std::wstring& data)
{
    // Without the + 1, "COM3" stores 8 bytes and no terminator.
    return add(name, REG_BINARY, data.data(), data.size() * sizeof(wchar_t));
}

void SerialCommValues::removeAdded()
{
    // Deletion results are ignored, and every name leaves added_ either way.
    for (const std::wstring& name : added_)
        RegDeleteValueW(key_, name.c_str());
    added_.clear();
}

bool SerialCommValues::add(const std::wstring& name, DWORD type, const void* data, size_t size)
{
    if (!key_
        || RegSetValueExW(key_, name.c_str(), 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size))
               != ERROR_SUCCESS)
        return false;
    // Recorded only after a successful write; a name added twice is recorded twice.
    added_.push_back(name);
    return true;
}
