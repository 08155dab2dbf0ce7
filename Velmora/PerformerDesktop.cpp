/*
 * Drives displays on serial ports. openDevice builds a port, a display and a command set from the
 * current settings into a connection and stores it under a fresh id. The output calls find that
 * connection by id, lay the text out for the current display size, encode it with the current code
 * set and hand the bytes to the connection. testDevice does the same on a connection of its own
 * that is never stored.
 */
#include "Velmora/PerformerDesktop.h"

#include "PSerialPort/PSerialPort.h"
#include "Velmora/CustomerDisplay.h"
#include "Velmora/DSP800.h"
#include "Velmora/Epson.h"
#include "Velmora/Firich.h"
#include "Velmora/PCustomerDisplayConnection.h"
#include "core/PEncoding.h"
#include "core/PEncodingFactory.h"
#include "core/PFailure.h"
#include "core/PString.h"
#include "layer/PTranslation.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

namespace {

const int testDisplayMilliseconds = 3000;

// The layout of fitTextToDisplay over a range of wide units: split at line
// feeds, each line cut to the columns, at most the rows, joined by line feeds.
std::wstring fitText(std::wstring::const_iterator begin, std::wstring::const_iterator end, const Size& size)
{
    // Zero rows would keep no line, so a zero or negative row count is PError 1 with an empty
    // message.
    if (size.rows <= 0)
        raiseError(1, PString());
    // Negative columns count as 0, which leaves every kept line empty.
    const size_t columns = size.columns > 0 ? static_cast<size_t>(size.columns) : 0;
    const size_t rows = static_cast<size_t>(size.rows);

    std::wstring fitted;
    fitted.reserve(std::min(static_cast<size_t>(end - begin), rows * (columns + 1)));
    std::wstring::const_iterator start = begin;
    // Example at 20x2: "Total 12.50\nThanks\nBye" keeps "Total 12.50\nThanks" and drops the third
    // line. A line longer than 20 units is cut to its first 20.
    for (size_t kept = 0; kept < rows; ++kept) {
        const std::wstring::const_iterator feed = std::find(start, end, L'\n');
        if (kept > 0)
            fitted += L'\n';
        fitted.append(start, start + std::min(static_cast<size_t>(feed - start), columns));
        if (feed == end)
            break;
        start = feed + 1;
    }
    return fitted;
}

} // namespace

class PerformerDesktopPrivate
{
public:
    std::unique_ptr<PSerialPort> openPort() const;
    std::string encode(const std::wstring& text, int codeSet) const;
    void checkConverter(int codeSet) const;
    PCustomerDisplayConnection* connection(const PString& id, const char* invalidPattern) const;

    std::string portName;
    int baudRate = 0;
    uint8_t dataBits = 8;
    // 3 is no line code: a port opened before these are set fails.
    int stopBits = 3;
    int parity = 3;
    int flowControl = 0;
    // Only grows, so each id in devices is handed out once.
    uint32_t deviceCounter = 0;
    // Keyed by id. The connections are owned here and deleted on close or with the performer.
    std::map<PString, std::unique_ptr<PCustomerDisplayConnection>> devices;
    PEncodingFactory encodings;
};

// A new port opened with the line settings; a refused open is thrown.
std::unique_ptr<PSerialPort> PerformerDesktopPrivate::openPort() const
{
    std::unique_ptr<PSerialPort> port(new PSerialPort);
    port->setPortName(portName);
    port->setBaudRate(baudRate);
    port->setParity(parity);
    port->setStopBits(stopBits);
    port->setCharacterSize(static_cast<char>(dataBits));
    port->setFlowControl(flowControl);
    port->open(2);
    return port;
}

// A code set without an encoder is refused; code set 0 has one that yields no
// bytes. A code set the system cannot convert is thrown by its encoder, before
// the caller sends anything.
std::string PerformerDesktopPrivate::encode(const std::wstring& text, int codeSet) const
{
    std::unique_ptr<PEncoding> encoder(encodings.create(codeSet));
    if (!encoder)
        raiseError(100, PString::format("Wrong parameter: unknown code set %d", codeSet));
    return encoder->encode(text);
}

// Encoding the empty text opens the code set's converter once: a code set the
// system cannot convert is thrown. A code set without an encoder is left to
// the output.
void PerformerDesktopPrivate::checkConverter(int codeSet) const
{
    const std::unique_ptr<PEncoding> encoder(encodings.create(codeSet));
    if (encoder)
        encoder->encode(std::wstring());
}

PCustomerDisplayConnection* PerformerDesktopPrivate::connection(const PString& id,
                                                                const char* invalidPattern) const
{
    // An unknown id is PError 1. A known id whose connection lacks a part gets invalidPattern,
    // filled with the id.
    const auto found = devices.find(id);
    if (found == devices.end())
        raiseError(1, PString("Wrong device Id"));
    PCustomerDisplayConnection* device = found->second.get();
    if (!device || !device->isValid())
        raiseError(1, PString::format(invalidPattern, id.toStdString().c_str()));
    return device;
}

PerformerDesktop::PerformerDesktop()
    : d(new PerformerDesktopPrivate)
{
}

