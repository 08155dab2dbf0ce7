#include "PSerialPort/PSerialPort.h"

#include "PSerialPort/PLineWrite.h"

#include "core/PError.h"
#include "core/PFailure.h"
#include "core/PString.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/placeholders.hpp>
#include <boost/asio/serial_port.hpp>
#include <boost/bind/bind.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/thread/thread.hpp>

#include <mutex>
#include <stdexcept>

#if defined(__linux__) && defined(__i386__)
// Boost.Asio's serial port calls fcntl, whose default version on i386 is the
// one of glibc 2.28. The first version takes every command it sends and is
// in every C library the driver loads on.
__asm__(".symver fcntl,fcntl@GLIBC_2.0");
#endif

namespace {

std::string deviceName(const std::string& portName)
{
#ifdef _WIN32
    return portName;
#else
    return "/dev/" + portName;
#endif
}

// A stop-bit, parity or flow-control option from its code 0 to 2; other codes
// are refused like the library refuses a bad character size.
template <class Option>
Option lineOption(int code)
{
    if (code < 0 || code > 2)
        throw std::out_of_range("serial line option");
    return Option(static_cast<typename Option::type>(code));
}

} // namespace

class PSerialPortPrivate
{
public:
    explicit PSerialPortPrivate(PSerialPort* owner)
        : owner(owner)
    {
    }

    void startRead();
    void onReadComplete(const boost::system::error_code& error, std::size_t count);
    void deliverLine();
    void runService();
    bool onIoThread();
    void joinThread();

    PSerialPort* owner;
    std::string portName;
    int baudRate = 0;
    char characterSize = 0;
    int stopBits = 0;
    int parity = 0;
    int flowControl = 0;
    boost::asio::io_context ioService;
    boost::shared_ptr<boost::asio::serial_port> port;
    char readBuffer[256] = {};
    std::string lineBuffer;
    char terminator = 0x44;
    PSerialPort::ReadCallback receiveCallback;

    // Runs ioService from open until it runs out of work; joined by close, the
    // destructor or the next open, so the service is never destroyed under it.
    boost::thread ioThread;
    // Guards the port object between the I/O thread and the caller's
    // close and write.
    std::mutex portMutex;
};

void PSerialPortPrivate::startRead()
{
    std::lock_guard<std::mutex> lock(portMutex);
    if (!port || !port->is_open())
        return;
    port->async_read_some(boost::asio::buffer(readBuffer, sizeof readBuffer),
                          boost::bind(&PSerialPortPrivate::onReadComplete, this,
                                      boost::asio::placeholders::error,
                                      boost::asio::placeholders::bytes_transferred));
}

void PSerialPortPrivate::onReadComplete(const boost::system::error_code& error, std::size_t count)
{
    {
        std::lock_guard<std::mutex> lock(portMutex);
        if (!port || !port->is_open())
            return;
    }
    if (!error) {
        for (std::size_t i = 0; i < count && i < sizeof readBuffer; ++i) {
            if (readBuffer[i] == terminator) {
                deliverLine();
                lineBuffer.clear();
            } else {
                lineBuffer.push_back(readBuffer[i]);
            }
        }
    }
    startRead();
}

void PSerialPortPrivate::deliverLine()
{
    // A throwing receiver must not end the I/O thread with the process.
    try {
        owner->lineReceived(lineBuffer);
    } catch (...) {
    }
}

void PSerialPortPrivate::runService()
{
    try {
        ioService.run();
    } catch (...) {
    }
}

// True inside a read completion, where a receiver may close or reopen its port.
bool PSerialPortPrivate::onIoThread()
{
    return ioService.get_executor().running_in_this_thread();
}

void PSerialPortPrivate::joinThread()
{
    // The I/O thread cannot wait for itself: it stays joinable, and the next
    // open, close or the destructor on another thread joins it.
    if (!onIoThread() && ioThread.joinable())
        ioThread.join();
}

PSerialPort::PSerialPort()
    : d(new PSerialPortPrivate(this))
{
}

PSerialPort::PSerialPort(const std::string& name, const int& baudRate, const char& characterSize,
                         const int& stopBits, const int& parity, const int& flowControl)
    : d(new PSerialPortPrivate(this))
{
    setPortName(name);
    setBaudRate(baudRate);
    setCharacterSize(characterSize);
    setStopBits(stopBits);
    setParity(parity);
    setFlowControl(flowControl);
}

