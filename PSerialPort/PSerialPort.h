#ifndef PSERIALPORT_H
#define PSERIALPORT_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PError;
class PSerialPortPrivate;

// A serial line opened by name with its five line settings. Writes are
// synchronous; an optional background reader hands received lines, split at
// the terminator byte, to lineReceived on the port's own I/O thread.
class PSerialPort
{
public:
    // Bit of the open mode that starts the background reader.
    enum OpenMode { ReadLines = 1 };

    typedef std::function<void(const std::string&)> ReadCallback;

    PSerialPort();
    PSerialPort(const std::string& name, const int& baudRate, const char& characterSize,
                const int& stopBits, const int& parity, const int& flowControl);
    virtual ~PSerialPort();

    PSerialPort(const PSerialPort&) = delete;
    PSerialPort& operator=(const PSerialPort&) = delete;

    void setPortName(const std::string& name);
    void setBaudRate(const int& baudRate);
    void setCharacterSize(const char& characterSize);
    // 0 one, 1 one and a half, 2 two.
    void setStopBits(const int& stopBits);
    // 0 none, 1 odd, 2 even.
    void setParity(const int& parity);
    // 0 none, 1 software, 2 hardware.
    void setFlowControl(const int& flowControl);
    void setTerminator(char terminator);
    void setReadCallback(const ReadCallback& callback);

    bool open(int mode, PError* error = nullptr);
    bool isOpen() const;
    bool close(PError* error = nullptr);

    // Writes every byte, in order, and returns their number. A line that
    // takes no byte for a few seconds, or a system failure, ends the write
    // with error 200; the result then counts the bytes that went out.
    int write(const char* data, uint32_t length, PError* error = nullptr);
    int write(const std::string& data, PError* error = nullptr);

    // Called on the I/O thread with each received line, without its terminator.
    // A class that overrides it must close the port in its own destructor, so
    // that the reader has stopped before the override goes.
    virtual void lineReceived(const std::string& line);

    static std::vector<std::string> availablePorts();

private:
    std::unique_ptr<PSerialPortPrivate> d;
};

#endif // PSERIALPORT_H
