#ifndef TESTS_SUPPORT_PTY_H
#define TESTS_SUPPORT_PTY_H

#include <cstddef>
#include <memory>
#include <string>

// A serial line for tests. The code under test opens portName(); the test
// reads and writes the far end of the line in raw mode.
// Linux: a pseudo-terminal (master here, the slave as "pts/N").
// Windows: two COM ports linked by the test wrapper, named in the
// environment by VELMORA_TEST_PORT and VELMORA_TEST_PEER.
class Pty
{
public:
    Pty();
    ~Pty();

    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    // False when this machine offers no line; tests then skip.
    bool isOpen() const;
    // The name the serial port opens the line by.
    std::string portName() const;

    // Reads until `count` bytes arrived or `timeoutMs` passed.
    std::string read(size_t count, int timeoutMs = 20000);
    // Reads what arrives until nothing came for `quietMs`.
    std::string readAll(int quietMs = 200);
    bool write(const std::string& bytes);

    // Makes the line vanish under the port (the master is closed). False
    // where the far end cannot be taken away.
    bool hangUp();

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// A port name that opens no device.
std::string missingPortName();

#endif // TESTS_SUPPORT_PTY_H