PSerialPort::~PSerialPort()
{
    try {
        close();
    } catch (...) {
    }
    // Whatever close left running must end before the service goes.
    d->ioService.stop();
    d->joinThread();
}

void PSerialPort::setPortName(const std::string& name)
{
    d->portName = name;
}

void PSerialPort::setBaudRate(const int& baudRate)
{
    d->baudRate = baudRate;
}

void PSerialPort::setCharacterSize(const char& characterSize)
{
    d->characterSize = characterSize;
}

void PSerialPort::setStopBits(const int& stopBits)
{
    d->stopBits = stopBits;
}

void PSerialPort::setParity(const int& parity)
{
    d->parity = parity;
}

void PSerialPort::setFlowControl(const int& flowControl)
{
    d->flowControl = flowControl;
}

void PSerialPort::setTerminator(char terminator)
{
    d->terminator = terminator;
}

void PSerialPort::setReadCallback(const ReadCallback& callback)
{
    d->receiveCallback = callback;
}

bool PSerialPort::open(int mode, PError* error)
{
    return runGuarded(error, [&] {
        if (d->port)
            raiseError(201, PString("error : port is already opened..."));

        d->port.reset(new boost::asio::serial_port(d->ioService));
        const std::string device = deviceName(d->portName);
        boost::system::error_code code;
        d->port->open(device, code);
        if (code)
            raiseError(200, PString("error : port_->open() failed...com_port_name=" + device
                                    + "; e=" + code.message()));
        boundLineWrites(*d->port);

        typedef boost::asio::serial_port_base base;
        d->port->set_option(base::baud_rate(static_cast<unsigned int>(d->baudRate)));
        d->port->set_option(base::character_size(static_cast<unsigned char>(d->characterSize)));
        d->port->set_option(lineOption<base::stop_bits>(d->stopBits));
        d->port->set_option(lineOption<base::parity>(d->parity));
        d->port->set_option(lineOption<base::flow_control>(d->flowControl));

        // A receiver that reopens its port is on the I/O thread, which goes on
        // running the service.
        const bool onIoThread = d->onIoThread();
        if (!onIoThread) {
            d->joinThread();
            d->ioService.restart();
        }
        // The first read is queued before the thread starts, so that the
        // thread finds it instead of running out of work at once.
        if (mode & ReadLines)
            d->startRead();
        if (!onIoThread)
            d->ioThread = boost::thread(boost::bind(&PSerialPortPrivate::runService, d.get()));
    }, "Unexpected error");
}

bool PSerialPort::isOpen() const
{
    return d->port && d->port->is_open();
}

bool PSerialPort::close(PError* error)
{
    (void)error;
    if (!d->port || !d->port->is_open())
        return true;
    {
        std::lock_guard<std::mutex> lock(d->portMutex);
        d->port->cancel();
        d->port->close();
    }
    // The cancelled read comes back on the I/O thread, finds the port closed
    // and queues nothing, so the service runs out of work and the thread ends.
    d->joinThread();
    d->port.reset();
    if (!d->onIoThread()) {
        d->ioService.stop();
        d->ioService.restart();
    }
    return true;
}

int PSerialPort::write(const char* data, uint32_t length, PError* error)
{
    std::size_t written = 0;
    runGuarded(error, [&] {
        if (!d->port)
            raiseError(1, PString("Unexpected: no port"));
        if (length == 0)
            raiseError(0, PString("No data to send"));
        boost::system::error_code code;
        {
            std::lock_guard<std::mutex> lock(d->portMutex);
            // Every byte, in order: the line may take a block in parts.
            while (written < length && !code) {
                const std::size_t put = writeSomeWithinLimit(*d->port, data + written, length - written, code);
                if (put == 0 && !code)
                    code = lineStalled();
                written += put;
            }
        }
        if (code)
            raiseError(200, PString("write error:" + d->portName + "; e=" + code.message()));
    }, "PSerialPort::write::unexpected");
    return static_cast<int>(written);
}

int PSerialPort::write(const std::string& data, PError* error)
{
    return write(data.data(), static_cast<uint32_t>(data.size()), error);
}

void PSerialPort::lineReceived(const std::string& line)
{
    if (d->receiveCallback)
        d->receiveCallback(line);
}
