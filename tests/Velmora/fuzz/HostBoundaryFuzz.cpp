// Fuzz target: the add-in object as a host drives it, through the library's
// entry points and the component interface. The input chooses the order of
// attach, start-up and shut-down, method and property indices (out of range
// and negative included), value records of any type (null, wrong-typed,
// short lengths), parameter counts, setting names and values, and locales.
// What the harness holds to, as a host does: a text or block record points
// at memory of at least the length it claims, a parameter array holds the
// count given, and the allocator may refuse but never throws (the connection
// may throw: the add-in guards its posts).
//
// No real device is ever opened. The driver opens "/dev/" + its Port setting,
// and only Open and DeviceTest open a port. The harness owns one
// pseudo-terminal and keeps the Port setting on its slave ("pts/N"): it sets
// the slave again after every start-up and after every call that reaches
// SetParameter, so a Port value from the input never reaches an open.
// DeviceTest shows its text for 3 s: it runs with the Port set to a name that
// opens nothing, so it fails at once; the slave is set again after it.
// GetParameters runs `find` through a shell: once per process at most. The
// bytes written to the line are read off the master after every few calls
// that write and after each input, long before the line's buffer fills.

#include "Velmora/Exports.h"

#include "layer/HostInterface.h"
#include "layer/PVKExtention.h"

