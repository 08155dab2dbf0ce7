/*
 * Drives one add-in object from the host side. start attaches the memory manager and then calls
 * startUp with the connection. call turns a method name and UTF-8 or integer arguments into
 * records for invokeFunction. HostCall keeps the result and parameter records afterwards, so
 * output arguments are read back by index with text, integer and flag. openDisplay builds on call
 * to set a display's parameters and open it.
 */
#include "demo/HostSession.h"

#include "demo/HostText.h"

#include <cstring>
#include <utility>

_tVariant emptyRecord()
{
    _tVariant record;
    std::memset(&record, 0, sizeof record);
    return record;
}

std::string recordText(const _tVariant& record)
{
    if (record.type != HostType::WideText || !record.block.data)
        return std::string();
    // The length counts 16-bit units, so the text need not end in a 0 unit.
    return utf8Text(std::u16string(static_cast<const char16_t*>(record.block.data), record.block.length));
}

HostArgument::HostArgument(const char* utf8)
    : type(HostType::WideText)
    , text(utf8)
{
}

HostArgument::HostArgument(const std::string& utf8)
    : type(HostType::WideText)
    , text(utf8)
{
}

HostArgument::HostArgument(int number)
    : type(HostType::Int32)
    , number(number)
{
}

std::string HostCall::resultText() const
{
    return recordText(result);
}

bool HostCall::resultBool() const
{
    // This is true only for a Bool record; any other type gives false.
    return result.type == HostType::Bool && result.boolValue;
}

int64_t HostCall::resultValue() const
{
    // The value is read whatever the type, so it is meaningful only for a 64-bit integer result.
    return result.int64Value;
}

unsigned short HostCall::type(size_t index) const
{
    return index < params.size() ? params[index].type : 0;
}

std::string HostCall::text(size_t index) const
{
    return index < params.size() ? recordText(params[index]) : std::string();
}

int HostCall::integer(size_t index) const
{
    return index < params.size() ? params[index].int32Value : 0;
}

bool HostCall::flag(size_t index) const
{
    return index < params.size() && params[index].boolValue;
}

HostSession::HostSession(IComponentBase* component)
    : object(component)
{
}

bool HostSession::start()
{
    object->attachMemoryManager(&memory);
    return object->startUp(&reports);
}

HostCall HostSession::call(const std::string& name, const std::vector<HostArgument>& arguments)
{
    HostCall call;
    call.result = emptyRecord();
    const long index = object->methodIndex(hostText(name).c_str());
    // An unknown name returns with found false and an all-zero result.
    if (index < 0)
        return call;
    call.found = true;

    // The texts stay here while the add-in reads them.
    std::vector<std::u16string> texts;
    // The reserve keeps later push_backs from moving strings whose buffers earlier records already
    // point at.
    texts.reserve(arguments.size());
    for (const HostArgument& argument : arguments) {
        _tVariant record = emptyRecord();
        record.type = argument.type;
        if (argument.type == HostType::WideText) {
            texts.push_back(hostText(argument.text));
            record.block.data = const_cast<char16_t*>(texts.back().c_str());
            record.block.length = static_cast<uint32_t>(texts.back().size());
        } else if (argument.type == HostType::Int32) {
            record.int32Value = argument.number;
        }
        call.params.push_back(record);
    }
    // With no records, a null array is passed.
    call.succeeded = object->invokeFunction(index, &call.result, call.params.empty() ? nullptr : call.params.data(),
                                            static_cast<long>(call.params.size()));
    return call;
}

std::string HostSession::openDisplay(const std::string& port, int commandSet, int codeSet, int displaySize,
                                     std::string* failure)
{
    const std::pair<const char*, HostArgument> settings[] = {
        {"Port", port},
        {"Speed", 9600},
        {"Parity", 0},
        {"StopBits", 0},
        {"CommandSet", commandSet},
        {"CodeSet", codeSet},
        {"DisplaySize", displaySize},
        {"EquipmentType", "CustomerDisplay"},
    };
    for (const auto& setting : settings) {
        // Settings are sent in order, and the first refusal stops before Open is tried.
        const HostCall set = call("SetParameter", {setting.first, setting.second});
        if (!set.succeeded || !set.resultBool()) {
            *failure = std::string("SetParameter ") + setting.first + " failed";
            return std::string();
        }
    }
    // One empty record is passed for Open to fill with the device id, which is read back from
    // params[0].
    const HostCall opened = call("Open", {HostArgument()});
    if (!opened.succeeded || !opened.resultBool()) {
        *failure = "Open failed";
        return std::string();
    }
    return opened.text(0);
}