PerformerDesktop::~PerformerDesktop()
{
    // Deleted one by one in key order before the map itself goes, so the order does not depend on
    // how the map destroys its nodes.
    for (auto& device : d->devices)
        device.second.reset();
}

bool PerformerDesktop::setPort(const PString& name)
{
    d->portName = name.toStdString();
    return true;
}

bool PerformerDesktop::setBaudRate(int baudRate)
{
    d->baudRate = baudRate;
    return true;
}

bool PerformerDesktop::setParity(int parity)
{
    if (parity < 0 || parity > 2)
        return false;
    d->parity = parity;
    return true;
}

bool PerformerDesktop::setStopBits(int stopBits)
{
    if (stopBits < 0 || stopBits > 2)
        return false;
    d->stopBits = stopBits;
    return true;
}

bool PerformerDesktop::setDataBits(uint8_t dataBits)
{
    d->dataBits = dataBits;
    return true;
}

bool PerformerDesktop::openDevice(PString* id)
{
    return runGuarded(nullptr, [&] {
        // Each part sits in its own unique_ptr until the connection takes them, so a failure at
        // any step before that deletes what was already made.
        std::unique_ptr<PSerialPort> port = d->openPort();
        std::unique_ptr<IProtocolBase> protocol(createCommandSet(commandSet()));
        if (!protocol)
            raiseError(1, PString("Fail to create command set"));
        // Checked before any bytes are sent, so a code set the system cannot convert fails Open
        // rather than the first output.
        d->checkConverter(codeSet());
        const Size size = displaySize();
        std::unique_ptr<CustomerDisplay> display(
            new CustomerDisplay(port.get(), size.columns, size.rows));

        // Counted up before formatting, so the first id is cdd#1.
        ++d->deviceCounter;
        const PString newId = PString::format("cdd#%u", static_cast<unsigned>(d->deviceCounter));
        std::unique_ptr<PCustomerDisplayConnection> device(
            new PCustomerDisplayConnection(port.get(), display.get(), protocol.get()));
        // Released only once the connection holds them. Its constructor only stores the pointers,
        // so nothing is owned twice or lost.
        port.release();
        display.release();
        protocol.release();
        // If the id were already taken, the new connection is deleted, not stored, and Open fails
        // with PError 1.
        if (!d->devices.emplace(newId, std::move(device)).second)
            raiseError(1, PString());
        if (id)
            *id = newId;
    });
}

bool PerformerDesktop::closeDevice(const PString& id)
{
    const auto found = d->devices.find(id);
    if (found != d->devices.end()) {
        found->second.reset();
        d->devices.erase(found);
    }
    return true;
}

bool PerformerDesktop::testDevice(void*)
{
    return runGuarded(nullptr, [&] {
        // A connection of its own: the port is not registered. Locals are destroyed in reverse
        // order, so the display goes before the port, whether the test passes or throws.
        std::unique_ptr<PSerialPort> port = d->openPort();
        const Size size = displaySize();
        std::unique_ptr<CustomerDisplay> display(
            new CustomerDisplay(port.get(), size.columns, size.rows));
        const PString text = translate(PString("VK_CD_SID_TEST_DATA_ID"), PString());
        std::unique_ptr<IProtocolBase> protocol(createCommandSet(commandSet()));
        if (!protocol)
            raiseError(1, PString("No operating protocol"));
        // Encoded before anything is written, so a bad code set fails the test without touching
        // the display.
        const std::string bytes =
            d->encode(fitTextToDisplay(text.toStdWString(), size), codeSet());

        protocol->init(display.get());
        protocol->showText(display.get(), bytes);
        // The test text stays for three seconds and is then cleared; the call blocks for that
        // long.
        std::this_thread::sleep_for(std::chrono::milliseconds(testDisplayMilliseconds));
        protocol->clear(display.get());
    });
}

bool PerformerDesktop::showText(const PString& id, const PString& text)
{
    return runGuarded(nullptr, [&] {
        PCustomerDisplayConnection* device = d->connection(id, "device %s no opened");
        // Laid out from the text's own units: no copy of the whole text first.
        const std::string bytes = d->encode(fitText(text.begin(), text.end(), displaySize()), codeSet());
        // The layout used the current DisplaySize setting, while the connection pads to the
        // columns it was opened with. A size changed after Open changes where lines are cut but
        // not how they are padded.
        device->showText(bytes);
    });
}

bool PerformerDesktop::clear(const PString& id)
{
    return runGuarded(nullptr, [&] {
        d->connection(id, "device %s not valid")->clear();
    });
}

bool PerformerDesktop::displaySize(const PString& id, Size* size)
{
    return runGuarded(nullptr, [&] {
        PCustomerDisplayConnection* device = d->connection(id, "device %s not valid");
        // Checked after the lookup, so an unknown id is reported before a missing output pointer.
        if (!size)
            raiseError(1, PString());
        *size = device->size();
    });
}

IProtocolBase* PerformerDesktop::createCommandSet(int commandSet)
{
    switch (commandSet) {
    case 0:
        return new Firich;
    case 1:
        return new Epson;
    case 2:
        return new DSP800;
    default:
        return nullptr;
    }
}

std::wstring PerformerDesktop::fitTextToDisplay(const std::wstring& text, const Size& size)
{
    return fitText(text.begin(), text.end(), size);
}