#include "demo/HostText.h"
#include "layer/TestHost.h"
#include "support/Pty.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace
{

Pty& line()
{
    static Pty pty;
    return pty;
}

// The port every open reaches: the slave of the harness's line, or a name
// that opens nothing where this machine has no pseudo-terminal.
const std::u16string& linePort()
{
    static const std::u16string name = hostText(line().isOpen() ? line().portName() : missingPortName());
    return name;
}

const std::u16string& deadPort()
{
    static const std::u16string name = hostText(missingPortName());
    return name;
}

const char16_t* const methodNames[] = {
    u"Version", u"GetLastError", u"GetDescription", u"GetParameters", u"SetParameter", u"Open", u"Close",
    u"DeviceTest", u"GetAdditionalActions", u"DoAdditionalAction", u"StringOutputOnCustomerDisplay",
    u"ClearCustomerDisplay", u"GetOutputOptions", u"ПолучитьОшибку", u"УстановитьПараметр", u"Подключить",
    u"ВывестиСтрокуНаДисплейПокупателя", u"ПолучитьПараметрыВывода", u"version", u"Open ",
};

const char16_t* const settingNames[] = {
    u"Port", u"Parity", u"Speed", u"StopBits", u"CommandSet", u"CodeSet", u"DisplaySize", u"EquipmentType",
};

const char16_t* const otherWords[] = {u"ru", u"en", u"ru_RU", u"EN", u"cdd#1", u"cdd#0", u"CustomerDisplayTarn"};

const int codeSets[] = {0, 775, 866, 1251, 1257, 1258, 101258, 111258, 121258, 201258, 211258, 311258, 411258,
                        511258, 1, 14, -1};

const uint16_t recordTypes[] = {0, 1, 2, 3, 4, 5, 8, 11, 12, 13, 15, 16, 17, 18, 21, 22, 23};

// Where touch and touchText leave what they read, so that the reads stay.
volatile unsigned readSink = 0;

// Reads every unit or byte a record claims, so that a length beyond its
// block shows.
void touch(const _tVariant& record)
{
    if (!record.block.data)
        return;
    unsigned sum = 0;
    if (record.type == HostType::WideText) {
        const char16_t* units = static_cast<const char16_t*>(record.block.data);
        for (uint32_t i = 0; i < record.block.length; ++i)
            sum += units[i];
    } else if (record.type == HostType::NarrowText || record.type == HostType::Blob) {
        const unsigned char* bytes = static_cast<const unsigned char*>(record.block.data);
        for (uint32_t i = 0; i < record.block.length; ++i)
            sum += bytes[i];
    }
    readSink = sum;
}

void touchText(const char16_t* text)
{
    unsigned sum = 0;
    for (; text && *text; ++text)
        sum += *text;
    readSink = sum;
}

// One input's host: its allocator and connection, one add-in object made
// through the entry points, and the texts its records point at.
class FuzzHost
{
public:
    explicit FuzzHost(FuzzedDataProvider& input)
        : input(input)
    {
    }

    void run();

private:
    void create();
    void destroy();
    void step();
    void prepare(uint8_t flags);

    long index();
    std::u16string& keep(const std::u16string& text);
    std::u16string text();
    std::u16string deviceId();
    _tVariant record();
    _tVariant textRecord(const std::u16string& units);
    _tVariant numberRecord(int number);

    // The method the object dispatches the index to, by its name.
    std::string reached(long index) const;
    void invoke(long index, bool function, _tVariant* result, std::vector<_tVariant>& params, long count,
                bool nullParams);
    void callByName();
    void setSetting(const char16_t* name, _tVariant value);
    void keepPort(const std::u16string& port);
    void drain();

    FuzzedDataProvider& input;
    RecordingMemoryManager memory;
    RecordingConnection connection;
    IComponentBase* component = nullptr;
    bool started = false;
    // Calls since the line was last read that may have written to it.
    int writes = 0;
    std::deque<std::u16string> texts;
    std::deque<std::string> blocks;
    std::vector<std::u16string> deviceIds;
};

void FuzzHost::run()
{
    const char16_t* names = GetClassNames();
    if (!names || names != GetClassNames())
        std::abort();
    touchText(names);
    create();
    prepare(input.ConsumeIntegral<uint8_t>());
    for (int steps = 0; steps < 48 && input.remaining_bytes() > 0; ++steps)
        step();
    // Shut down or not: the object may go with its devices still open.
    if (component && input.ConsumeBool())
        component->shutDown();
    destroy();
    drain();
}

void FuzzHost::create()
{
    if (GetClassObject(input.ConsumeBool() ? u"CustomerDisplayTarn" : u"", &component) == 0 || !component)
        std::abort();
    started = false;
}

void FuzzHost::destroy()
{
    if (!component)
        return;
    if (DestroyObject(&component) != 0 || component || DestroyObject(&component) != -1)
        std::abort();
    started = false;
}

// Optional steps a host takes first, so that short inputs reach an open
// device: attach, start up, set the line and a display, open it, show a
// text on it, switch to Russian.
void FuzzHost::prepare(uint8_t flags)
{
    if (flags & 1)
        component->attachMemoryManager(&memory);
    if (flags & 2) {
        component->startUp(&connection);
        started = true;
        keepPort(linePort());
    }
    if (flags & 4) {
        setSetting(u"Speed", numberRecord(9600));
        setSetting(u"Parity", numberRecord(input.ConsumeIntegralInRange(0, 2)));
        setSetting(u"StopBits", numberRecord(0));
        setSetting(u"CommandSet", numberRecord(input.ConsumeIntegralInRange(0, 2)));
        setSetting(u"CodeSet", numberRecord(input.PickValueInArray(codeSets)));
        setSetting(u"DisplaySize", numberRecord(input.ConsumeIntegralInRange(0, 3)));
    }
    if (flags & 8) {
        std::vector<_tVariant> params(1, markedRecord(0));
        _tVariant result = markedRecord(0);
        invoke(component->methodIndex(u"Open"), true, &result, params, 1, false);
    }
    if (flags & 16) {
        std::vector<_tVariant> params = {textRecord(deviceId()), textRecord(text())};
        _tVariant result = markedRecord(0);
        invoke(component->methodIndex(u"StringOutputOnCustomerDisplay"), true, &result, params, 2, false);
    }
    if (flags & 32)
        component->applyLocale(u"ru_RU");
}

void FuzzHost::step()
{
    switch (input.ConsumeIntegralInRange(0, 14)) {
    case 0:
        memory.refuse = input.ConsumeIntegralInRange(0, 7) == 0;
        component->attachMemoryManager(input.ConsumeIntegralInRange(0, 7) == 0 ? nullptr : &memory);
        break;
    case 1:
        connection.fail = input.ConsumeIntegralInRange(0, 7) == 0;
        component->startUp(input.ConsumeIntegralInRange(0, 7) == 0 ? nullptr : &connection);
        started = true;
        keepPort(linePort());
        break;
    case 2:
        component->shutDown();
        started = false;
        break;
    case 3: {
        component->interfaceVersion();
        char16_t* name = nullptr;
        component->extensionName(input.ConsumeBool() ? &name : nullptr);
        touchText(name);
        break;
    }
    case 4: {
        const long at = index();
        _tVariant value = record();
        _tVariant* given = input.ConsumeIntegralInRange(0, 7) == 0 ? nullptr : &value;
        switch (input.ConsumeIntegralInRange(0, 6)) {
        case 0: component->propertyCount(); break;
        case 1: component->propertyIndex(input.ConsumeBool() ? keep(text()).c_str() : nullptr); break;
        case 2: touchText(component->propertyName(at, input.ConsumeIntegral<long>())); break;
        case 3: component->readProperty(at, given); break;
        case 4: component->writeProperty(at, given); break;
        case 5: component->propertyReadable(at); break;
        default: component->propertyWritable(at); break;
        }
        touch(value);
        break;
    }
    case 5:
        component->methodIndex(input.ConsumeBool() ? keep(text()).c_str() : nullptr);
        break;
    case 6: {
        const long at = index();
        _tVariant value = record();
        switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0: touchText(component->methodName(at, input.ConsumeIntegral<long>())); break;
        case 1: component->methodParameterCount(at); break;
        case 2:
            component->methodParameterDefault(at, input.ConsumeIntegral<long>(), input.ConsumeBool() ? &value : nullptr);
            break;
        case 3: component->methodHasResult(at); break;
        default: component->methodCount(); break;
        }
        touch(value);
        break;
    }
    case 7:
    case 8: {
        const bool function = input.ConsumeBool();
        const long at = index();
        const long count = input.ConsumeIntegralInRange<long>(-2, 9);
        std::vector<_tVariant> params;
        for (long i = 0; i < count; ++i)
            params.push_back(record());
        _tVariant result = record();
        const bool nullResult = input.ConsumeIntegralInRange(0, 7) == 0;
        const bool nullParams = input.ConsumeIntegralInRange(0, 7) == 0;
        invoke(at, function, nullResult ? nullptr : &result, params, count, nullParams);
        break;
    }
    case 9:
    case 10:
        callByName();
        break;
    case 11:
        setSetting(input.ConsumeBool() ? input.PickValueInArray(settingNames) : keep(text()).c_str(), record());
        break;
    case 12:
        component->applyLocale(input.ConsumeIntegralInRange(0, 7) == 0 ? nullptr : keep(text()).c_str());
        break;
    case 13: {
        // A filled slot is refused and kept; the object is made anew.
        IComponentBase* before = component;
        if (GetClassObject(u"CustomerDisplayTarn", &component) != 0 || component != before
            || GetClassObject(u"CustomerDisplayTarn", nullptr) != 0 || DestroyObject(nullptr) != -1
            || SetPlatformCapabilities(input.ConsumeIntegral<int>()) != 1)
            std::abort();
        destroy();
        create();
        break;
    }
    default:
        drain();
        break;
    }
}

long FuzzHost::index()
{
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0: return input.ConsumeIntegral<long>();
    case 1: return input.ConsumeIntegralInRange<long>(-3, 40);
    case 2: return component->methodIndex(input.PickValueInArray(methodNames));
    default: return component->methodCount() + input.ConsumeIntegralInRange<long>(-1, 1);
    }
}

std::u16string& FuzzHost::keep(const std::u16string& text)
{
    texts.push_back(text);
    return texts.back();
}

std::u16string FuzzHost::text()
{
    switch (input.ConsumeIntegralInRange(0, 6)) {
    case 0: return input.PickValueInArray(methodNames);
    case 1: return input.PickValueInArray(settingNames);
    case 2: return input.PickValueInArray(otherWords);
    case 3: return hostText(input.ConsumeRandomLengthString(48));
    case 4: {
        // Raw 16-bit units: lone surrogates, NUL.
        const std::string bytes = input.ConsumeRandomLengthString(48);
        std::u16string units;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i])
                                                  | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
        return units;
    }
    case 5: return deviceId();
    default: return std::u16string();
    }
}

// The id of a device Open gave, or the id the first one gets.
std::u16string FuzzHost::deviceId()
{
    if (deviceIds.empty())
        return u"cdd#1";
    return deviceIds.at(input.ConsumeIntegralInRange<size_t>(0, deviceIds.size() - 1));
}

// A record of any type; a text or block record points at memory of the
// harness that holds at least the length it claims, and ends in a 0 unit.
_tVariant FuzzHost::record()
{
    _tVariant value = markedRecord(input.ConsumeIntegral<uint8_t>());
    value.type = input.ConsumeIntegralInRange(0, 7) == 0 ? input.ConsumeIntegral<uint16_t>()
                                                         : input.PickValueInArray(recordTypes);
    if (value.type == HostType::WideText) {
        const std::u16string& units = keep(text());
        value.block.data = input.ConsumeIntegralInRange(0, 15) == 0 ? nullptr : const_cast<char16_t*>(units.c_str());
        value.block.length = static_cast<uint32_t>(
            input.ConsumeBool() ? units.size() : input.ConsumeIntegralInRange<size_t>(0, units.size()));
    } else if (value.type == HostType::NarrowText || value.type == HostType::Blob) {
        blocks.push_back(input.ConsumeRandomLengthString(48));
        const std::string& bytes = blocks.back();
        value.block.data = input.ConsumeIntegralInRange(0, 15) == 0 ? nullptr : const_cast<char*>(bytes.c_str());
        value.block.length = static_cast<uint32_t>(input.ConsumeIntegralInRange<size_t>(0, bytes.size()));
    } else {
        value.int64Value = input.ConsumeIntegral<int64_t>();
    }
    return value;
}

_tVariant FuzzHost::textRecord(const std::u16string& units)
{
    return wideTextRecord(keep(units));
}

_tVariant FuzzHost::numberRecord(int number)
{
    _tVariant value = markedRecord(0);
    value.type = HostType::Int32;
    value.int32Value = number;
    return value;
}

std::string FuzzHost::reached(long index) const
{
    const PVKExtention* extension = dynamic_cast<const PVKExtention*>(component);
    if (!extension)
        return std::string();
    return extension->methodAt(static_cast<unsigned long>(index)).name().toStdString();
}

void FuzzHost::invoke(long index, bool function, _tVariant* result, std::vector<_tVariant>& params, long count,
                      bool nullParams)
{
    static int getParametersRuns = 0;
    const std::string method = reached(index);
    if (method == "GetParameters" && getParametersRuns++ > 0)
        return;
    if (method == "DeviceTest")
        keepPort(deadPort());

    _tVariant* given = nullParams || params.empty() ? nullptr : params.data();
    if (function)
        component->invokeFunction(index, result, given, count);
    else
        component->invokeProcedure(index, given, count);

    if (method == "DeviceTest" || method == "SetParameter")
        keepPort(linePort());
    if ((method == "Open" || method == "StringOutputOnCustomerDisplay" || method == "ClearCustomerDisplay")
        && ++writes >= 8)
        drain();
    if (result)
        touch(*result);
    for (const _tVariant& value : params) {
        touch(value);
        if (method == "Open" && value.type == HostType::WideText && value.block.data && deviceIds.size() < 8)
            deviceIds.push_back(std::u16string(static_cast<const char16_t*>(value.block.data), value.block.length));
    }
}

// A method by one of its names, with the count it declares and records a
// host would give: output records, texts, device ids, numbers.
void FuzzHost::callByName()
{
    const long at = component->methodIndex(input.PickValueInArray(methodNames));
    const long count = component->methodParameterCount(at);
    if (at < 0 || count < 0 || count > 16)
        return;
    std::vector<_tVariant> params;
    for (long i = 0; i < count; ++i) {
        switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0: params.push_back(markedRecord(0)); break;
        case 1: params.push_back(textRecord(deviceId())); break;
        case 2: params.push_back(textRecord(text())); break;
        case 3: params.push_back(numberRecord(input.ConsumeIntegral<int>())); break;
        default: params.push_back(record()); break;
        }
    }
    _tVariant result = markedRecord(0);
    invoke(at, true, &result, params, count, false);
}

void FuzzHost::setSetting(const char16_t* name, _tVariant value)
{
    const long at = component->methodIndex(u"SetParameter");
    std::vector<_tVariant> params = {textRecord(name), value};
    _tVariant result = markedRecord(0);
    invoke(at, true, &result, params, 2, false);
}

// Sets the Port of a started object directly, whatever the input did.
void FuzzHost::keepPort(const std::u16string& port)
{
    if (!started)
        return;
    const long at = component->methodIndex(u"SetParameter");
    _tVariant params[2] = {textRecord(u"Port"), textRecord(port)};
    _tVariant result = markedRecord(0);
    component->invokeFunction(at, &result, params, 2);
}

// Reads until the line stays quiet; Pty::read counts its wait in whole
// milliseconds, so 1 would give up before looking.
void FuzzHost::drain()
{
    if (writes > 0 && line().isOpen()) {
        while (!line().read(1 << 16, 2).empty()) {
        }
    }
    writes = 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    FuzzHost host(input);
    host.run();
    return 0;
}
